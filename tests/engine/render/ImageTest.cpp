#include "engine/render/Image.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "engine/core/Log.h"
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
