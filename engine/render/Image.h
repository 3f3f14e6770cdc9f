// Pictures in memory: RGBA8 pixels, rows top to bottom. Decodes PNG (PngDecoder) and JPEG (libjpeg-turbo)
// with the alpha premultiplied, which is how every texture of the engine holds its pixels, and encodes
// PNG for screenshots and golden images.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Image {
  // Pictures larger than this on either side are refused before any pixel is decoded.
  static constexpr int kMaxSide = 8192;

  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  bool empty() const { return width <= 0 || height <= 0; }

  // PNG or JPEG bytes to premultiplied RGBA8. Nothing on any other format, a damaged file or a picture
  // above maxSide on a side (refused before its pixels are decoded); the reason is logged with the label
  // (a path or a URL).
  static std::optional<Image> decode(const uint8_t* data, size_t size, const std::string& label,
                                     int maxSide = kMaxSide);
  static std::optional<Image> decode(const std::vector<uint8_t>& bytes, const std::string& label,
                                     int maxSide = kMaxSide) {
    return decode(bytes.data(), bytes.size(), label, maxSide);
  }

  // Straight alpha to premultiplied, in place (each colour channel times alpha / 255, rounded).
  void premultiply();
  // Swaps the rows: pixels read back from GL come bottom row first.
  void flipRows();
  // Sets every alpha to 255: a screen's alpha channel is a by-product of blending, not part of the
  // picture, and would punch holes into a screenshot.
  void makeOpaque();

  // PNG bytes of the pixels as they are; empty when the picture is empty.
  std::vector<uint8_t> encodePng() const;
  // Writes the PNG to a file; false (logged) when it cannot be written.
  bool writePng(const std::string& path) const;
};

}  // namespace engine
