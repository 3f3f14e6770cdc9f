// fuzz: -max_len=65536
// Decodes fuzz input as a picture, as the texture store does with content files and downloads. Whatever
// the bytes, decoding must stay inside its buffers and either refuse or give a picture of a permitted
// size whose pixels are premultiplied (no colour channel above alpha).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/render/Image.h"
#include "fuzz/support/QuietLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::silenceLog();
  const auto image = engine::Image::decode(data, size, "fuzz");
  if (!image) return 0;
  if (image->width <= 0 || image->height <= 0 || image->width > engine::Image::kMaxSide ||
      image->height > engine::Image::kMaxSide ||
      image->rgba.size() != size_t(image->width) * size_t(image->height) * 4) {
    std::abort();
  }
  for (size_t i = 0; i < image->rgba.size(); i += 4) {
    const uint8_t alpha = image->rgba[i + 3];
    if (image->rgba[i] > alpha || image->rgba[i + 1] > alpha || image->rgba[i + 2] > alpha) std::abort();
  }
  return 0;
}
