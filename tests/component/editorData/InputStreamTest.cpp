/*
 * Feeds InputStream short byte sequences, nearly all written out by hand, and checks three things
 * after a read: the value, how far the position moved and whether the stream counts as failed. The
 * first tests cover well-formed input, from single numbers to tables. The later ones cover
 * truncated data, skipping, counts and files, where a failed read gives a neutral value and the
 * stream then refuses further reads until it is reset. The last test writes values with
 * OutputStream and reads them back in the same order, which ties the two encodings together.
 */
#include "component/editorData/InputStream.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Assets.h"
#include "tests/support/TestFiles.h"
#include "tools/content/OutputStream.h"

using kx::InputStream;
using testing_support::bytes;

namespace {

// One row of the table below. The reader is a plain function pointer, so the lambdas in the table
// must not capture anything, and it returns int, so a value that does not fit in an int needs a
// test of its own.
struct PrimitiveCase {
  const char* name;
  std::vector<uint8_t> data;
  int (*read)(InputStream&);
  int64_t expected;
  uint32_t consumed;
  friend void PrintTo(const PrimitiveCase& c, std::ostream* os) { *os << c.name; }
};

// Holds no state of its own; it exists so that the parameterized test has a suite to attach to.
class InputStreamPrimitives : public ::testing::TestWithParam<PrimitiveCase> {};

// Checking the position as well as the value catches a read that decodes correctly but takes too
// many or too few bytes, which would shift whatever is read next.
TEST_P(InputStreamPrimitives, ReadsValueAndAdvancesExactly) {
  const PrimitiveCase& c = GetParam();
  InputStream in(c.data);
  EXPECT_EQ(c.read(in), c.expected);
  EXPECT_EQ(in.position(), c.consumed);
  EXPECT_FALSE(in.failed());
}

// The J reads take the high byte first, the plain ones the low byte first: 0x12 0x34 through
// ReadJInt16 and 0x34 0x12 through ReadInt16 both give 0x1234, or 4660. A bool is true for the
// byte 1 but false for 2 and 0xFF. The last lambda turns the case name into the test name, so
// names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    HandWrittenBytes, InputStreamPrimitives,
    ::testing::Values(
        PrimitiveCase{"Int8Negative", bytes({0xFF}), [](InputStream& s) { return s.ReadInt8(); }, -1, 1},
        PrimitiveCase{"Int8Positive", bytes({0x7F}), [](InputStream& s) { return s.ReadInt8(); }, 127, 1},
        PrimitiveCase{"UInt8", bytes({0xFF}), [](InputStream& s) { return s.ReadUInt8(); }, 255, 1},
        PrimitiveCase{"BoolOne", bytes({1}), [](InputStream& s) { return int(s.ReadBool()); }, 1, 1},
        PrimitiveCase{"BoolTwoIsFalse", bytes({2}), [](InputStream& s) { return int(s.ReadBool()); }, 0, 1},
        PrimitiveCase{"BoolFFIsFalse", bytes({0xFF}), [](InputStream& s) { return int(s.ReadBool()); }, 0, 1},
        PrimitiveCase{"JInt16", bytes({0x12, 0x34}), [](InputStream& s) { return s.ReadJInt16(); }, 4660, 2},
        PrimitiveCase{"JInt16Negative", bytes({0xFF, 0xFE}), [](InputStream& s) { return s.ReadJInt16(); }, -2, 2},
        PrimitiveCase{"JUInt16", bytes({0xFF, 0xFE}), [](InputStream& s) { return s.ReadJUInt16(); }, 65534, 2},
        PrimitiveCase{"JInt32", bytes({0x12, 0x34, 0x56, 0x78}), [](InputStream& s) { return int(s.ReadJInt32()); },
                      0x12345678, 4},
        PrimitiveCase{"JInt32Min", bytes({0x80, 0, 0, 0}), [](InputStream& s) { return int(s.ReadJInt32()); },
                      INT32_MIN, 4},
        PrimitiveCase{"Int16LittleEndian", bytes({0x34, 0x12}), [](InputStream& s) { return s.ReadInt16(); }, 4660, 2},
        PrimitiveCase{"Int32LittleEndian", bytes({0xFE, 0xFF, 0xFF, 0xFF}),
                      [](InputStream& s) { return int(s.ReadInt32()); }, -2, 4}),
    [](const auto& info) { return std::string(info.param.name); });

