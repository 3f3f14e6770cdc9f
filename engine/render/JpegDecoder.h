// JPEG decoding for pictures that may come from anywhere (downloads among them), with libjpeg-turbo:
// bounded in size, with every decoder error reported instead of fatal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class JpegDecoder {
 public:
  // Decodes to opaque RGBA8, rows top to bottom. False with the decoder's reason when the bytes are
  // damaged, unsupported (CMYK) or larger than maxSide on a side.
  static bool decode(const uint8_t* data, size_t size, int maxSide, int& width, int& height, std::vector<uint8_t>& rgba,
                     std::string& error);
};

}  // namespace engine
