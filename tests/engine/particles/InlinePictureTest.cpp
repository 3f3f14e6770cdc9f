// Inline pictures: base64 with its padding rules, gzip and zlib inflation, and refusal of damaged or
// oversized data.
#include "engine/particles/InlinePicture.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "engine/core/Log.h"

namespace {

using engine::InlinePicture;
using Bytes = std::vector<uint8_t>;

// Builds its own encoded inputs and checks that the decoder undoes them. Bytes are deflated by
// compress with a gzip or zlib wrapper, turned into text by base64, then handed to decode, which
// must return the starting bytes or nothing. The two layers are also checked apart, through
// decodeBase64 and inflate.
Bytes bytesOf(const std::string& text) {
  return Bytes(text.begin(), text.end());
}

// windowBits 15 + 16 writes gzip, 15 alone zlib.
Bytes compress(const Bytes& data, int windowBits) {
  z_stream stream{};
  EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
  // The bound depends on the wrapper and level, so it is asked for after deflateInit2. The whole
  // output must fit, because the single Z_FINISH call below reports Z_STREAM_END only then.
  Bytes out(deflateBound(&stream, data.size()) + 32);
  stream.next_in = const_cast<Bytef*>(data.data());
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

std::string base64(const Bytes& data) {
  static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Three bytes make four characters; missing bytes count as zero bits and their characters become
  // '='. "Ma" gives the group 0x4D6100, whose six-bit parts 19, 22 and 4 are T, W and E, so the
  // text is "TWE=".
  for (size_t i = 0; i < data.size(); i += 3) {
    const uint32_t group = (uint32_t(data[i]) << 16) | (i + 1 < data.size() ? uint32_t(data[i + 1]) << 8 : 0) |
                           (i + 2 < data.size() ? uint32_t(data[i + 2]) : 0);
    out += alphabet[(group >> 18) & 63];
    out += alphabet[(group >> 12) & 63];
    out += i + 1 < data.size() ? alphabet[(group >> 6) & 63] : '=';
    out += i + 2 < data.size() ? alphabet[group & 63] : '=';
  }
  return out;
}

TEST(InlinePicture, Base64) {
  struct Case {
    const char* text;
    const char* decoded;  // null: refused
  } cases[] = {
      {"", ""},          {"TWFu", "Man"},
      {"TWE=", "Ma"},    {"TQ==", "M"},
      {"TWE", "Ma"},  // unpadded last group
      {"TQ", "M"},       {"TW\nFu\r\n TWE=\n", "ManMa"},
      {"T", nullptr},    {"TWFuT", nullptr},
      {"TQ=a", nullptr}, {"TQ===", nullptr},
      {"T===", nullptr}, {"TQ=", nullptr},
      {"TW!u", nullptr}, {"TWE=TWFu", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto bytes = InlinePicture::decodeBase64(c.text);
    // Empty text must yield an empty value, not a refusal. The assertion also guards the
    // dereference below.
    ASSERT_EQ(bytes.has_value(), c.decoded != nullptr);
    if (c.decoded) {
      EXPECT_EQ(*bytes, bytesOf(c.decoded));
    }
  }
  // Covers each byte value once; 256 is 85 groups of three and one byte over, so the text ends in
  // "==".
  Bytes all(256);
  for (int i = 0; i < 256; ++i) all[i] = uint8_t(i);
  EXPECT_EQ(InlinePicture::decodeBase64(base64(all)), all);
}

TEST(InlinePicture, InflatesGzipAndZlibAndPassesPlainBytes) {
  Bytes data;
  for (int i = 0; i < 200000; ++i) data.push_back(uint8_t(i * 7 % 251));  // more than one output chunk
  EXPECT_EQ(InlinePicture::decode(base64(compress(data, 15 + 16)), "t"), data);
  EXPECT_EQ(InlinePicture::decode(base64(compress(data, 15)), "t"), data);
  // The start of a PNG file has neither a gzip nor a zlib header, so it must come back unchanged.
  const Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  EXPECT_EQ(InlinePicture::decode(base64(png), "t"), png);
}

TEST(InlinePicture, DamagedOrOversizedDataGivesNothing) {
  const Bytes data(5000, 'x');
  Bytes truncated = compress(data, 15 + 16);
  truncated.resize(truncated.size() / 2);
  Bytes corrupt = compress(data, 15 + 16);
  // The gzip header written here takes 10 bytes, so index 12 lies in the deflate data behind it.
  corrupt[12] ^= 0xff;
  // The limit applies to the inflated size: kMaxBytes zeros still pass below, one more is refused,
  // however small the compressed text is.
  const Bytes bomb = compress(Bytes(InlinePicture::kMaxBytes + 1, 0), 15 + 16);
  EXPECT_EQ(InlinePicture::inflate(compress(Bytes(InlinePicture::kMaxBytes, 0), 15 + 16))->size(),
            InlinePicture::kMaxBytes);
  struct Case {
    const char* name;
    std::string text;
    const char* logged;
  } cases[] = {
      {"truncated", base64(truncated), "does not inflate"},
      {"corrupt", base64(corrupt), "does not inflate"},
      {"too large", base64(bomb), "does not inflate"},
      {"not base64", "H4sI*", "not base64"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture capture;
    EXPECT_FALSE(InlinePicture::decode(c.text, "fire.plist"));
    EXPECT_TRUE(capture.contains("fire.plist"));
    EXPECT_TRUE(capture.contains(c.logged));
  }
}

}  // namespace
