// The writer twin of kx::InputStream: every primitive encoding of the editor files, big-endian, with the
// same names. Values that the encoding cannot hold are refused with a ContentError instead of being cut.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Assets.h"

namespace content {

class OutputStream {
 public:
  void WriteInt8(int value);
  void WriteUInt8(int value);
  void WriteBool(bool value) { bytes_.push_back(value ? 1 : 0); }

  void WriteJInt16(int value);
  void WriteJUInt16(int value);
  void WriteJInt32(int64_t value);
  void WriteJUInt32(int64_t value);
  void WriteJInt64(int64_t value);

  void WriteInt16(int value);
  void WriteInt32(int64_t value);
  void WriteInt64(int64_t value);

  // JInt16 byte count and the bytes as they are; at most 32767 bytes.
  void WriteStringUTF8(std::string_view text);

  void WriteInt8Array(const std::vector<int8_t>& values);
  void WriteUInt8Array(const std::vector<uint8_t>& values);
  void WriteBytes(const uint8_t* data, size_t size);

  // JInt16 count and the values; at most 32767 values (rows, for the tables).
  void WriteArray1Int16(const std::vector<int16_t>& values);
  void WriteArray1Int32(const std::vector<int32_t>& values);
  void WriteArray2Int16(const std::vector<std::vector<int16_t>>& rows);
  void WriteArray2Int32(const std::vector<std::vector<int32_t>>& rows);

  // A count field of a list a format writes element by element.
  void WriteCount16(size_t count);
  void WriteCount32(size_t count);

  const engine::Bytes& bytes() const { return bytes_; }
  engine::Bytes take() { return std::move(bytes_); }
  size_t size() const { return bytes_.size(); }

 private:
  void putBigEndian(uint64_t value, int byteCount);
  void putLittleEndian(uint64_t value, int byteCount);

  engine::Bytes bytes_;
};

}  // namespace content
