/*
 * Encodes values and appends them to one byte buffer, which take() moves out when the output is
 * complete. Methods with J in the name write big-endian through putBigEndian, while WriteInt16,
 * WriteInt32 and WriteInt64 write little-endian. A refused number adds no bytes of its own, but
 * whatever was written before it stays, including the count of a half-written list. Arrays and
 * tables are composed from the simpler writers.
 */
#include "tools/content/OutputStream.h"

#include <string>

#include "tools/content/ContentError.h"

namespace content {

namespace {

// Compares in 64 bits, so the limits of each narrower encoding are represented exactly.
// WriteJInt16(40000) fails with: 40000 does not fit in JInt16 (-32768..32767).
void requireRange(int64_t value, int64_t min, int64_t max, const char* encoding) {
  if (value < min || value > max) {
    throw ContentError(std::to_string(value) + " does not fit in " + encoding + " (" + std::to_string(min) + ".." +
                       std::to_string(max) + ")");
  }
}

// Counts are stored as signed 16-bit values, which puts the limit at 32767 and not 65535.
constexpr int64_t kMaxCount16 = 32767;

}  // namespace

// Highest byte first: 0x1234 in two bytes shifts by 8 and then by 0, giving 12 34.
void OutputStream::putBigEndian(uint64_t value, int byteCount) {
  for (int shift = (byteCount - 1) * 8; shift >= 0; shift -= 8) bytes_.push_back(uint8_t(value >> shift));
}

// Lowest byte first: 0x1234 in two bytes gives 34 12.
void OutputStream::putLittleEndian(uint64_t value, int byteCount) {
  for (int i = 0; i < byteCount; ++i) bytes_.push_back(uint8_t(value >> (8 * i)));
}

void OutputStream::WriteInt8(int value) {
  requireRange(value, -128, 127, "Int8");
  // The cast keeps the two's complement pattern, so -1 is stored as FF.
  bytes_.push_back(uint8_t(value));
}

void OutputStream::WriteUInt8(int value) {
  requireRange(value, 0, 255, "UInt8");
  bytes_.push_back(uint8_t(value));
}

void OutputStream::WriteJInt16(int value) {
  requireRange(value, INT16_MIN, INT16_MAX, "JInt16");
  putBigEndian(uint16_t(value), 2);
}

void OutputStream::WriteJUInt16(int value) {
  requireRange(value, 0, UINT16_MAX, "JUInt16");
  putBigEndian(uint16_t(value), 2);
}

void OutputStream::WriteJInt32(int64_t value) {
  requireRange(value, INT32_MIN, INT32_MAX, "JInt32");
  putBigEndian(uint32_t(value), 4);
}

void OutputStream::WriteJUInt32(int64_t value) {
  requireRange(value, 0, UINT32_MAX, "JUInt32");
  putBigEndian(uint32_t(value), 4);
}

// Needs no range check, because the parameter type is exactly as wide as the encoding.
void OutputStream::WriteJInt64(int64_t value) {
  putBigEndian(uint64_t(value), 8);
}

void OutputStream::WriteInt16(int value) {
  requireRange(value, INT16_MIN, INT16_MAX, "Int16");
  putLittleEndian(uint16_t(value), 2);
}

void OutputStream::WriteInt32(int64_t value) {
  requireRange(value, INT32_MIN, INT32_MAX, "Int32");
  putLittleEndian(uint32_t(value), 4);
}

void OutputStream::WriteInt64(int64_t value) {
  putLittleEndian(uint64_t(value), 8);
}

// Checked as size_t before the narrowing to int; otherwise a count of 4294967297 could shrink to 1
// and pass.
void OutputStream::WriteCount16(size_t count) {
  if (count > size_t(kMaxCount16)) {
    throw ContentError(std::to_string(count) + " elements do not fit in a JInt16 count (at most 32767)");
  }
  WriteJInt16(int(count));
}

void OutputStream::WriteCount32(size_t count) {
  if (count > size_t(INT32_MAX)) throw ContentError(std::to_string(count) + " elements do not fit in a JInt32 count");
  WriteJInt32(int64_t(count));
}

// The length counts bytes, not characters, and no terminator follows: "é" in UTF-8 becomes 00 02
// C3 A9.
void OutputStream::WriteStringUTF8(std::string_view text) {
  if (text.size() > size_t(kMaxCount16)) {
    throw ContentError("a string of " + std::to_string(text.size()) + " bytes does not fit (at most 32767)");
  }
  WriteJInt16(int(text.size()));
  bytes_.insert(bytes_.end(), text.begin(), text.end());
}

// Writes no count, and neither do the two 8-bit array methods built on it, so a reader has to
// learn the size some other way.
void OutputStream::WriteBytes(const uint8_t* data, size_t size) {
  bytes_.insert(bytes_.end(), data, data + size);
}

void OutputStream::WriteInt8Array(const std::vector<int8_t>& values) {
  WriteBytes(reinterpret_cast<const uint8_t*>(values.data()), values.size());
}

void OutputStream::WriteUInt8Array(const std::vector<uint8_t>& values) {
  WriteBytes(values.data(), values.size());
}

// An empty list still writes its count, 00 00.
void OutputStream::WriteArray1Int16(const std::vector<int16_t>& values) {
  WriteCount16(values.size());
  for (int16_t value : values) WriteJInt16(value);
}

void OutputStream::WriteArray1Int32(const std::vector<int32_t>& values) {
  WriteCount16(values.size());
  for (int32_t value : values) WriteJInt32(value);
}

// Each row carries its own count, so rows may differ in length: {{1, 2}, {3}} becomes 00 02, then
// 00 02 00 01 00 02, then 00 01 00 03.
void OutputStream::WriteArray2Int16(const std::vector<std::vector<int16_t>>& rows) {
  WriteCount16(rows.size());
  for (const auto& row : rows) WriteArray1Int16(row);
}

void OutputStream::WriteArray2Int32(const std::vector<std::vector<int32_t>>& rows) {
  WriteCount16(rows.size());
  for (const auto& row : rows) WriteArray1Int32(row);
}

}  // namespace content
