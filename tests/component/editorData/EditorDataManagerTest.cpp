/*
 * Writes game data and system variates as bytes, loads them into the manager and checks what its
 * lookups return. Usually the content writers produce the bytes, put() stores them in the test's
 * folder, and a load by relative path fills the tables that are then read by type, record and
 * field, or by variate index. Two tests spell the bytes out by hand, so that reader and writer
 * cannot agree on a wrong layout. A load replaces what was there before, and a failed load leaves
 * the tables empty, so later lookups give their neutral answers.
 */
#include "component/editorData/EditorDataManager.h"

#include <gtest/gtest.h>

#include "component/editorData/InputStream.h"
#include "engine/core/Log.h"
#include "tests/component/editorData/EditorDataFixture.h"
#include "tools/content/formats/GameDataWriter.h"
#include "tools/content/formats/QuestVarWriter.h"

namespace {

using content::GameDataSource;
using kx::EditorDataManager;
using testing_support::bytes;
using Value = GameDataSource::Value;

// Type 0 has one field of every kind; type 1 has no records; type 2 holds links.
GameDataSource sampleData() {
  GameDataSource data;
  // The number beside each field name is its kind: 0 is text, 1 a 32-bit integer, 2 and 3 are
  // pairs, and 4 to 6 are integers. The values include 32767 and -32768, the ends of a signed
  // 16-bit number, and 2000000, which needs more than 16 bits.
  GameDataSource::Type all{"all", {{"s", 0}, {"i32", 1}, {"p2", 2}, {"p3", 3}, {"i4", 4}, {"i5", 5}, {"i6", 6}}, {}};
  all.records.push_back({{},
                         {Value::string("Knight"), Value::integer(-100), Value::pair(1, 30), Value::pair(-2, 7),
                          Value::integer(-100), Value::integer(5), Value::integer(32767)}});
  // "Knight" and the pair (1, 30) repeat the first record on purpose: the sharing test needs equal
  // values in two records.
  all.records.push_back({{},
                         {Value::string("Knight"), Value::integer(2000000), Value::pair(1, 30), Value::pair(0, 0),
                          Value::integer(6), Value::integer(-32768), Value::integer(0)}});
  data.types.push_back(all);
  data.types.push_back({"none", {{"x", 1}}, {}});
  GameDataSource::Type linked{"linked", {{"n", 4}}, {}};
  // A link is a type, an index and two values, and it comes before the record's field values. The
  // second record has no links, to tell "none" from "out of range".
  linked.records.push_back({{{4, 2, 10, -20}, {9, 0, 1, 2}}, {Value::integer(1)}});
  linked.records.push_back({{}, {Value::integer(2)}});
  data.types.push_back(linked);
  return data;
}

class EditorDataManagerTest : public ManagerTest<EditorDataManager> {
 protected:
  void loadSample() { manager().initGameDataWithFile(put("gamedata.bin", content::writeGameData(sampleData()))); }
};

TEST_F(EditorDataManagerTest, ReadsEveryKindThroughItsLookup) {
  loadSample();
  const EditorDataManager& data = manager();
  EXPECT_EQ(data.getGameDataTypeCount(), 3);
  EXPECT_EQ(data.getGameDataType(0)->name, "all");
  EXPECT_EQ(data.getString(0, 0, 0), "Knight");
  EXPECT_EQ(data.getValue<int>(0, 0, 1), -100);
  EXPECT_EQ(data.getValue<int>(0, 1, 1), 2000000);
  EXPECT_EQ(data.getVector<int>(0, 0, 2), (std::vector<int>{1, 30}));
  EXPECT_EQ(data.getVector<int>(0, 0, 3), (std::vector<int>{-2, 7}));
  EXPECT_EQ(data.getValue<int>(0, 0, 4), -100);
  EXPECT_EQ(data.getValue<int>(0, 0, 5), 5);
  EXPECT_EQ(data.getValue<int>(0, 0, 6), 32767);
  EXPECT_EQ(data.getValue<int>(0, 1, 5), -32768);
  // The integer is converted to the type the caller names; it is not reinterpreted bit by bit.
  EXPECT_EQ(data.getValue<float>(0, 0, 5), 5.0f);

  int number = 0, small = 0;
  std::string text;
  // After type and record come pairs of a field number and the address for its value, so several
  // fields of one record are read in one call.
  data.get(0, 0, 0, &text, 1, &number, 6, &small);
  EXPECT_EQ(text, "Knight");
  EXPECT_EQ(number, -100);
  EXPECT_EQ(small, 32767);

  // getData returns an untyped pointer, and the caller must cast by the field's kind: text to
  // std::string, a pair to std::vector<int>, and an integer to int32_t.
  EXPECT_EQ(*static_cast<const std::string*>(data.getData(0, 0, 0)), "Knight");
  EXPECT_EQ(*static_cast<const int32_t*>(data.getData(0, 1, 1)), 2000000);
  EXPECT_EQ(*static_cast<const std::vector<int>*>(data.getData(0, 0, 3)), (std::vector<int>{-2, 7}));

  EXPECT_EQ(data.getDataCountByType(0), 2);
  EXPECT_EQ(data.getElementCountByType(0), 7);
  EXPECT_EQ(data.getDataCountByType(1), 0);
  // The type declares one field but has no records, and the count is still 0. Callers cannot use
  // it to learn how many fields an empty type has.
  EXPECT_EQ(data.getElementCountByType(1), 0);

  EXPECT_EQ(data.getLinkDataCount(2, 0), 2);
  EXPECT_EQ(data.getLinkDataCount(2, 1), 0);
  EXPECT_EQ(data.getLinkDataType(2, 0, 0), 4);
  EXPECT_EQ(data.getLinkDataIndex(2, 0, 0), 2);
  EXPECT_EQ(data.getLinkDataValue1(2, 0, 0), 10);
  EXPECT_EQ(data.getLinkDataValue2(2, 0, 0), -20);
  EXPECT_EQ(data.getLinkDataType(2, 0, 1), 9);
  EXPECT_EQ(data.getLinkDataValue2(2, 0, 1), 2);
}

TEST_F(EditorDataManagerTest, EqualTextsAndPairsShareOneObjectAndEveryAddressIsStable) {
  loadSample();
  const EditorDataManager& data = manager();
  // The same text in two records, the same pair in two records.
  EXPECT_EQ(data.getData(0, 0, 0), data.getData(0, 1, 0));
  // Addresses are compared, not contents: equal texts and equal pairs have to be one stored
  // object, whichever record asks.
  EXPECT_EQ(data.getData(0, 0, 2), data.getData(0, 1, 2));
  EXPECT_EQ(&data.getString(0, 0, 0), &data.getString(0, 1, 0));
  EXPECT_EQ(&data.getVector<int>(0, 0, 2), &data.getVector<int>(0, 1, 2));
  // Kinds 2 and 3 read alike: (0, 0) and (1, 30) are different objects.
  EXPECT_NE(data.getData(0, 1, 3), data.getData(0, 1, 2));
  // An integer lives in its record: -100 written as JInt32 and as JInt16 reads the same from two places.
  const auto* asInt32 = static_cast<const int32_t*>(data.getData(0, 0, 1));
  const auto* asInt16 = static_cast<const int32_t*>(data.getData(0, 0, 4));
  EXPECT_EQ(*asInt32, -100);
  EXPECT_EQ(*asInt16, -100);
  // Integers are not shared like texts and pairs; two records have two places.
  EXPECT_NE(data.getData(0, 0, 5), data.getData(0, 1, 5));
  // Asking again gives the same addresses.
  EXPECT_EQ(data.getData(0, 0, 1), asInt32);
  // getData and getVector must lead to the same object, so a pointer from one can stand in for a
  // reference from the other.
  EXPECT_EQ(data.getData(0, 1, 3), &data.getVector<int>(0, 1, 3));
}

TEST_F(EditorDataManagerTest, TextsAreReadFromTheLoadedBytesUntilTheNextLoad) {
  {
    // The block ends the stream's life before anything is looked up. The lookups after it work
    // only because the manager took over the bytes and does not point into the stream.
    kx::InputStream in(content::writeGameData(sampleData()));
    manager().initGameDataWithStream(in, "gamedata.bin");
    EXPECT_EQ(in.size(), 0u);  // the tables took the stream's bytes
  }
  // The reference is used only before the next load; after that the test asks the manager again,
  // because the texts then belong to other bytes.
  const std::string& first = manager().getString(0, 1, 0);
  EXPECT_EQ(first, "Knight");
  EXPECT_EQ(manager().getVector<int>(0, 1, 2), (std::vector<int>{1, 30}));

  // The next load's texts and pairs come from its own bytes, whatever the first load made.
  GameDataSource other = sampleData();
  other.types[0].records[0].values[0] = Value::string("Archer");
  // Both records had the pair (1, 30) and shared it. Now only record 1 changes, so a pair left
  // over from the first load would show up here, while record 0 must still read (1, 30).
  other.types[0].records[1].values[2] = Value::pair(-1, 2);
  manager().initGameDataWithFile(put("gamedata.bin", content::writeGameData(other)));
  EXPECT_EQ(manager().getString(0, 0, 0), "Archer");
  EXPECT_EQ(manager().getString(0, 1, 0), "Knight");
  EXPECT_EQ(manager().getVector<int>(0, 1, 2), (std::vector<int>{-1, 2}));
  EXPECT_EQ(manager().getVector<int>(0, 0, 2), (std::vector<int>{1, 30}));

  engine::LogCapture log;
  // The two bytes announce one type and then end. The load fails, and the earlier tables must be
  // gone: the text is empty and the pointer null, not "Archer" from before.
  manager().initGameDataWithFile(put("gamedata.bin", bytes({0x00, 0x01})));
  EXPECT_EQ(manager().getString(0, 0, 0), "");
  EXPECT_EQ(manager().getData(0, 1, 0), nullptr);
}

TEST_F(EditorDataManagerTest, EveryLookupHasANeutralAnswerOutOfRangeOrOfAnotherKind) {
  loadSample();
  const EditorDataManager& data = manager();
  struct Triple {
    int type, record, field;
  };
  // Out of range in each coordinate, both ways.
  for (Triple t : {Triple{-1, 0, 0}, {3, 0, 0}, {0, -1, 0}, {0, 2, 0}, {0, 0, -1}, {0, 0, 7}, {1, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << t.type << "," << t.record << "," << t.field);
    EXPECT_EQ(data.getValue<int>(t.type, t.record, t.field), 0);
    EXPECT_TRUE(data.getVector<int>(t.type, t.record, t.field).empty());
    EXPECT_EQ(data.getString(t.type, t.record, t.field), "");
    EXPECT_EQ(data.getData(t.type, t.record, t.field), nullptr);
  }
  // Another kind.
  EXPECT_EQ(data.getValue<int>(0, 0, 0), 0);
  EXPECT_EQ(data.getValue<int>(0, 0, 2), 0);
  EXPECT_EQ(data.getString(0, 0, 1), "");
  EXPECT_TRUE(data.getVector<int>(0, 0, 1).empty());
  // The variables start with other values to prove that get() writes the neutral answer into them.
  // A caller's earlier value does not survive a failed lookup.
  int number = 7;
  std::string text = "x";
  data.get(0, 0, 2, &number, 1, &text);
  EXPECT_EQ(number, 0);
  EXPECT_EQ(text, "");

  for (int type : {-1, 3}) {
    EXPECT_EQ(data.getDataCountByType(type), 0);
    EXPECT_EQ(data.getElementCountByType(type), 0);
    EXPECT_EQ(data.getGameDataType(type), nullptr);
  }
  struct Link {
    int type, record, link;
  };
  // Type 2 record 0 has links 0 and 1, so link 2 is just past the end; {2, 1, 0} names a valid
  // record without links. Links answer -1 where the field lookups answer 0.
  for (Link l : {Link{-1, 0, 0}, {3, 0, 0}, {2, -1, 0}, {2, 2, 0}, {2, 0, -1}, {2, 0, 2}, {2, 1, 0}, {1, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << l.type << "," << l.record << "," << l.link);
    EXPECT_EQ(data.getLinkDataType(l.type, l.record, l.link), -1);
    EXPECT_EQ(data.getLinkDataIndex(l.type, l.record, l.link), -1);
    EXPECT_EQ(data.getLinkDataValue1(l.type, l.record, l.link), -1);
    EXPECT_EQ(data.getLinkDataValue2(l.type, l.record, l.link), -1);
  }
  // A bad record or type gives -1, while a valid record without links gives 0, so the count tells
  // the two apart.
  EXPECT_EQ(data.getLinkDataCount(2, 2), -1);
  EXPECT_EQ(data.getLinkDataCount(-1, 0), -1);
}

TEST_F(EditorDataManagerTest, ReadsAFileWrittenByHandFromTheLayout) {
  const std::vector<uint8_t> file = bytes({
      0x00, 0x02,                                                  // two types
      0x00, 0x01, 'A',  0x00, 0x02,                                // "A", two fields
      0x00, 0x04, 0x12, 0x34,                                      //   kind 4, ignored number
      0x00, 0x00, 0x00, 0x00,                                      //   kind 0, ignored number
      0x00, 0x00, 0x00, 0x01,                                      // "", one field
      0x00, 0x03, 0x00, 0x00,                                      //   kind 3
      0x7F, 0xFF,                                                  // ignored number
      0x00, 0x01,                                                  // type A: one record
      0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x05, 0xFF, 0xFF,  // one link (1, 0, 5, -1)
      0x00, 0x02,                                                  // value count
      0xFF, 0x9C,                                                  // kind 4: -100
      0x00, 0x02, 'h',  'i',                                       // kind 0: "hi"
      0x00, 0x01,                                                  // type "": one record
      0x00, 0x00, 0x00, 0x01,                                      // no links, value count 1
      0x00, 0x03, 0xFF, 0xFE,                                      // pair (3, -2)
  });
  // Numbers are stored high byte first and are signed: 0xFF9C is 65436, and minus 65536 that is
  // -100. The descriptions of both types come first, and the records follow in the same order.
  manager().initGameDataWithFile(put("gamedata.bin", file));
  const EditorDataManager& data = manager();
  EXPECT_EQ(data.getValue<int>(0, 0, 0), -100);
  EXPECT_EQ(data.getString(0, 0, 1), "hi");
  EXPECT_EQ(data.getVector<int>(1, 0, 0), (std::vector<int>{3, -2}));
  EXPECT_EQ(data.getLinkDataType(0, 0, 0), 1);
  EXPECT_EQ(data.getLinkDataValue1(0, 0, 0), 5);
  EXPECT_EQ(data.getLinkDataValue2(0, 0, 0), -1);
  // The writer gives the same bytes from the same parts.
  GameDataSource same;
  // The ignored numbers must be given here too, 0x7FFF after the descriptions and 0x1234 in the
  // first field, or the bytes would differ. The field names do not matter, as the file holds only
  // the types' names.
  same.reserved = 0x7FFF;
  same.types.push_back(
      {"A", {{"a", 4, 0x1234}, {"b", 0}}, {{{{1, 0, 5, -1}}, {Value::integer(-100), Value::string("hi")}}}});
  same.types.push_back({"", {{"c", 3}}, {{{}, {Value::pair(3, -2)}}}});
  EXPECT_EQ(content::writeGameData(same), file);
}

TEST_F(EditorDataManagerTest, MoreThan65536DistinctValuesKeepTheirOwnIds) {
  // Values past the 16-bit range are kept whole: value 65536 must not come back as value 0.
  GameDataSource data;
  GameDataSource::Type type{"many", {{"n", 1}}, {}};
  // 32767 is the largest signed 16-bit number. Two types would give 65534 distinct values, just
  // short of 65536, so three are used: 98301 in all.
  constexpr int kRecords = 32767;
  for (int r = 0; r < kRecords; ++r) type.records.push_back({{}, {Value::integer(r * 3)}});
  data.types.assign(3, type);
  // The ranges do not overlap: the first type ends at 98298, the second starts at 100000 and the
  // third at 200000. No value repeats, so none can be merged with another.
  for (int r = 0; r < kRecords; ++r) data.types[1].records[size_t(r)].values[0] = Value::integer(100000 + r);
  for (int r = 0; r < kRecords; ++r) data.types[2].records[size_t(r)].values[0] = Value::integer(200000 + r);
  manager().initGameDataWithFile(put("gamedata.bin", content::writeGameData(data)));
  EXPECT_EQ(manager().getValue<int>(0, 100, 0), 300);
  // Counted from 0 across the types in order, this is value 65536 (2 x 32767 + 2). An id cut to 16
  // bits would become 0 and return the very first value, 0.
  EXPECT_EQ(manager().getValue<int>(2, 2, 0), 200002);
  EXPECT_EQ(manager().getValue<int>(2, kRecords - 1, 0), 200000 + kRecords - 1);
}

TEST_F(EditorDataManagerTest, MissingEmptyTruncatedAndMalformedFilesLeaveTheTablesEmpty) {
  const engine::Bytes good = content::writeGameData(sampleData());
  std::vector<std::pair<std::string, engine::Bytes>> cases = {{"empty", {}}};
  // Every proper prefix of a good file is a truncated file.
  for (size_t size = 1; size < good.size(); ++size) {
    cases.push_back(
        {"first " + std::to_string(size) + " bytes", engine::Bytes(good.begin(), good.begin() + long(size))});
  }
  // A field kind outside 0..6 has no width.
  engine::Bytes badKind = good;
  // The sum is 14, the low byte of the second field's kind, since the high byte comes first. It
  // held 1; 7 is the first number past the known kinds.
  badKind[2 + 2 + 3 + 2 + 4 + 1] = 7;  // count, name "all", field count, first field, second field's kind
  cases.push_back({"kind 7", badKind});

  for (const auto& [what, file] : cases) {
    SCOPED_TRACE(what);
    // A fresh manager for each case, so the empty tables come from this load alone and not from
    // what an earlier case left.
    EditorDataManager::resetInstance();
    engine::LogCapture log;
    manager().initGameDataWithFile(put("gamedata.bin", file));
    EXPECT_TRUE(log.contains("LoadFile :gamedata.bin Failed!"));
    EXPECT_EQ(manager().getGameDataTypeCount(), 0);
    EXPECT_EQ(manager().getDataCountByType(0), 0);
    EXPECT_EQ(manager().getString(0, 0, 0), "");
  }

  engine::LogCapture log;
  manager().initGameDataWithFile("nothing/gamedata.bin");
  EXPECT_TRUE(log.contains("LoadFile :nothing/gamedata.bin Failed!"));
  // Besides the general failure message, a bad kind is reported with its type and field. The index
  // 1 confirms that the altered byte is the second field's.
  manager().initGameDataWithFile(put("gamedata.bin", badKind));
  EXPECT_TRUE(log.contains("type 0 field 1 has kind 7, not 0..6")) << testing::PrintToString(log.lines());
}

TEST_F(EditorDataManagerTest, AWrongValueCountIsReadByTheFieldsAndWarnedOncePerType) {
  GameDataSource data = sampleData();
  // The count in a record is only compared with the fields, not used for reading. If 3 were
  // believed, the reader would stop after three of seven values and take the rest for the next
  // record.
  data.types[0].records[0].valueCount = 3;
  data.types[0].records[1].valueCount = 9;
  engine::Bytes file = content::writeGameData(data);
  // The extra bytes add no warning either, as the check for exactly one line shows.
  file.insert(file.end(), {0xDE, 0xAD});  // bytes after a complete file are ignored
  engine::LogCapture log;
  manager().initGameDataWithFile(put("gamedata.bin", file));
  // A value in the next record and the links of a later type are right only if the reader stayed
  // in step past both wrong counts.
  EXPECT_EQ(manager().getValue<int>(0, 1, 1), 2000000);
  EXPECT_EQ(manager().getLinkDataCount(2, 0), 2);
  // Both records have a wrong count but one line is logged, naming the first. A type with many
  // such records does not flood the log.
  ASSERT_EQ(log.lines().size(), 1u) << testing::PrintToString(log.lines());
  EXPECT_NE(log.lines()[0].find("type 0 record 0 says 3 values for 7 fields"), std::string::npos);
}

// --- system variates ---

class SystemVariateTest : public ManagerTest<EditorDataManager> {
 protected:
  // Each entry is a variate index followed by its kind. The number of entries, not the highest
  // index, sets the size of the table.
  void load(const content::QuestVarSource& source) {
    manager().initSystemVariatesAndQuestVarWithFile(put("Scene/questvar.bin", content::writeQuestVar(source)));
  }
};

TEST_F(SystemVariateTest, ValuesStartAtZeroAndWrapAt16Bits) {
  load({{{0, 0}, {1, 1}, {2, 2}, {3, 5}}});
  EditorDataManager& v = manager();
  ASSERT_EQ(v.getSystemVariateCount(), 4);
  EXPECT_EQ(v.getSystemVariateValue(3), 0);
  v.setSystemVariateValue(0, 32767);
  // 32767 + 1 wraps to -32768, as the value is kept in 16 bits. In the same way 65537 is stored as
  // 1, since 65537 - 65536 = 1.
  v.changeSystemVariateValue(0, 1);
  EXPECT_EQ(v.getSystemVariateValue(0), -32768);
  v.setSystemVariateValue(1, 65537);
  EXPECT_EQ(v.getSystemVariateValue(1), 1);
  v.changeSystemVariateValue(1, -3);
  EXPECT_EQ(v.getSystemVariateValue(1), -2);
  // The low 16 bits of INT32_MIN are zero, so the value stays -2. The full sum does not fit in 32
  // signed bits, so the addition must not be done as a plain int.
  v.changeSystemVariateValue(1, INT32_MIN);
  EXPECT_EQ(v.getSystemVariateValue(1), -2);

  // Index 4 is the first one past the table. Writes there are dropped and reads give -1, which a
  // variate can also hold, so a caller who needs certainty has to compare the index with the
  // count.
  for (int outside : {-1, 4}) {
    v.setSystemVariateValue(outside, 9);
    v.changeSystemVariateValue(outside, 9);
    EXPECT_EQ(v.getSystemVariateValue(outside), -1);
  }
}

TEST_F(SystemVariateTest, AStageResetClearsOnlyLocalKindsAndClearAllClearsEverything) {
  load({{{3, 2}, {0, 1}, {2, 7}, {1, 0}}});  // entries in any order
  EditorDataManager& v = manager();
  // Every variate gets its own nonzero value, so the checks show both which ones were cleared and
  // that the others kept theirs, not a neighbour's. Kinds 0 and 1 outlast the stage reset; 2 and 7
  // do not.
  for (int i = 0; i < 4; ++i) v.setSystemVariateValue(i, 10 + i);
  v.resetLocalLSystemVariates();
  EXPECT_EQ(v.getSystemVariateValue(0), 10);  // kind 1
  EXPECT_EQ(v.getSystemVariateValue(1), 11);  // kind 0
  EXPECT_EQ(v.getSystemVariateValue(2), 0);   // kind 7
  EXPECT_EQ(v.getSystemVariateValue(3), 0);   // kind 2
  v.clearAllSystemVariates();
  EXPECT_EQ(v.getSystemVariateValue(0), 0);
  EXPECT_EQ(v.getSystemVariateValue(1), 0);
}

TEST_F(SystemVariateTest, IndexBytesAreUnsignedAndIndicesOutsideTheTableAreIgnored) {
  // 200 variates: entry bytes 0x96 (150) and 0xC7 (199) reach variates a signed byte could not;
  // 0xC8 (200) is past the end and changes nothing.
  content::QuestVarSource source;
  // The 200 entries make 200 variates. Most of them name variate 0 again, which is allowed, and a
  // variate that no entry names keeps kind 0.
  for (int i = 0; i < 200; ++i) source.entries.push_back({0, 0});
  source.entries[0] = {150, 3};
  source.entries[1] = {199, 2};
  source.entries[2] = {200, 4};
  load(source);
  EditorDataManager& v = manager();
  EXPECT_EQ(v.getSystemVariateKind(150), 3);
  EXPECT_EQ(v.getSystemVariateKind(199), 2);
  EXPECT_EQ(v.getSystemVariateKind(1), 0);
  // Kind 3 is cleared by the stage reset, so the 0 read afterwards shows that the kind set through
  // byte 0x96 is really in effect for variate 150.
  v.setSystemVariateValue(150, 5);
  v.resetLocalLSystemVariates();
  EXPECT_EQ(v.getSystemVariateValue(150), 0);
}

TEST_F(SystemVariateTest, ReadsBytesWrittenByHandAndFailsWholeOnMissingOrShortFiles) {
  manager().initSystemVariatesAndQuestVarWithFile(
      put("Scene/questvar.bin", bytes({0x00, 0x02, 0x01, 0x02, 0x05, 0x01})));
  EXPECT_EQ(manager().getSystemVariateCount(), 2);
  EXPECT_EQ(manager().getSystemVariateKind(1), 2);
  EXPECT_EQ(manager().getSystemVariateKind(0), 0);

  // In turn: nothing at all, half a count, a last entry without its kind, and a count of 32767
  // with a single entry behind it. The manager is not reset in between, so the first case also
  // shows that a failed load removes the two variates loaded above.
  for (const engine::Bytes& file :
       {bytes({}), bytes({0x00}), bytes({0x00, 0x02, 0x01, 0x02, 0x05}), bytes({0x7F, 0xFF, 0x00, 0x01})}) {
    SCOPED_TRACE(testing::PrintToString(file));
    engine::LogCapture log;
    manager().initSystemVariatesAndQuestVarWithFile(put("Scene/questvar.bin", file));
    EXPECT_TRUE(log.contains("LoadFile :Scene/questvar.bin Failed!"));
    EXPECT_EQ(manager().getSystemVariateCount(), 0);
    EXPECT_EQ(manager().getSystemVariateValue(0), -1);
  }
  engine::LogCapture log;
  manager().initSystemVariatesAndQuestVarWithFile("Scene/none.bin");
  EXPECT_TRUE(log.contains("LoadFile :Scene/none.bin Failed!"));
}

}  // namespace
