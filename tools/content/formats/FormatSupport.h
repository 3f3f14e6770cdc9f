// Pieces every editor-data format of the content tool shares: a strict reader for `dump` (it refuses
// what `build` could not write back byte for byte, and keeps bytes after the end of the format), JSON
// helpers that turn a typo into an error at its JSON path, and the frame of a `check` that runs the
// game's own loader and reports what it logged.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "component/editorData/InputStream.h"
#include "tools/content/Format.h"
#include "tools/content/Json.h"
#include "tools/content/OutputStream.h"

namespace content {

class DumpReader {
 public:
  explicit DumpReader(const engine::Bytes& bytes) : in_(bytes) {}

  int int8() { return in_.ReadInt8(); }
  int uint8() { return in_.ReadUInt8(); }
  int int16() { return in_.ReadJInt16(); }
  int uint16() { return in_.ReadJUInt16(); }
  int32_t int32() { return in_.ReadJInt32(); }
  // A signed count; the game reads a negative one as 0, which the writer cannot reproduce.
  int count16(const char* what);
  int32_t count32(const char* what);
  // A StringUTF8; a negative byte count is refused for the same reason.
  std::string string();

  // Throws when the file ended early. Bytes left after the format go to "trailingBytes" (hex).
  void finish(JsonOut& out);
  uint32_t position() const { return in_.position(); }
  [[noreturn]] void fail(const std::string& what) const;

 private:
  void checkNotFailed() const;
  kx::InputStream in_;
};

// A format's bytes followed by the "trailingBytes" of its dump, if any.
engine::Bytes withTrailingBytes(engine::Bytes bytes, const JsonIn& in);
// Raw bytes in JSON: two lower-case hex digits per byte, and back (failing at `in` on anything else).
std::string hexOf(const uint8_t* bytes, size_t size);
engine::Bytes bytesOfHex(const JsonIn& in);

// A manager that `check` loads into starts empty and is gone again afterwards, so checking one file
// never sees another's data.
template <class Manager>
struct FreshInstance {
  FreshInstance() { Manager::resetInstance(); }
  ~FreshInstance() { Manager::resetInstance(); }
  FreshInstance(const FreshInstance&) = delete;
  FreshInstance& operator=(const FreshInstance&) = delete;
};

// Fails at the first member of `in` (an object) that is not in `allowed`.
void rejectUnknownMembers(const JsonIn& in, std::initializer_list<std::string_view> allowed);

// A Bool byte of the files: true/false for 1/0, the byte itself for anything else (the game reads every
// byte but 1 as false). Builds accept true, false or 0..255.
void addBoolByte(JsonOut& out, std::string_view key, int byte);
int boolByte(const JsonIn& in);
int boolByteOr(const JsonIn& in, std::string_view key, int fallback);

// Runs `load` with the game's log captured and reports each line it logged as a problem of the file.
// The content folder holding the file (the part of `relativePath` above its last `depth` components) is
// the only search path while it runs, so the loader sees the file where the game would.
// Returns true when the loader took the file (it logged no failure line).
bool checkWithLoader(const std::string& root, const std::string& relativePath, int depth, CheckReport& report,
                     const std::function<void(const std::string& gamePath)>& load);

// For fuzzing the dump: true when `bytes` either do not dump (ContentError) or dump to JSON that builds
// back to exactly the same bytes.
bool dumpBuildsBack(const std::string& binaryPath, const engine::Bytes& bytes);

// The last `depth` components of a path ("a/b/Scene/x.sc", 2 -> "Scene/x.sc").
std::string trailingComponents(const std::string& path, int depth);

}  // namespace content