// These values do not fit the int result of PrimitiveCase: 0xFFFFFFFE alone is 4294967294. The
// eight bytes of the last value all differ, so a swapped pair would show in the result.
TEST(InputStream, ReadsWideAndUnsignedValues) {
  InputStream in(bytes({0xFF, 0xFF, 0xFF, 0xFE,                             // JUInt32
                        0x80, 0,    0,    0,    0,    0,    0,    1,        // JInt64
                        0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x88}));  // Int64 little-endian
  EXPECT_EQ(in.ReadJUInt32(), 0xFFFFFFFEu);
  EXPECT_EQ(in.ReadJInt64(), INT64_MIN + 1);
  // The first byte in the stream is the lowest, so 0x88 ends up on top and makes the number
  // negative. The literal is too big for int64_t and has to be unsigned before the cast.
  EXPECT_EQ(in.ReadInt64(), static_cast<int64_t>(0x8807060504030201ull));
  EXPECT_EQ(in.remaining(), 0u);
  EXPECT_FALSE(in.failed());
}

// A string is a two-byte count, high byte first, followed by that many bytes. The count is in
// bytes, not characters, and nothing is checked or converted, so half a character comes through
// unchanged.
TEST(InputStream, StringsKeepTheirBytesAsTheyAre) {
  InputStream in(bytes({0x00, 0x03, 'a', 'b', 'c',    // "abc"
                        0x00, 0x00,                   // ""
                        0x00, 0x03, 'x', 0x00, 0xFF,  // embedded NUL and a byte that is not UTF-8
                        0x00, 0x02, 0xE4, 0xB8}));    // half of a multi-byte character
  EXPECT_EQ(in.ReadStringUTF8(), "abc");
  EXPECT_EQ(in.position(), 5u);
  EXPECT_EQ(in.ReadStringUTF8(), "");
  // The explicit length is needed: built from the literal alone, the expected string would end at
  // the NUL and hold just "x".
  EXPECT_EQ(in.ReadStringUTF8(), std::string("x\0\xFF", 3));
  EXPECT_EQ(in.ReadStringUTF8(), std::string("\xE4\xB8", 2));
  EXPECT_FALSE(in.failed());
}

// The count is signed, so 0xFFFF is -1 and not 65535. It reads as an empty string without failing
// the stream, and the next read starts at 0x00 0x01, which gives "z".
TEST(InputStream, NegativeStringCountIsEmptyAndConsumesOnlyTheCount) {
  InputStream in(bytes({0xFF, 0xFF, 0x00, 0x01, 'z'}));
  EXPECT_EQ(in.ReadStringUTF8(), "");
  EXPECT_EQ(in.position(), 2u);
  EXPECT_FALSE(in.failed());
  EXPECT_EQ(in.ReadStringUTF8(), "z");
}

