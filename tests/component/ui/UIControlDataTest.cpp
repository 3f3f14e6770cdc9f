// The behaviour half of the UI data: "UI/uicontrol.bin" read from bytes written by hand, the pools and
// their find indexes, the typed field reads, and the files the loader refuses whole.
#include <gtest/gtest.h>

#include <functional>

#include "component/ui/UIManager.h"
#include "engine/core/Log.h"
#include "tests/component/editorData/EditorDataFixture.h"
#include "tests/support/HandBytes.h"
#include "tools/content/formats/UIControlWriter.h"

namespace {

using kx::UIManager;
using kx::UISourceControlData;
using testing_support::HandBytes;

// Type 0 "button": Int16, Int32, Text, UInt32, Fixed100, Int16B. Type 1 "odd": Int32, code 9 (reads
// nothing), Text. Group "menu": "bt1" and "bt2" share values; "gone" has a negative type; "odd1" skips
// its code-9 field. Group "quiet" has no controls.
HandBytes controlFile() {
  HandBytes b;
  b.i16(2);
  b.str("button").i16(6).i16s({3, 2, 1, 4, 5, 6});
  b.str("odd").i16(3).i16s({2, 9, 1});
  b.i16(2);
  b.str("menu").i16(4);
  b.str("bt1").i16(0).i16(6).i16(-2).i32(-2).str("Start").i32(0xFF102030).i32(150).i16(7);
  b.str("bt2").i16(0).i16(4).i16(7).i32(70000).str("Start").i32(0xFF102030);
  b.str("gone").i16(-1);
  b.str("odd1").i16(1).i16(3).i32(5).str("tail");
  b.str("quiet").i16(0);
  return b;
}

class UIControlDataTest : public ManagerTest<UIManager> {
 protected:
  UIManager& load(const std::vector<uint8_t>& bytes) {
    put("UI/uicontrol.bin", bytes);
    manager().initUIControlDataWithFile("UI/uicontrol.bin");
    return manager();
  }
  const UISourceControlData& record(const std::string& form, const std::string& control) {
    const UISourceControlData* found = manager().getControlRecord(form, control);
    EXPECT_NE(found, nullptr) << form << "/" << control;
    static const UISourceControlData none;
    return found ? *found : none;
  }
};

TEST_F(UIControlDataTest, RecordsHoldFindIndexesCountedPerPoolInOrderOfFirstAppearance) {
  const UIManager& ui = load(controlFile().bytes);
  ASSERT_EQ(ui.getControlTypeCount(), 2);
  EXPECT_EQ(ui.getControlType(1)->name, "odd");
  EXPECT_EQ(ui.getControlType(1)->elements, (std::vector<int>{2, 9, 1}));

  // Ints: -2 (Int16) and -2 (Int32) share index 0, then 7, 70000, 5. Strings: "Start" 0, "tail" 1.
  EXPECT_EQ(record("menu", "bt1").findIndexes, (std::vector<int>{0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(record("menu", "bt2").findIndexes, (std::vector<int>{1, 2, 0, 0}));
  EXPECT_EQ(record("menu", "odd1").findIndexes, (std::vector<int>{3, 1}));
  EXPECT_EQ(record("menu", "bt1").typeIndex, 0);
  EXPECT_EQ(ui.getControlIntDataByFindIndex(0), -2);
  EXPECT_EQ(ui.getControlIntDataByFindIndex(2), 70000);
  EXPECT_EQ(ui.getControlUIntDataByFindIndex(0), 0xFF102030u);
  EXPECT_FLOAT_EQ(ui.getControlFloatDataByFindIndex(0), 1.5f);
  EXPECT_EQ(ui.getControlStringDataByFindIndex(1), "tail");

  // No record for a negative type; an empty group still has its (empty) map.
  EXPECT_EQ(ui.getControlRecord("menu", "gone"), nullptr);
  ASSERT_NE(ui.getControlRecordMap("quiet"), nullptr);
  EXPECT_TRUE(ui.getControlRecordMap("quiet")->empty());
  EXPECT_EQ(ui.getControlRecordMap("nope"), nullptr);
  EXPECT_EQ(ui.getControlRecordMap("menu")->size(), 3u);
}

TEST_F(UIControlDataTest, TypedFieldReadsFollowTheElementKindsAndAnswerNeutrallyOnAMismatch) {
  const UIManager& ui = load(controlFile().bytes);
  const UISourceControlData& bt1 = record("menu", "bt1");
  const UISourceControlData& odd1 = record("menu", "odd1");
  EXPECT_EQ(ui.fieldInt(bt1, 0), -2);
  EXPECT_EQ(ui.fieldInt(bt1, 1), -2);
  EXPECT_EQ(ui.fieldString(bt1, 2), "Start");
  EXPECT_EQ(ui.fieldUInt(bt1, 3), 0xFF102030u);
  EXPECT_FLOAT_EQ(ui.fieldFloat(bt1, 4), 1.5f);
  EXPECT_EQ(ui.fieldInt(bt1, 5), 7);
  // Field 2 is text: its find index names the unrelated integer -2 in the integer pool, so read as an
  // integer it gives the neutral value.
  EXPECT_EQ(ui.getControlIntDataByFindIndex(bt1.findIndexes[2]), -2);
  EXPECT_EQ(ui.fieldInt(bt1, 2), 0);
  EXPECT_EQ(ui.fieldString(bt1, 0), "");
  EXPECT_EQ(ui.fieldFloat(bt1, 3), 0.0f);
  EXPECT_EQ(ui.fieldUInt(bt1, 6), 0u);
  EXPECT_EQ(ui.fieldInt(bt1, -1), 0);
  // The code-9 field added nothing: the text after it is field 1.
  EXPECT_EQ(ui.fieldKind(odd1, 1), kx::UISourceControlType::Text);
  EXPECT_EQ(ui.fieldString(odd1, 1), "tail");
  // Unknown find indexes.
  EXPECT_EQ(ui.getControlIntDataByFindIndex(4), 0);
  EXPECT_EQ(ui.getControlUIntDataByFindIndex(-1), 0u);
  EXPECT_EQ(ui.getControlFloatDataByFindIndex(1), 0.0f);
  EXPECT_EQ(ui.getControlStringDataByFindIndex(2), "");
}

TEST_F(UIControlDataTest, ALaterRecordOfTheSameNameReplacesTheEarlier) {
  content::UIControlSource source;
  source.types = {{"label", {1}}};
  using Field = content::UIControlSource::Field;
  source.groups = {{"menu", {{"tb1", 0, {Field::of("first")}}, {"tb1", 0, {Field::of("second")}}}}};
  const engine::LogCapture log;
  const UIManager& ui = load(content::writeUIControl(source));
  EXPECT_EQ(ui.fieldString(*ui.getControlRecord("menu", "tb1"), 0), "second");
  EXPECT_TRUE(log.contains("named twice")) << testing::PrintToString(log.lines());
}

TEST_F(UIControlDataTest, FilesThatBreakTheCatalogueOrEndEarlyAreRefusedWhole) {
  const HandBytes good = controlFile();
  auto withCatalogue = [](std::function<void(HandBytes&)> group) {
    HandBytes b;
    b.i16(1).str("button").i16(2).i16s({3, 3});
    b.i16(2).str("first").i16(1).str("ok").i16(0).i16(1).i16(4);
    b.str("second").i16(1);
    group(b);
    return b.bytes;
  };
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"type outside the catalogue", withCatalogue([](HandBytes& b) { b.str("x").i16(1).i16(0); }),
       "names control type 1, but the catalogue has 1"},
      {"more fields than elements", withCatalogue([](HandBytes& b) {
         b.str("x").i16(0).i16(3).i16s({1, 2, 3});
       }),
       "has 3 fields, but its type \"button\" lists 2"},
      {"cut in a record", {good.bytes.begin(), good.bytes.end() - 17}, "truncated or malformed"},
      {"negative string length", withCatalogue([](HandBytes& b) { b.i16(-4); }), "truncated or malformed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    load(controlFile().bytes);
    const engine::LogCapture log;
    const UIManager& ui = load(c.bytes);
    EXPECT_TRUE(log.contains("LoadFile :UI/uicontrol.bin Failed!")) << testing::PrintToString(log.lines());
    EXPECT_TRUE(log.contains(c.reason)) << testing::PrintToString(log.lines());
    EXPECT_EQ(ui.getControlTypeCount(), 0);
    EXPECT_TRUE(ui.getControlGroups().empty());
    EXPECT_EQ(ui.getControlIntDataByFindIndex(0), 0);
  }
}

}  // namespace
