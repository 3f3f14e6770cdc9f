/*
 * Checks the bytes OutputStream produces and the limits at which it throws ContentError.
 */
#include "tools/content/OutputStream.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/TestFiles.h"
#include "tools/content/ContentError.h"

using content::ContentError;
using content::OutputStream;
using testing_support::bytes;

TEST(OutputStream, WritesBigEndianAsTheFilesStoreIt) {
  OutputStream out;
  // 4660 is 0x1234, whose two different bytes show the order; -2 becomes 0xFF 0xFE in two's
  // complement.
  out.WriteJInt16(4660);
  out.WriteJInt16(-2);
  out.WriteJInt32(0x01020304);
  out.WriteStringUTF8("abc");
  // An empty list still writes its 16-bit count, the two zero bytes at the end.
  out.WriteArray1Int16({});
  EXPECT_EQ(out.bytes(), bytes({0x12, 0x34, 0xFF, 0xFE, 1, 2, 3, 4, 0x00, 0x03, 'a', 'b', 'c', 0x00, 0x00}));
}

TEST(OutputStream, RefusesValuesTheEncodingCannotHold) {
  // The values lie just outside their ranges: 128 is one past the largest signed byte, and -1 is
  // one below an unsigned range.
  const std::vector<std::pair<const char*, std::function<void(OutputStream&)>>> cases = {
      {"Int8 128", [](OutputStream& o) { o.WriteInt8(128); }},
      {"UInt8 -1", [](OutputStream& o) { o.WriteUInt8(-1); }},
      {"JInt16 32768", [](OutputStream& o) { o.WriteJInt16(32768); }},
      {"JUInt16 65536", [](OutputStream& o) { o.WriteJUInt16(65536); }},
      {"JInt32 2^31", [](OutputStream& o) { o.WriteJInt32(int64_t(1) << 31); }},
      {"JUInt32 -1", [](OutputStream& o) { o.WriteJUInt32(-1); }},
      {"string of 32768 bytes", [](OutputStream& o) { o.WriteStringUTF8(std::string(32768, 'x')); }},
      {"list of 32768 values", [](OutputStream& o) { o.WriteArray1Int16(std::vector<int16_t>(32768)); }},
  };
  for (const auto& [name, write] : cases) {
    SCOPED_TRACE(name);
    OutputStream out;
    EXPECT_THROW(write(out), ContentError);
    // A refused write must leave nothing behind, so lengths have to be checked before the length
    // prefix goes out.
    EXPECT_EQ(out.size(), 0u);
  }
  OutputStream out;
  // 32767 is the largest length accepted; the size adds the two prefix bytes.
  EXPECT_NO_THROW(out.WriteStringUTF8(std::string(32767, 'x')));
  EXPECT_EQ(out.size(), 2u + 32767u);
}