// A list is a two-byte count and its elements; a table is a two-byte row count and one such list
// per row. Rows may differ in length or be empty. The negative count here, 0xFFF0 or -16, takes up
// its two bytes and nothing more.
TEST(InputStream, ListsAndTables) {
  InputStream in(bytes({0x00, 0x00,                                                     // empty JInt16List
                        0x00, 0x02, 0xFF, 0xFF, 0x00, 0x07,                             // JInt16List {-1, 7}
                        0xFF, 0xF0,                                                     // negative count: empty
                        0x00, 0x01, 0x7F, 0xFF, 0xFF, 0xFF,                             // JInt32List {INT32_MAX}
                        0x00, 0x03,                                                     // JInt16Table of 3 rows
                        0x00, 0x01, 0x00, 0x05,                                         //   {5}
                        0x00, 0x00,                                                     //   {}
                        0x00, 0x02, 0x00, 0x01, 0x00, 0x02,                             //   {1, 2}
                        0x00, 0x01,                                                     // JInt32Table of 1 row
                        0x00, 0x02, 0,    0,    0,    9,    0xFF, 0xFF, 0xFF, 0xFF}));  //   {9, -1}
  EXPECT_TRUE(in.ReadArray1Int16().empty());
  EXPECT_EQ(in.position(), 2u);
  EXPECT_EQ(in.ReadArray1Int16(), (std::vector<int16_t>{-1, 7}));
  EXPECT_TRUE(in.ReadArray1Int16().empty());
  EXPECT_EQ(in.ReadArray1Int32(), (std::vector<int32_t>{INT32_MAX}));
  EXPECT_EQ(in.ReadArray2Int16(), (std::vector<std::vector<int16_t>>{{5}, {}, {1, 2}}));
  EXPECT_EQ(in.ReadArray2Int32(), (std::vector<std::vector<int32_t>>{{9, -1}}));
  EXPECT_EQ(in.remaining(), 0u);
  EXPECT_FALSE(in.failed());
}

// These arrays have no count in the stream. The size of the caller's vector decides how many bytes
// are taken, so it must be set before the call.
TEST(InputStream, RawArraysFillTheCallersBuffer) {
  InputStream in(bytes({0x80, 0x01, 0xAA, 0xBB}));
  std::vector<int8_t> signedBytes(2);
  in.ReadInt8Array(signedBytes);
  EXPECT_EQ(signedBytes, (std::vector<int8_t>{-128, 1}));
  std::vector<uint8_t> unsignedBytes(2);
  in.ReadUInt8Array(unsignedBytes);
  EXPECT_EQ(unsignedBytes, (std::vector<uint8_t>{0xAA, 0xBB}));
  EXPECT_FALSE(in.failed());
}

// A span is a pointer to the stream's bytes rather than a copy, which is why the second one starts
// exactly two bytes after the first. A null result has to be ruled out before the bytes are looked
// at.
TEST(InputStream, SpansPointIntoTheStreamAndFailLikeOtherReads) {
  InputStream in(bytes({1, 2, 3, 4, 5}));
  const uint8_t* first = in.ReadSpan(2);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first[0], 1);
  EXPECT_EQ(first[1], 2);
  EXPECT_EQ(in.position(), 2u);
  const uint8_t* rest = in.ReadSpan(3);
  ASSERT_NE(rest, nullptr);
  EXPECT_EQ(rest, first + 2);
  EXPECT_EQ(rest[2], 5);
  EXPECT_EQ(in.remaining(), 0u);
  EXPECT_FALSE(in.failed());

  // One byte is consumed first, so a span of 3 meets only 2 bytes. It is refused as a whole and
  // the position stays at 1.
  InputStream truncated(bytes({1, 2, 3}));
  truncated.ReadUInt8();
  EXPECT_EQ(truncated.ReadSpan(3), nullptr);
  EXPECT_TRUE(truncated.failed());
  EXPECT_EQ(truncated.position(), 1u);
  // Sticky: even a span that would have fit before the failure is refused now.
  EXPECT_EQ(truncated.ReadSpan(1), nullptr);
  EXPECT_EQ(truncated.ReadUInt8(), 0);

  InputStream huge(bytes({1, 2}));
  EXPECT_EQ(huge.ReadSpan(UINT32_MAX), nullptr);
  EXPECT_TRUE(huge.failed());
  EXPECT_EQ(huge.position(), 0u);
}

