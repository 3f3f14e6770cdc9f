#include "engine/particles/InlinePicture.h"

#include <zlib.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {

int base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool looksCompressed(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < 2) return false;
  if (bytes[0] == 0x1f && bytes[1] == 0x8b) return true;  // gzip
  // zlib: deflate with a window of at most 32 KiB, and a header check that divides by 31.
  return (bytes[0] & 0x0f) == 8 && (bytes[0] >> 4) <= 7 && ((bytes[0] << 8) | bytes[1]) % 31 == 0;
}

}  // namespace

std::optional<std::vector<uint8_t>> InlinePicture::decodeBase64(std::string_view text) {
  std::vector<uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  uint32_t bits = 0;
  int count = 0;    // sextets in the current group
  int padding = 0;  // '=' seen; only more '=' and whitespace may follow
  for (const char c : text) {
    if (isSpace(c)) continue;
    if (c == '=') {
      if (count < 2 || ++padding + count > 4) return std::nullopt;
      continue;
    }
    const int value = base64Value(c);
    if (value < 0 || padding > 0) return std::nullopt;
    bits = (bits << 6) | static_cast<uint32_t>(value);
    if (++count == 4) {
      out.push_back(static_cast<uint8_t>(bits >> 16));
      out.push_back(static_cast<uint8_t>(bits >> 8));
      out.push_back(static_cast<uint8_t>(bits));
      bits = 0;
      count = 0;
    }
  }
  // A last group of 2 or 3 sextets carries 1 or 2 bytes, with or without its padding.
  if (count == 1 || (padding > 0 && count + padding != 4)) return std::nullopt;
  if (count == 2) out.push_back(static_cast<uint8_t>(bits >> 4));
  if (count == 3) {
    out.push_back(static_cast<uint8_t>(bits >> 10));
    out.push_back(static_cast<uint8_t>(bits >> 2));
  }
  return out;
}

std::optional<std::vector<uint8_t>> InlinePicture::inflate(const std::vector<uint8_t>& compressed) {
  z_stream stream{};
  // 15 + 32: the largest window, with the gzip or zlib header detected from the data.
  if (inflateInit2(&stream, 15 + 32) != Z_OK) return std::nullopt;
  std::vector<uint8_t> out;
  stream.next_in = const_cast<Bytef*>(compressed.data());
  stream.avail_in = static_cast<uInt>(compressed.size());
  int status = Z_OK;
  while (status == Z_OK) {
    if (out.size() >= kMaxBytes) break;
    const size_t used = out.size();
    const size_t grow = std::min<size_t>(std::max<size_t>(used, 64u << 10), kMaxBytes - used);
    out.resize(used + grow);
    stream.next_out = out.data() + used;
    stream.avail_out = static_cast<uInt>(grow);
    status = ::inflate(&stream, Z_NO_FLUSH);
    out.resize(used + (grow - stream.avail_out));
    // There is always room for output, so an error for lack of progress means the input stopped short.
    if (status == Z_BUF_ERROR) break;
  }
  inflateEnd(&stream);
  if (status != Z_STREAM_END) return std::nullopt;
  return out;
}

std::optional<std::vector<uint8_t>> InlinePicture::decode(std::string_view text, const char* label) {
  std::optional<std::vector<uint8_t>> bytes = decodeBase64(text);
  if (!bytes) {
    log("particles: %s: textureImageData is not base64", label);
    return std::nullopt;
  }
  if (!looksCompressed(*bytes)) return bytes;
  std::optional<std::vector<uint8_t>> inflated = inflate(*bytes);
  if (!inflated) log("particles: %s: textureImageData does not inflate (damaged, or above the size limit)", label);
  return inflated;
}

}  // namespace engine
