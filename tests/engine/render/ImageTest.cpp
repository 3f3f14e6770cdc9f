#include "engine/render/Image.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <zlib.h>

#include "engine/core/Log.h"
#include "engine/render/PngDecoder.h"
#include "tests/support/TestFiles.h"

namespace {

engine::Image straight(int width, int height, std::vector<uint8_t> rgba) {
  engine::Image image;
  image.width = width;
  image.height = height;
  image.rgba = std::move(rgba);
  return image;
}

void append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

void put32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
}

// A PNG written chunk by chunk (CRCs included), for files no encoder would make.
std::vector<uint8_t> pngOf(uint32_t width, uint32_t height, const std::vector<uint8_t>& rows) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
  const auto chunk = [&](const char* type, const std::vector<uint8_t>& body) {
    put32(png, uint32_t(body.size()));
    const size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), body.begin(), body.end());
    put32(png, uint32_t(crc32(0, png.data() + start, uInt(png.size() - start))));
  };
  std::vector<uint8_t> ihdr;
  put32(ihdr, width);
  put32(ihdr, height);
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, not interlaced
  chunk("IHDR", ihdr);
  std::vector<uint8_t> packed(compressBound(uLong(rows.size())));
  uLongf packedSize = packed.size();
  compress2(packed.data(), &packedSize, rows.data(), uLong(rows.size()), 9);
  packed.resize(packedSize);
  chunk("IDAT", packed);
  chunk("IEND", {});
  return png;
}

// A whole PNG whose IDAT length field claims `length` bytes.
std::vector<uint8_t> pngWithIdatLength(uint32_t length) {
  std::vector<uint8_t> png = pngOf(2, 2, std::vector<uint8_t>(2 * 9, 0));
  const size_t idat = 8 + 25;  // signature, IHDR chunk
  for (int i = 0; i < 4; ++i) png[idat + size_t(i)] = uint8_t(length >> (24 - 8 * i));
  return png;
}

}  // namespace

TEST(Image, PngDecodesWithAlphaPremultiplied) {
  // Opaque, transparent, half and a quarter covered: colour channels scale by alpha, rounded.
  const engine::Image source = straight(2, 2,
                                        {200, 100, 50, 255, 200, 100, 50, 0,  //
                                         255, 128, 1, 128, 100, 200, 255, 64});
  const auto decoded = engine::Image::decode(source.encodePng(), "four.png");
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 2);
  EXPECT_EQ(decoded->height, 2);
  EXPECT_EQ(decoded->rgba, (std::vector<uint8_t>{200, 100, 50, 255, 0, 0, 0, 0,  //
                                                 128, 64, 1, 128, 25, 50, 64, 64}));
}

// Empty IDAT chunks are allowed anywhere among the others and change nothing.
TEST(Image, PngWithEmptyDataChunksDecodesAsWithout) {
  std::vector<uint8_t> rows = {0, 255, 0, 0, 255, 0, 0, 255, 128};  // two opaque red pixels, filter 0
  rows.insert(rows.end(), {0, 0, 0, 255, 255, 0, 255, 0, 255});
  const std::vector<uint8_t> plain = pngOf(2, 2, rows);
  std::vector<uint8_t> withEmpty = plain;
  const size_t idat = 8 + 25;  // after the signature and IHDR
  const std::vector<uint8_t> emptyIdat = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xaf, 0x06, 0x1e};
  withEmpty.insert(withEmpty.begin() + std::ptrdiff_t(idat), emptyIdat.begin(), emptyIdat.end());
  const size_t iend = withEmpty.size() - 12;
  withEmpty.insert(withEmpty.begin() + std::ptrdiff_t(iend), emptyIdat.begin(), emptyIdat.end());

  const auto expected = engine::Image::decode(plain, "plain.png");
  const auto decoded = engine::Image::decode(withEmpty, "empty_chunks.png");
  ASSERT_TRUE(expected && decoded);
  EXPECT_EQ(decoded->rgba, expected->rgba);
  EXPECT_EQ(decoded->rgba[0], 255);
}

TEST(Image, JpegDecodesOpaque) {
  std::vector<uint8_t> pixels(16 * 8 * 3);
  for (size_t i = 0; i < pixels.size(); i += 3) pixels[i] = 220, pixels[i + 1] = 40, pixels[i + 2] = 40;
  std::vector<uint8_t> jpeg;
  ASSERT_TRUE(stbi_write_jpg_to_func(append, &jpeg, 16, 8, 3, pixels.data(), 95));
  const auto decoded = engine::Image::decode(jpeg, "red.jpg");
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 16);
  EXPECT_EQ(decoded->height, 8);
  EXPECT_NEAR(decoded->rgba[0], 220, 4);
  EXPECT_NEAR(decoded->rgba[1], 40, 4);
  EXPECT_EQ(decoded->rgba[3], 255);
}