// The pointer follows the position: after one read it shows the byte 2, and after another it is
// one further on.
TEST(InputStream, PeekShowsTheRestWithoutConsumingIt) {
  InputStream in(bytes({1, 2, 3, 4}));
  in.ReadUInt8();
  const uint8_t* rest = in.peek();
  EXPECT_EQ(rest[0], 2);
  EXPECT_EQ(rest[2], 4);
  EXPECT_EQ(in.position(), 1u);
  EXPECT_EQ(in.remaining(), 3u);
  EXPECT_EQ(in.ReadUInt8(), 2);
  EXPECT_EQ(in.peek(), rest + 1);
  // A failed stream has nothing left to show.
  in.Skip(1);
  // The position is 3 of 4 here, so one byte is unread. Failing the stream makes remaining()
  // report 0 all the same, while peek() still points at the place reached.
  in.fail();
  EXPECT_EQ(in.peek(), rest + 2);
  EXPECT_EQ(in.remaining(), 0u);
}

// The bytes handed over are the whole buffer, including the one already read, and not just the
// rest from the position.
TEST(InputStream, TakenBytesKeepTheirPlaceAndLeaveTheStreamEmpty) {
  InputStream in(bytes({1, 2, 3}));
  in.ReadUInt8();
  // One byte has been read, so one step back from peek() is the start of the buffer. Finding the
  // taken bytes at that address shows that they were moved, not copied.
  const uint8_t* where = in.peek() - 1;
  const engine::Bytes taken = in.takeBytes();
  EXPECT_EQ(taken, bytes({1, 2, 3}));
  EXPECT_EQ(taken.data(), where);
  EXPECT_EQ(in.size(), 0u);
  EXPECT_EQ(in.remaining(), 0u);
  EXPECT_EQ(in.ReadUInt8(), 0);
  EXPECT_TRUE(in.failed());
}

