// Editor files written field by field in their big-endian layout, for the loader tests that must not
// share a fault with the content tool's writers.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace testing_support {

struct HandBytes {
  std::vector<uint8_t> bytes;

  HandBytes& i8(int value) {
    bytes.push_back(uint8_t(value));
    return *this;
  }
  HandBytes& i16(int value) {
    bytes.push_back(uint8_t(uint16_t(value) >> 8));
    bytes.push_back(uint8_t(value));
    return *this;
  }
  HandBytes& i32(int64_t value) {
    const uint32_t v = uint32_t(value);
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(uint8_t(v >> shift));
    return *this;
  }
  // StringUTF8: the byte count as a JInt16, then the bytes.
  HandBytes& str(std::string_view text) {
    i16(int(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
    return *this;
  }
  HandBytes& i16s(std::initializer_list<int> values) {
    for (int value : values) i16(value);
    return *this;
  }
  size_t size() const { return bytes.size(); }
};

}  // namespace testing_support
