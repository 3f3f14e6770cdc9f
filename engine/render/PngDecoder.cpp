#include "engine/render/PngDecoder.h"

#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

// What the decoder may hold at once during one decode, and what it held. The decoder is built into this
// file with its allocations routed through here (below), so no other user of the library is affected.
struct Budget {
  size_t limit = 0;
  size_t live = 0;
  size_t peak = 0;
};
thread_local Budget tBudget;

// Each block carries its size in front, kept at 16 bytes so the block stays aligned like malloc's.
constexpr size_t kHeader = 16;

void* budgetedRealloc(void* old, size_t size) {
  size_t oldSize = 0;
  unsigned char* base = nullptr;
  if (old) {
    base = static_cast<unsigned char*>(old) - kHeader;
    std::memcpy(&oldSize, base, sizeof oldSize);
  }
  if (size > tBudget.limit || tBudget.live - oldSize > tBudget.limit - size) return nullptr;
  auto* block = static_cast<unsigned char*>(std::realloc(base, size + kHeader));
  if (!block) return nullptr;
  std::memcpy(block, &size, sizeof size);
  tBudget.live = tBudget.live - oldSize + size;
  if (tBudget.live > tBudget.peak) tBudget.peak = tBudget.live;
  return block + kHeader;
}

void* budgetedMalloc(size_t size) {
  return budgetedRealloc(nullptr, size);
}

void budgetedFree(void* block) {
  if (!block) return;
  unsigned char* base = static_cast<unsigned char*>(block) - kHeader;
  size_t size = 0;
  std::memcpy(&size, base, sizeof size);
  tBudget.live -= size;
  std::free(base);
}

}  // namespace

}  // namespace engine

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MALLOC(size) engine::budgetedMalloc(size)
#define STBI_REALLOC(block, size) engine::budgetedRealloc(block, size)
#define STBI_FREE(block) engine::budgetedFree(block)
#include <stb_image.h>

namespace engine {

namespace {

uint32_t bigEndian32(const uint8_t* bytes) {
  return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | uint32_t(bytes[3]);
}

struct Header {
  uint32_t width = 0;
  uint32_t height = 0;
  unsigned bitsPerPixel = 0;
  size_t compressedBytes = 0;    // all IDAT chunks together
  bool emptyDataChunks = false;  // IDAT chunks of length 0
};

// Channels of a colour type with the bit depths it permits; 0 for a combination PNG does not have.
unsigned channelsOf(uint8_t colourType, uint8_t depth) {
  const bool wide = depth == 8 || depth == 16;
  const bool narrow = depth == 1 || depth == 2 || depth == 4 || depth == 8;
  switch (colourType) {
    case 0:
      return narrow || depth == 16 ? 1 : 0;  // grey
    case 2:
      return wide ? 3 : 0;  // RGB
    case 3:
      return narrow ? 1 : 0;  // palette
    case 4:
      return wide ? 2 : 0;  // grey and alpha
    case 6:
      return wide ? 4 : 0;  // RGBA
    default:
      return 0;
  }
}

// Walks every chunk from the signature to IEND: each must lie inside the bytes, IHDR first and sane.
bool readStructure(const uint8_t* data, size_t size, int maxSide, Header& header, std::string& error) {
  constexpr size_t kSignature = 8, kChunkFrame = 12;  // length, type, CRC
  size_t pos = kSignature;
  bool first = true, ended = false;
  while (!ended) {
    if (size - pos < kChunkFrame) return error = "a chunk is cut off at the end of the file", false;
    const uint32_t length = bigEndian32(data + pos);
    const uint8_t* type = data + pos + 4;
    if (length > size - pos - kChunkFrame) return error = "a chunk is longer than the bytes left", false;
    const uint8_t* body = type + 4;
    if (first) {
      if (std::memcmp(type, "IHDR", 4) != 0 || length != 13) return error = "the file does not start with IHDR", false;
      header.width = bigEndian32(body);
      header.height = bigEndian32(body + 4);
      if (header.width == 0 || header.height == 0 || header.width > uint32_t(maxSide) ||
          header.height > uint32_t(maxSide))
        return error = "is " + std::to_string(header.width) + "x" + std::to_string(header.height) + ", more than " +
                       std::to_string(maxSide) + " pixels on a side",
               false;
      const unsigned channels = channelsOf(body[9], body[8]);
      if (channels == 0 || body[10] != 0 || body[11] != 0 || body[12] > 1)
        return error = "the header names a pixel format PNG does not have", false;
      header.bitsPerPixel = channels * body[8];
      first = false;
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      header.compressedBytes += length;
      header.emptyDataChunks |= length == 0;
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      ended = true;
    }
    pos += kChunkFrame + length;
  }
  if (header.compressedBytes == 0) return error = "the file has no pixel data", false;
  return true;
}

// The file without its empty IDAT chunks: they are allowed, but the decoder copies such a chunk from a
// buffer it has not made yet (a null pointer), which is undefined even for no bytes. Only called after
// readStructure, so every chunk lies inside the bytes.
std::vector<uint8_t> withoutEmptyDataChunks(const uint8_t* data, size_t size) {
  constexpr size_t kSignature = 8, kChunkFrame = 12;
  std::vector<uint8_t> kept(data, data + kSignature);
  for (size_t pos = kSignature; pos < size;) {
    const size_t chunk = kChunkFrame + bigEndian32(data + pos);
    if (chunk != kChunkFrame || std::memcmp(data + pos + 4, "IDAT", 4) != 0)
      kept.insert(kept.end(), data + pos, data + pos + chunk);
    if (std::memcmp(data + pos + 4, "IEND", 4) == 0) break;
    pos += chunk;
  }
  return kept;
}

}  // namespace

bool PngDecoder::decode(const uint8_t* data, size_t size, int maxSide, int& width, int& height,
                        std::vector<uint8_t>& rgba, std::string& error) {
  tBudget = Budget{};
  Header header;
  if (!data || size > size_t(INT32_MAX) || !readStructure(data, size, maxSide, header, error)) return false;
  // Filtered rows as the compressed data must produce them: a filter byte, then the packed pixels.
  const size_t rowBytes = (size_t(header.width) * header.bitsPerPixel + 7) / 8 + 1;
  const size_t rawBytes = rowBytes * header.height;
  if (rawBytes > header.compressedBytes * kMaxDeflateRatio + 1024) {
    error = "the header declares more pixels than its data can hold";
    return false;
  }
  // Room for the gathered chunks (grown by doubling), the inflated rows, and the 16-bit picture with its
  // conversions to four 8-bit channels; nothing the file cannot honestly need.
  const size_t pixels = size_t(header.width) * header.height;
  tBudget.limit = 2 * header.compressedBytes + 2 * rawBytes + 4 * pixels * 8 + (64 << 10);

  std::vector<uint8_t> cleaned;
  if (header.emptyDataChunks) {
    cleaned = withoutEmptyDataChunks(data, size);
    data = cleaned.data();
    size = cleaned.size();
  }
  int channels = 0;
  stbi_uc* decoded = stbi_load_from_memory(data, int(size), &width, &height, &channels, 4);
  if (!decoded) {
    error = stbi_failure_reason();
    return false;
  }
  rgba.assign(decoded, decoded + size_t(width) * size_t(height) * 4);
  stbi_image_free(decoded);
  return true;
}

size_t PngDecoder::lastPeakBytes() {
  return tBudget.peak;
}

}  // namespace engine