// Every read of a truncated value yields its neutral value, consumes nothing, and fails the stream.
TEST(InputStream, TruncatedReadsAreNeutralAndSticky) {
  // The check is a std::function returning bool, so that reads with different result types fit in
  // one table.
  struct Case {
    const char* name;
    std::vector<uint8_t> data;
    std::function<bool(InputStream&)> readIsNeutral;
    uint32_t positionAfter;
  };
  // A count that was read in full stays consumed even when what follows is cut off, so strings and
  // lists stop at 2. The truncated table stops at 8: row count 2, first row 4, second row's count
  // 2; its three values need 6 bytes and one is left. The good first row is dropped as well, and
  // the result is an empty table.
  const std::vector<Case> cases = {
      {"Int8 of nothing", {}, [](InputStream& s) { return s.ReadInt8() == 0; }, 0},
      {"JInt16 of one byte", bytes({0x12}), [](InputStream& s) { return s.ReadJInt16() == 0; }, 0},
      {"JInt32 of three bytes", bytes({1, 2, 3}), [](InputStream& s) { return s.ReadJInt32() == 0; }, 0},
      {"JInt64 of seven bytes", bytes({1, 2, 3, 4, 5, 6, 7}), [](InputStream& s) { return s.ReadJInt64() == 0; }, 0},
      {"string longer than the data", bytes({0x00, 0x05, 'a', 'b'}),
       [](InputStream& s) { return s.ReadStringUTF8().empty(); }, 2},
      {"huge string count", bytes({0x7F, 0xFF, 'a'}), [](InputStream& s) { return s.ReadStringUTF8().empty(); }, 2},
      {"list count past the end", bytes({0x7F, 0xFF, 0, 1}), [](InputStream& s) { return s.ReadArray1Int16().empty(); },
       2},
      {"JInt32 list of too few bytes", bytes({0x00, 0x02, 0, 0, 0, 1, 0, 0}),
       [](InputStream& s) { return s.ReadArray1Int32().empty(); }, 2},
      {"table with a truncated row", bytes({0x00, 0x02, 0x00, 0x01, 0x00, 0x05, 0x00, 0x03, 0x00}),
       [](InputStream& s) { return s.ReadArray2Int16().empty(); }, 8},
      {"table row count past the end", bytes({0x7F, 0xFF, 0x00, 0x00}),
       [](InputStream& s) { return s.ReadArray2Int32().empty(); }, 2},
      {"raw array longer than the data", bytes({1, 2}),
       [](InputStream& s) {
         // Filled with 9 beforehand, so that zeros afterwards prove the failed read cleared the
         // buffer instead of leaving it alone.
         std::vector<uint8_t> out(3, 9);
         s.ReadUInt8Array(out);
         return out == std::vector<uint8_t>(3, 0);
       },
       0},
      {"skip past the end", bytes({1, 2}),
       [](InputStream& s) {
         // There is no value to check, hence the plain true. Unlike a read that does not fit, a
         // skip that is too long moves to the end, so the position becomes 2.
         s.Skip(3);
         return true;
       },
       2},
      {"negative skip", bytes({1, 2}),
       [](InputStream& s) {
         // A negative skip does not move backwards: it fails the stream and leaves the position
         // where it was.
         s.Skip(-1);
         return true;
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InputStream in(c.data);
    EXPECT_TRUE(c.readIsNeutral(in));
    EXPECT_TRUE(in.failed());
    EXPECT_EQ(in.position(), c.positionAfter);
    // Once failed, reads yield neutral values even where bytes are left.
    const uint32_t position = in.position();
    // In "JInt16 of one byte" the byte 0x12 is still unread at this point, yet the result is 0.
    EXPECT_EQ(in.ReadUInt8(), 0);
    EXPECT_EQ(in.position(), position);
  }
}

TEST(InputStream, SkipAndResetMoveThePosition) {
  InputStream in(bytes({1, 2, 3, 4}));
  in.Skip(3);
  EXPECT_EQ(in.position(), 3u);
  EXPECT_EQ(in.remaining(), 1u);
  EXPECT_EQ(in.ReadUInt8(), 4);
  EXPECT_EQ(in.ReadUInt8(), 0);
  EXPECT_TRUE(in.failed());
  // A reset clears the failure as well as the position; without the first, the read below would
  // give 0 instead of 1.
  in.reset();
  EXPECT_FALSE(in.failed());
  EXPECT_EQ(in.position(), 0u);
  EXPECT_EQ(in.ReadUInt8(), 1);
}

// The check compares count times bytes per item with what is left: 2 items of 4 fill the 8 bytes
// exactly and pass, INT32_MAX items of 1 do not. Zero and negative counts pass, as a loop over
// them does nothing.
TEST(InputStream, CheckCountGuardsLoopsAndAllocations) {
  InputStream in(bytes({0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(in.checkCount(0, 100));
  EXPECT_TRUE(in.checkCount(-5, 100));
  EXPECT_TRUE(in.checkCount(2, 4));
  EXPECT_FALSE(in.failed());
  EXPECT_FALSE(in.checkCount(INT32_MAX, 1));
  EXPECT_TRUE(in.failed());
  // One byte would fit, but the refusal above has already failed the stream.
  EXPECT_FALSE(in.checkCount(1, 1));  // sticky
}

// The first root does not exist, so the files are found only if the search goes on to the second.
TEST(InputStream, OpensFilesThroughTheSearchPaths) {
  testing_support::TempDir dir;
  dir.write("Scene/questvar.bin", bytes({0x00, 0x01}));
  dir.write("empty.bin", std::vector<uint8_t>{});
  engine::Assets::shared().setSearchPaths({dir.str() + "/missing-root", dir.str()});

  InputStream found("Scene/questvar.bin");
  EXPECT_TRUE(found.valid());
  EXPECT_FALSE(found.invalid());
  EXPECT_EQ(found.size(), 2u);
  EXPECT_EQ(found.ReadJInt16(), 1);

  // An empty file and a missing one both have size 0; valid() is what tells them apart.
  InputStream empty("empty.bin");
  EXPECT_TRUE(empty.valid());
  EXPECT_EQ(empty.size(), 0u);

  InputStream missing("gamedata.bin");
  EXPECT_TRUE(missing.invalid());
  EXPECT_FALSE(missing.valid());
  EXPECT_EQ(missing.size(), 0u);
  EXPECT_EQ(missing.ReadJInt32(), 0);
  EXPECT_EQ(missing.ReadStringUTF8(), "");
  // The search paths belong to a shared object, so they are put back here to keep them out of
  // later tests.
  engine::Assets::shared().reset();
}

// The writer and the reader agree on every encoding.
TEST(InputStream, ReadsWhatOutputStreamWrites) {
  // The bytes carry no type marks, so the reads below must follow the same order as these writes.
  // A single mismatch would shift everything after it.
  content::OutputStream out;
  out.WriteInt8(-7);
  out.WriteUInt8(200);
  out.WriteBool(true);
  out.WriteBool(false);
  out.WriteJInt16(-12345);
  out.WriteJUInt16(54321);
  out.WriteJInt32(-123456789);
  out.WriteJUInt32(4000000000u);
  out.WriteJInt64(-1234567890123456789ll);
  out.WriteInt16(-300);
  out.WriteInt32(70000);
  out.WriteInt64(-5);
  // In UTF-8 this text has 10 characters but 13 bytes, so a count of characters would cut it
  // short.
  out.WriteStringUTF8("Rückwerk 木");
  // Raw arrays are written without a count, so the reading side has to know that there are two
  // elements.
  out.WriteInt8Array({-1, 2});
  out.WriteUInt8Array({250, 3});
  out.WriteArray1Int16({1, -2, 3});
  out.WriteArray1Int32({-100000, 100000});
  out.WriteArray2Int16({{1}, {}, {-1, -2}});
  out.WriteArray2Int32({{INT32_MIN, INT32_MAX}});

  InputStream in(out.take());
  EXPECT_EQ(in.ReadInt8(), -7);
  EXPECT_EQ(in.ReadUInt8(), 200);
  EXPECT_TRUE(in.ReadBool());
  EXPECT_FALSE(in.ReadBool());
  EXPECT_EQ(in.ReadJInt16(), -12345);
  EXPECT_EQ(in.ReadJUInt16(), 54321);
  EXPECT_EQ(in.ReadJInt32(), -123456789);
  EXPECT_EQ(in.ReadJUInt32(), 4000000000u);
  EXPECT_EQ(in.ReadJInt64(), -1234567890123456789ll);
  EXPECT_EQ(in.ReadInt16(), -300);
  EXPECT_EQ(in.ReadInt32(), 70000);
  EXPECT_EQ(in.ReadInt64(), -5);
  EXPECT_EQ(in.ReadStringUTF8(), "Rückwerk 木");
  std::vector<int8_t> signedBytes(2);
  in.ReadInt8Array(signedBytes);
  EXPECT_EQ(signedBytes, (std::vector<int8_t>{-1, 2}));
  std::vector<uint8_t> unsignedBytes(2);
  in.ReadUInt8Array(unsignedBytes);
  EXPECT_EQ(unsignedBytes, (std::vector<uint8_t>{250, 3}));
  EXPECT_EQ(in.ReadArray1Int16(), (std::vector<int16_t>{1, -2, 3}));
  EXPECT_EQ(in.ReadArray1Int32(), (std::vector<int32_t>{-100000, 100000}));
  EXPECT_EQ(in.ReadArray2Int16(), (std::vector<std::vector<int16_t>>{{1}, {}, {-1, -2}}));
  EXPECT_EQ(in.ReadArray2Int32(), (std::vector<std::vector<int32_t>>{{INT32_MIN, INT32_MAX}}));
  // Nothing left over means that no write produced more bytes than its read takes.
  EXPECT_EQ(in.remaining(), 0u);
  EXPECT_FALSE(in.failed());
}

}  // namespace
