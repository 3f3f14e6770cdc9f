// fuzz: -max_len=4096
// Drives every read of the editor-file reader from fuzz input: the first bytes choose the operations,
// the rest is the stream. Whatever the bytes, the reader must stay inside its buffer and keep its
// failure sticky.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "component/editorData/InputStream.h"

// Splits the input into a count byte, that many operation bytes and the stream itself, then
// replays the operations on one reader. Each operation byte does double duty: its remainder by 20
// picks the call, its quotient gives the size or argument. Position and failure state are checked
// after each call, and once more after a final reset.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const size_t opCount = data[0] % 32;
  // An input of exactly 1 + opCount bytes passes, so the reads also meet an empty stream.
  if (size < 1 + opCount) return 0;
  const uint8_t* ops = data + 1;
  kx::InputStream in(engine::Bytes(data + 1 + opCount, data + size));

  bool failed = false;
  for (size_t i = 0; i < opCount; ++i) {
    const uint32_t before = in.position();
    switch (ops[i] % 20) {
      case 0:
        in.ReadInt8();
        break;
      case 1:
        in.ReadUInt8();
        break;
      case 2:
        in.ReadBool();
        break;
      case 3:
        in.ReadJInt16();
        break;
      case 4:
        in.ReadJUInt16();
        break;
      case 5:
        in.ReadJInt32();
        break;
      case 6:
        in.ReadJUInt32();
        break;
      case 7:
        in.ReadJInt64();
        break;
      case 8:
        in.ReadInt16();
        break;
      case 9:
        in.ReadInt32();
        break;
      case 10:
        in.ReadInt64();
        break;
      case 11:
        in.ReadStringUTF8();
        break;
      case 12: {
        std::vector<uint8_t> out(ops[i] / 20);
        in.ReadUInt8Array(out);
        break;
      }
      case 13: {
        std::vector<int8_t> out(ops[i] / 20);
        in.ReadInt8Array(out);
        break;
      }
      case 14:
        in.ReadArray1Int16();
        break;
      case 15:
        in.ReadArray1Int32();
        break;
      case 16:
        in.ReadArray2Int16();
        break;
      case 17:
        in.ReadArray2Int32();
        break;
      case 18:
        // Runs from -3 (byte 18) to 8 (byte 238), so backward and zero skips are tried too.
        in.Skip(int64_t(ops[i] / 20) - 3);
        break;
      case 19:
        // The added 1 keeps the second argument between 1 and 12, never zero.
        in.checkCount(in.ReadJInt16(), ops[i] / 20 + 1);
        break;
    }
    // A negative skip must not move the position back either.
    if (in.position() < before || in.position() > in.size()) std::abort();
    // Here failed still describes the state before this operation, so the read that first fails
    // may move the position, but later ones may not.
    if (failed && (!in.failed() || in.position() != before)) std::abort();
    failed = in.failed();
  }
  in.reset();
  if (in.failed() || in.position() != 0) std::abort();
  return 0;
}