TEST(Image, RefusesOtherFormatsDamageAndGiantPictures) {
  const std::vector<uint8_t> png = straight(4, 4, std::vector<uint8_t>(64, 90)).encodePng();
  std::vector<uint8_t> jpeg;
  ASSERT_TRUE(stbi_write_jpg_to_func(append, &jpeg, 4, 4, 4, std::vector<uint8_t>(64, 90).data(), 90));
  // The same JPEG claiming 9000 pixels of width in its frame header.
  std::vector<uint8_t> giantJpeg = jpeg;
  for (size_t i = 0; i + 8 < giantJpeg.size(); ++i) {
    if (giantJpeg[i] == 0xff && giantJpeg[i + 1] == 0xc0) {
      giantJpeg[i + 7] = 0x23, giantJpeg[i + 8] = 0x28;
      break;
    }
  }
  std::vector<uint8_t> truncatedJpeg(jpeg.begin(), jpeg.begin() + 20);
  std::vector<uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
  // A PNG whose header claims 9000 x 1 pixels: refused from the header alone.
  std::vector<uint8_t> giant(png.begin(), png.begin() + 33);
  giant[16] = 0x00, giant[17] = 0x00, giant[18] = 0x23, giant[19] = 0x28;
  std::vector<uint8_t> bmp;
  stbi_write_bmp_to_func(append, &bmp, 4, 4, 4, std::vector<uint8_t>(64, 90).data());
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* logged;
  } cases[] = {
      {"empty", {}, "neither PNG nor JPEG"},
      {"bmp", bmp, "neither PNG nor JPEG"},
      {"tga-like junk", testing_support::bytes({0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 32, 0, 1, 2, 3, 4}),
       "neither PNG nor JPEG"},
      {"truncated", truncated, "cannot be decoded"},
      {"giant", giant, "more than 8192"},
      {"giant jpeg", giantJpeg, "9000x4, more than 8192"},
      {"truncated jpeg", truncatedJpeg, "cannot be decoded"},
      // Found by fuzzing: damaged Huffman tables that made stb_image read out of bounds.
      {"huffman_overread.jpg",
       testing_support::readBytes(testing_support::sourceDir() / "fuzz/corpus/image_decode/huffman_overread.jpg"),
       "cannot be decoded"},
  };
  for (const auto& c : cases) {
    engine::LogCapture log;
    EXPECT_FALSE(engine::Image::decode(c.bytes, c.name)) << c.name;
    EXPECT_TRUE(log.contains(c.logged) && log.contains(c.name)) << c.name << ": " << log.lines().at(0);
  }
}

// Each of these would have made the decoder ask for memory the file cannot fill: the structure and the
// declared size are checked first, and the decoder's own allocations stay inside what the size allows.
TEST(Image, PngThatAsksForMoreMemoryThanItsBytesCanFillIsRefusedCheaply) {
  const std::vector<uint8_t> fourPixels(4 * (1 + 4 * 4), 0);
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* logged;
  } cases[] = {
      // Found by fuzzing: 84 bytes whose IDAT chunks claim more than a gigabyte, the file ending in one.
      {"idat_asks_2gib.png",
       testing_support::readBytes(testing_support::sourceDir() / "fuzz/corpus/image_decode/idat_asks_2gib.png"),
       "cut off at the end"},
      {"longer_than_the_file.png", pngWithIdatLength(0x7ffffff0), "longer than the bytes left"},
      // 8192 x 8192 declared, a few dozen bytes of pixel data given.
      {"declares_8192.png", pngOf(8192, 8192, fourPixels), "more pixels than its data"},
      // One pixel declared, a megabyte of rows inflated: the inflater runs into its cap.
      {"inflates_past_its_size.png", pngOf(1, 1, std::vector<uint8_t>(1 << 20, 0)), "outofmem"},
  };
  for (const auto& c : cases) {
    engine::LogCapture log;
    EXPECT_FALSE(engine::Image::decode(c.bytes, c.name)) << c.name;
    EXPECT_TRUE(log.contains(c.logged)) << c.name << ": " << log.lines().at(0);
    EXPECT_LT(engine::PngDecoder::lastPeakBytes(), size_t(256) << 10) << c.name;
  }

  // The same writer's honest file decodes, within a budget the size explains.
  ASSERT_TRUE(engine::Image::decode(pngOf(4, 4, fourPixels), "honest.png"));
  EXPECT_GT(engine::PngDecoder::lastPeakBytes(), 0u);
}

TEST(Image, FlipRowsSwapsTopAndBottom) {
  engine::Image image = straight(1, 3, {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3});
  image.flipRows();
  EXPECT_EQ(image.rgba, (std::vector<uint8_t>{3, 3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1}));
}

TEST(Image, WritesPngFilesAndReportsFailure) {
  testing_support::TempDir dir;
  const engine::Image image = straight(2, 1, {10, 20, 30, 255, 40, 50, 60, 255});
  ASSERT_TRUE(image.writePng(dir.str() + "/shot.png"));
  const auto back = engine::Image::decode(testing_support::readBytes(dir.path() / "shot.png"), "shot.png");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->rgba, image.rgba);

  engine::LogCapture log;
  EXPECT_FALSE(image.writePng(dir.str() + "/missing/folder/shot.png"));
  EXPECT_FALSE(engine::Image{}.writePng(dir.str() + "/empty.png"));
  EXPECT_EQ(log.lines().size(), 2u);
}
