/*
 * Turns PNG or JPEG bytes into RGBA8 pixels and pixels back into PNG. The leading bytes alone
 * choose the decoder; the label only serves the log. Both decoders fill the same fields, and PNG
 * pixels then get their colours premultiplied. The other steps change or read the pixel array in
 * place, so flips and alpha changes must come before encoding, which takes the pixels as they
 * stand.
 */
#include "engine/render/Image.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/JpegDecoder.h"
#include "engine/render/PngDecoder.h"

namespace engine {

namespace {

// Only the two formats content uses are accepted; the picture library's other formats (TGA above all, which has no
// signature) would otherwise turn arbitrary bytes into a picture. JPEG goes to libjpeg-turbo: stb_image's
// JPEG decoder reads out of bounds on damaged Huffman tables, and pictures also come from downloads.
bool isPng(const uint8_t* data, size_t size) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
  return size >= sizeof kSignature && std::memcmp(data, kSignature, sizeof kSignature) == 0;
}

bool isJpeg(const uint8_t* data, size_t size) {
  return size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff;
}

void appendBytes(void* context, void* data, int size) {
  // The context is the vector encodePng passes in. Appending keeps the output whole however many
  // pieces the encoder delivers.
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::optional<Image> Image::decode(const uint8_t* data, size_t size, const std::string& label, int maxSide) {
  // A null pointer counts as zero bytes, so both signature checks fail on the size before reading
  // anything.
  if (!data) size = 0;
  const bool jpeg = isJpeg(data, size);
  if (!jpeg && !isPng(data, size)) {
    log("image: %s is neither PNG nor JPEG", label.c_str());
    return std::nullopt;
  }
  Image image;
  std::string error;
  const bool decoded = jpeg ? JpegDecoder::decode(data, size, maxSide, image.width, image.height, image.rgba, error)
                            : PngDecoder::decode(data, size, maxSide, image.width, image.height, image.rgba, error);
  if (!decoded) {
    log("image: %s cannot be decoded: %s", label.c_str(), error.c_str());
    return std::nullopt;
  }
  if (!jpeg) image.premultiply();  // JPEG has no alpha: nothing to premultiply
  return image;
}

// Not repeatable: a second call would multiply the colours by alpha again and darken translucent
// pixels.
void Image::premultiply() {
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
    const unsigned a = rgba[i + 3];
    if (a == 255) continue;
    // Adding 127, about half the divisor, rounds to nearest: channel 100 at alpha 129 gives 13027
    // / 255 = 51, where plain division would give 50.
    for (size_t c = 0; c < 3; ++c) rgba[i + c] = static_cast<uint8_t>((rgba[i + c] * a + 127) / 255);
  }
}

void Image::flipRows() {
  if (empty()) return;
  const size_t stride = static_cast<size_t>(width) * 4;
  // The ends move towards each other, so with 5 rows 0 swaps with 4, 1 with 3, and row 2 stays.
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(rgba.begin() + static_cast<ptrdiff_t>(top * stride),
                     rgba.begin() + static_cast<ptrdiff_t>((top + 1) * stride),
                     rgba.begin() + static_cast<ptrdiff_t>(bottom * stride));
  }
}

void Image::makeOpaque() {
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
}

std::vector<uint8_t> Image::encodePng() const {
  std::vector<uint8_t> png;
  // The encoder reads height rows of width * 4 bytes through a bare pointer, so the array must
  // match the dimensions exactly.
  if (empty() || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return png;
  stbi_write_png_to_func(appendBytes, &png, width, height, 4, rgba.data(), width * 4);
  return png;
}

bool Image::writePng(const std::string& path) const {
  const std::vector<uint8_t> png = encodePng();
  if (png.empty()) {
    log("image: nothing to write to %s", path.c_str());
    return false;
  }
  // Opened only after encoding has produced bytes, because "wb" empties an existing file.
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    log("image: cannot open %s for writing", path.c_str());
    return false;
  }
  const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
  // Closing flushes buffered bytes, so a write error may first show here. It runs before the check
  // so that a short write still closes the file.
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    log("image: cannot write %s", path.c_str());
    return false;
  }
  return true;
}

}  // namespace engine
