// The reader every editor file goes through. A file is read whole into memory and taken apart front to
// back; every multi-byte number is big-endian (the "J" reads) and every string is a JInt16 byte count
// followed by raw UTF-8 bytes.
//
// The files carry no tags or checksums, so the reader guards itself: every read is bounds-checked. A read
// that does not fit yields the neutral value (0, "", an empty list), consumes nothing and sets a sticky
// failed() flag, after which every read yields neutral values. Counts are checked against the bytes left
// before anything is sized by them. Loaders test failed() at the end and discard a failed file whole.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Assets.h"

namespace kx {

class InputStream {
 public:
  // Reads the file through the engine's search paths. A missing or unreadable file gives an invalid stream.
  explicit InputStream(const std::string& path);
  // A stream over bytes already in memory (tools, fuzzers, tests).
  explicit InputStream(engine::Bytes bytes);
  InputStream(const InputStream&) = delete;
  InputStream& operator=(const InputStream&) = delete;

  bool valid() const { return valid_; }
  bool invalid() const { return !valid_; }
  // A read ran past the end, a count did not fit in the bytes left, or a loader called fail().
  bool failed() const { return failed_; }
  // Marks the data malformed: a loader found a value its format cannot hold.
  void fail() { setFailed(); }

  uint32_t size() const { return size_; }
  uint32_t position() const { return position_; }
  // Bytes left to read; 0 once the stream has failed.
  uint32_t remaining() const { return limit_ - position_; }

  // True when `count` elements of at least `minElementBytes` bytes each can still follow. Otherwise the
  // stream fails and the caller must not loop or allocate by that count. Counts of 0 or less always fit.
  bool checkCount(int64_t count, uint32_t minElementBytes);

  int ReadInt8() { return static_cast<int8_t>(ReadUInt8()); }
  int ReadUInt8() { return fits(1) ? data_[position_++] : 0; }
  bool ReadBool() { return ReadUInt8() == 1; }

  int ReadJInt16() { return static_cast<int16_t>(ReadJUInt16()); }
  int ReadJUInt16() {
    if (!fits(2)) return 0;
    const uint8_t* p = data_ + position_;
    position_ += 2;
    return (p[0] << 8) | p[1];
  }
  int32_t ReadJInt32() { return static_cast<int32_t>(ReadJUInt32()); }
  uint32_t ReadJUInt32() {
    if (!fits(4)) return 0;
    uint32_t value;
    std::memcpy(&value, data_ + position_, 4);
    position_ += 4;
    return __builtin_bswap32(value);
  }
  int64_t ReadJInt64() {
    if (!fits(8)) return 0;
    uint64_t value;
    std::memcpy(&value, data_ + position_, 8);
    position_ += 8;
    return static_cast<int64_t>(__builtin_bswap64(value));
  }

  // Little-endian forms; no editor format uses them.
  int ReadInt16();
  int32_t ReadInt32();
  int64_t ReadInt64();

  // JInt16 byte count, then that many bytes copied as they are (embedded NULs kept, nothing decoded).
  // A count of 0 or less gives "" and consumes only the count.
  std::string ReadStringUTF8() {
    const int count = ReadJInt16();
    if (count <= 0 || !fits(static_cast<uint32_t>(count))) return {};
    std::string text(reinterpret_cast<const char*>(data_ + position_), static_cast<size_t>(count));
    position_ += static_cast<uint32_t>(count);
    return text;
  }

  // The next n raw bytes where they lie in the stream's own buffer, which lives as long as the stream;
  // the position moves past them. Null, with nothing consumed and the stream failed, when they do not fit.
  const uint8_t* ReadSpan(uint32_t n) {
    if (!fits(n)) return nullptr;
    const uint8_t* p = data_ + position_;
    position_ += n;
    return p;
  }

  // The remaining() bytes from the position on, where they lie; nothing is consumed. For a loader that
  // takes a long run of values apart with its own cursor and bounds checks: it then Skip()s past what it
  // used, or Skip()s to where a value did not fit and calls fail(), so the stream ends as its own reads
  // would have left it.
  const uint8_t* peek() const { return data_ + position_; }

  // Hands the stream's bytes to a loader that keeps reading them in place once it is done with the
  // stream; the stream is left over no bytes (size 0, nothing remaining). The bytes do not move, so
  // offsets and pointers into them stay good.
  engine::Bytes takeBytes();

  // Fills the caller-sized buffer with that many raw bytes; zeros when they do not fit.
  void ReadInt8Array(std::vector<int8_t>& out);
  void ReadUInt8Array(std::vector<uint8_t>& out);
  void ReadUInt8Array(uint8_t* out, size_t count);

  // JInt16 count, then that many values.
  std::vector<int16_t> ReadArray1Int16();
  std::vector<int32_t> ReadArray1Int32();
  // JInt16 row count, then per row a JInt16 count and that many values.
  std::vector<std::vector<int16_t>> ReadArray2Int16();
  std::vector<std::vector<int32_t>> ReadArray2Int32();

  // Moves forward n bytes. Past the end it stops at the end and fails; a negative n fails.
  void Skip(int64_t n);
  // Back to the first byte, with the failure flag cleared.
  void reset();

 private:
  explicit InputStream(std::optional<engine::Bytes> bytes);

  // A failed stream has its limit pulled down to the position, so one comparison serves both checks.
  bool fits(uint32_t count) {
    if (count <= limit_ - position_) return true;
    setFailed();
    return false;
  }
  void setFailed() {
    failed_ = true;
    limit_ = position_;
  }
  template <class T>
  std::vector<T> readList();
  template <class T>
  std::vector<std::vector<T>> readTable();

  engine::Bytes buffer_;
  const uint8_t* data_ = nullptr;
  uint32_t size_ = 0;
  uint32_t limit_ = 0;
  uint32_t position_ = 0;
  bool valid_ = false;
  bool failed_ = false;
};

}  // namespace kx
