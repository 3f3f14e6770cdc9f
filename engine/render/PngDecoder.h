// PNG decoding for pictures that may come from anywhere (downloads among them). The file's chunk
// structure and the size its header declares are checked against the bytes before anything is decoded,
// and the decoder's allocations are capped by what those bytes can honestly produce, so a small file
// can never ask for a large buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class PngDecoder {
 public:
  // Deflate cannot expand its input by more than this factor (a run of one byte, 258 bytes per code of
  // two bits); a header declaring more pixel bytes than its compressed data can hold is a lie.
  static constexpr size_t kMaxDeflateRatio = 1032;

  // Decodes to straight-alpha RGBA8, rows top to bottom. False with the reason when the structure is
  // damaged, the declared size is larger than maxSide on a side or than the data can hold, or the
  // decoder would need more memory than that size allows.
  static bool decode(const uint8_t* data, size_t size, int maxSide, int& width, int& height, std::vector<uint8_t>& rgba,
                     std::string& error);

  // The most memory the decoder held at once during the last decode on this thread (0 when the file
  // was refused before decoding). Lets tests see that a refusal cost nothing.
  static size_t lastPeakBytes();
};

}  // namespace engine
