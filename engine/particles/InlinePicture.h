// Pictures carried inside an effect file: the bytes of a picture file in base64, usually gzipped (or
// zlib-wrapped) first. This turns the text back into the picture file's bytes for the picture decoder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

struct InlinePicture {
  // An inflated picture larger than this is refused: embedded pictures are small, and the limit keeps a
  // crafted file from inflating without bound.
  static constexpr size_t kMaxBytes = 32u << 20;

  // Base64 to bytes. Whitespace (line breaks in the file) is skipped; any other character outside the
  // alphabet, or padding in the wrong place, gives nothing.
  static std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text);
  // Gzip or zlib data inflated (the header tells which); nothing when the data is damaged, truncated or
  // inflates past kMaxBytes.
  static std::optional<std::vector<uint8_t>> inflate(const std::vector<uint8_t>& compressed);
  // The picture file inside textureImageData: base64, inflated when it starts with a gzip or zlib header,
  // else taken as it is. Nothing on failure; the reason is logged with the label.
  static std::optional<std::vector<uint8_t>> decode(std::string_view text, const char* label);
};

}  // namespace engine
