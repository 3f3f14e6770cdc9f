/*
 * Loads a file's bytes into one buffer and decodes values from it front to back. Reads share a
 * position and a limit: each one checks that its bytes lie between the two, then advances the
 * position. A failure pulls the limit down to the position, so later reads of one byte or more
 * fail the same check until reset() restores the limit. List and table reads check their counts
 * before they allocate.
 */
#include "component/editorData/InputStream.h"

#include <utility>

namespace kx {

InputStream::InputStream(const std::string& path) : InputStream(engine::Assets::shared().readFile(path)) {}

InputStream::InputStream(engine::Bytes bytes) : InputStream(std::optional<engine::Bytes>(std::move(bytes))) {}

// Both public constructors end here. Without bytes the stream stays invalid with size 0, while an
// empty file gives a valid stream of size 0.
InputStream::InputStream(std::optional<engine::Bytes> bytes) {
  if (!bytes) return;
  buffer_ = std::move(*bytes);
  // Streams address their data with 32-bit offsets; Assets never hands out more than that.
  if (buffer_.size() > UINT32_MAX) buffer_.clear();
  data_ = buffer_.data();
  size_ = static_cast<uint32_t>(buffer_.size());
  limit_ = size_;
  valid_ = true;
}

engine::Bytes InputStream::takeBytes() {
  engine::Bytes bytes = std::move(buffer_);
  buffer_.clear();
  data_ = nullptr;
  size_ = limit_ = position_ = 0;
  return bytes;
}

// The product is taken in 64 bits, so a large count cannot wrap around and seem to fit. With 10
// bytes left, 3 elements of 4 bytes need 12 and fail the stream.
bool InputStream::checkCount(int64_t count, uint32_t minElementBytes) {
  if (failed_) return false;
  if (count <= 0) return true;
  if (static_cast<uint64_t>(count) * minElementBytes <= remaining()) return true;
  setFailed();
  return false;
}

int InputStream::ReadInt16() {
  if (!fits(2)) return 0;
  const uint8_t* p = data_ + position_;
  position_ += 2;
  // The cast restores the sign: bytes FE FF give 0xFFFE, which becomes -2.
  return static_cast<int16_t>(p[0] | (p[1] << 8));
}

int32_t InputStream::ReadInt32() {
  if (!fits(4)) return 0;
  const uint8_t* p = data_ + position_;
  position_ += 4;
  return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

int64_t InputStream::ReadInt64() {
  if (!fits(8)) return 0;
  uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = (value << 8) | data_[position_ + i];
  position_ += 8;
  return static_cast<int64_t>(value);
}

void InputStream::ReadUInt8Array(uint8_t* out, size_t count) {
  if (count == 0) return;
  // The full-width comparison comes first, because the cast would cut a count above 32 bits down
  // to a smaller one.
  if (count > remaining() || !fits(static_cast<uint32_t>(count))) {
    setFailed();
    std::memset(out, 0, count);
    return;
  }
  std::memcpy(out, data_ + position_, count);
  position_ += static_cast<uint32_t>(count);
}

void InputStream::ReadUInt8Array(std::vector<uint8_t>& out) {
  ReadUInt8Array(out.data(), out.size());
}

void InputStream::ReadInt8Array(std::vector<int8_t>& out) {
  ReadUInt8Array(reinterpret_cast<uint8_t*>(out.data()), out.size());
}

template <class T>
std::vector<T> InputStream::readList() {
  const int count = ReadJInt16();
  std::vector<T> values;
  if (count <= 0 || !checkCount(count, sizeof(T))) return values;
  values.resize(static_cast<size_t>(count));
  for (T& value : values) {
    if constexpr (sizeof(T) == 2) {
      value = static_cast<T>(ReadJInt16());
    } else {
      value = ReadJInt32();
    }
  }
  return values;
}

template <class T>
std::vector<std::vector<T>> InputStream::readTable() {
  const int rows = ReadJInt16();
  std::vector<std::vector<T>> table;
  // Every row holds at least its own 2-byte count.
  if (rows <= 0 || !checkCount(rows, 2)) return table;
  table.resize(static_cast<size_t>(rows));
  for (std::vector<T>& row : table) {
    row = readList<T>();
    // One bad row discards the rows already read, so callers never get a partial table.
    if (failed_) return {};
  }
  return table;
}

std::vector<int16_t> InputStream::ReadArray1Int16() {
  return readList<int16_t>();
}
std::vector<int32_t> InputStream::ReadArray1Int32() {
  return readList<int32_t>();
}
std::vector<std::vector<int16_t>> InputStream::ReadArray2Int16() {
  return readTable<int16_t>();
}
std::vector<std::vector<int32_t>> InputStream::ReadArray2Int32() {
  return readTable<int32_t>();
}

void InputStream::Skip(int64_t n) {
  if (failed_) return;
  if (n < 0) {
    setFailed();
    return;
  }
  if (static_cast<uint64_t>(n) > remaining()) {
    // The position must move before setFailed(), which pins the limit to it.
    position_ = size_;
    setFailed();
    return;
  }
  position_ += static_cast<uint32_t>(n);
}

void InputStream::reset() {
  position_ = 0;
  limit_ = size_;
  failed_ = false;
}

}  // namespace kx
