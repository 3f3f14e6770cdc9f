/*
 * Gives the formats strict reading of binary files, hex and flag bytes in JSON, and a way to run a
 * game loader on one file. A dump reads through DumpReader, whose counts and strings throw at once
 * on a short file, and ends with finish, which stores what is left as "trailingBytes"; a build
 * puts those bytes back with withTrailingBytes. Errors in the data leave as exceptions, while
 * checkWithLoader turns the loader's log lines into report entries.
 */
#include "tools/content/formats/FormatSupport.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "tools/content/ContentError.h"
#include "tools/content/ContentTool.h"

namespace content {

namespace {

const char kHex[] = "0123456789abcdef";

}  // namespace

void DumpReader::fail(const std::string& what) const {
  throw ContentError("byte " + std::to_string(in_.position()) + ": " + what);
}

void DumpReader::checkNotFailed() const {
  if (in_.failed()) {
    throw ContentError("the file ends early: byte " + std::to_string(in_.position()) + " of " +
                       std::to_string(in_.size()) + " is not enough for what the layout needs there");
  }
}

int DumpReader::count16(const char* what) {
  const int count = in_.ReadJInt16();
  // Tested before the sign, so a file that ends here is reported as too short and not judged by
  // the value of a failed read.
  checkNotFailed();
  if (count < 0) fail(std::string(what) + " count is " + std::to_string(count) + " (the game reads it as 0)");
  return count;
}

int32_t DumpReader::count32(const char* what) {
  const int32_t count = in_.ReadJInt32();
  checkNotFailed();
  if (count < 0) fail(std::string(what) + " count is " + std::to_string(count) + " (the game reads it as 0)");
  if (!in_.checkCount(count, 1)) checkNotFailed();
  return count;
}

std::string DumpReader::string() {
  const int count = in_.ReadJInt16();
  checkNotFailed();
  if (count < 0) fail("string byte count is " + std::to_string(count) + " (the game reads it as \"\")");
  std::string text(size_t(count), '\0');
  in_.ReadUInt8Array(reinterpret_cast<uint8_t*>(text.data()), text.size());
  checkNotFailed();
  return text;
}

// Must be the last read of a dump, as it takes the rest of the file. It also catches a short file
// whose last plain reads went unchecked.
void DumpReader::finish(JsonOut& out) {
  checkNotFailed();
  const uint32_t left = in_.remaining();
  if (left == 0) return;
  std::vector<uint8_t> rest(left);
  in_.ReadUInt8Array(rest);
  out.add("trailingBytes", hexOf(rest.data(), rest.size()));
}

std::string hexOf(const uint8_t* bytes, size_t size) {
  std::string hex;
  hex.reserve(size * 2);
  // High nibble first: 175 becomes "af".
  for (size_t i = 0; i < size; ++i) {
    hex.push_back(kHex[bytes[i] >> 4]);
    hex.push_back(kHex[bytes[i] & 15]);
  }
  return hex;
}

engine::Bytes bytesOfHex(const JsonIn& in) {
  const std::string hex = in.string();
  // Digits are taken in pairs below, so "4f" gives 4 * 16 + 15 = 79 and a lone digit has no byte.
  if (hex.size() % 2 != 0) in.fail("expected an even number of hex digits");
  auto digit = [&](char c) -> int {
    if (!std::isxdigit(static_cast<unsigned char>(c))) in.fail("expected hex digits");
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
  };
  engine::Bytes bytes;
  bytes.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) bytes.push_back(uint8_t(digit(hex[i]) * 16 + digit(hex[i + 1])));
  return bytes;
}

engine::Bytes withTrailingBytes(engine::Bytes bytes, const JsonIn& in) {
  const std::optional<JsonIn> member = in.find("trailingBytes");
  if (!member) return bytes;
  const engine::Bytes trailing = bytesOfHex(*member);
  bytes.insert(bytes.end(), trailing.begin(), trailing.end());
  return bytes;
}

void rejectUnknownMembers(const JsonIn& in, std::initializer_list<std::string_view> allowed) {
  if (!in.isObject()) in.fail("expected an object");
  for (auto it = in.raw().MemberBegin(); it != in.raw().MemberEnd(); ++it) {
    const std::string_view name(it->name.GetString(), it->name.GetStringLength());
    if (std::find(allowed.begin(), allowed.end(), name) != allowed.end()) continue;
    std::string expected;
    for (std::string_view key : allowed) expected += (expected.empty() ? "" : ", ") + std::string(key);
    in.fail("unknown member \"" + std::string(name) + "\" (expected " + expected + ")");
  }
}

void addBoolByte(JsonOut& out, std::string_view key, int byte) {
  // A byte such as 2 stays a number, since true or false would build back to 1 or 0 and change the
  // file.
  if (byte == 0 || byte == 1) {
    out.add(key, byte == 1);
  } else {
    out.add(key, byte);
  }
}

int boolByte(const JsonIn& in) {
  if (in.raw().IsBool()) return in.raw().GetBool() ? 1 : 0;
  return in.uint8();
}

int boolByteOr(const JsonIn& in, std::string_view key, int fallback) {
  const std::optional<JsonIn> member = in.find(key);
  return member ? boolByte(*member) : fallback;
}

bool dumpBuildsBack(const std::string& binaryPath, const engine::Bytes& bytes) {
  std::string json;
  try {
    // Only a failing dump is forgiven here. An error from buildSource goes on to the caller,
    // because JSON that came from a dump is expected to build.
    json = dumpBinary(binaryPath, bytes);
  } catch (const ContentError&) {
    return true;
  }
  return buildSource(binaryPath, json) == bytes;
}

std::string trailingComponents(const std::string& path, int depth) {
  size_t start = path.size();
  // Each round steps to the slash before the last one found. For "a/b/Scene/x.sc" and depth 2 it
  // goes from 14 to 9 to 3, and the text from 4 on is "Scene/x.sc". With too few slashes rfind
  // gives npos and the whole path is returned. depth must be at least 1.
  for (int i = 0; i < depth && start != std::string::npos && start > 0; ++i) start = path.rfind('/', start - 1);
  return start == std::string::npos ? path : path.substr(start + 1);
}

bool checkWithLoader(const std::string& root, const std::string& relativePath, int depth, CheckReport& report,
                     const std::function<void(const std::string& gamePath)>& load) {
  // "demo/Scene/flyer.bin" with depth 2 splits into the game path "Scene/flyer.bin" and the folder
  // root + "/demo/".
  const std::string gamePath = trailingComponents(relativePath, depth);
  const std::string folder = root + "/" + relativePath.substr(0, relativePath.size() - gamePath.size());
  engine::Assets& assets = engine::Assets::shared();
  const std::vector<std::string> saved = assets.searchPaths();
  // The other folders of the check stay behind it, as the game's later search paths would.
  std::vector<std::string> paths{folder};
  paths.insert(paths.end(), saved.begin(), saved.end());
  assets.setSearchPaths(paths);
  engine::LogCapture capture;
  load(gamePath);
  assets.setSearchPaths(saved);
  bool loaded = true;
  for (const std::string& line : capture.lines()) {
    report.problem(relativePath, line);
    // Other lines are warnings about a file the loader still took.
    if (line.find(" Failed!") != std::string::npos) loaded = false;
  }
  return loaded;
}

}  // namespace content
