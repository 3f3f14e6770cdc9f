// The layout half of the UI data: "UI/uiform.bin" read from bytes written by hand, the block index and
// values, the block trees, the neutral answers, and the all-or-nothing loading.
#include <gtest/gtest.h>

#include "component/editorData/InputStream.h"
#include "component/ui/UIManager.h"
#include "engine/core/Log.h"
#include "tests/component/editorData/EditorDataFixture.h"
#include "tests/support/HandBytes.h"
#include "tools/content/formats/UIFormWriter.h"

namespace {

using kx::BlockTreeData;
using kx::FormDataType;
using kx::UIManager;
using testing_support::HandBytes;

// 22 values (kind 0 unless given), Left/Top/Width/Height at 9..12 and ScaleX/Y at 15/16 as given.
void block(HandBytes& b, std::string_view name, std::string_view father, int kind, std::array<int, 4> rect,
           int scale = 100) {
  b.str(name).str(father);
  b.i16s({kind, 1, 2, 3, 4, 5, 6, 0, 8});
  b.i16s({rect[0], rect[1], rect[2], rect[3]});
  b.i16s({13, 14, scale, scale, 17, 18, 19, 20, 21});
}

// Two animation files, one second name, and two forms. "menu" holds: its own block, "bt2" of kind 3 (25
// values), "bt10", "tb1" below "bt2", "lost" below the form's own block, a second "bt2" (top level,
// other values) and a block without a name; "empty" holds its own block only.
// `extrasAt` receives where "bt2"'s extras start.
HandBytes menuFile(size_t* extrasAt = nullptr) {
  HandBytes b;
  b.i16(2).str("ui_a").str("ui_b");
  b.i16(1).i16(2).i16s({7, 8}).str("second");
  b.i16(2);
  b.i16(7).str("menu");  // the block count comes before the form's name
  block(b, "menu", "", 0, {0, 0, 854, 480});
  block(b, "bt2", "", 3, {10, 20, 30, 40});
  if (extrasAt) *extrasAt = b.size();
  b.i16s({-5, 6, 7});  // Extra0..2
  block(b, "bt10", "", 0, {1, 2, 3, 4}, 50);
  block(b, "tb1", "bt2", 0, {11, 21, 5, 6});
  block(b, "lost", "menu", 0, {0, 0, 1, 1});
  block(b, "bt2", "", 0, {99, 99, 99, 99});
  block(b, "", "", 0, {7, 7, 7, 7});
  b.i16(1).str("empty");
  block(b, "empty", "", 0, {0, 0, 100, 100});
  return b;
}

class UIFormDataTest : public ManagerTest<UIManager> {
 protected:
  UIManager& load(const HandBytes& file) {
    put("UI/uiform.bin", file.bytes);
    manager().initUIDataWithFile("UI/uiform.bin");
    return manager();
  }
  UIManager& load(const content::UIFormSource& source) {
    put("UI/uiform.bin", content::writeUIForm(source));
    manager().initUIDataWithFile("UI/uiform.bin");
    return manager();
  }
};

std::vector<std::string> childNames(const BlockTreeData* node) {
  std::vector<std::string> names;
  for (const BlockTreeData* child : node->children) names.emplace_back(child->name);
  return names;
}

TEST_F(UIFormDataTest, ReadsTablesFormsAndBlockValuesFromHandWrittenBytes) {
  const UIManager& ui = load(menuFile());
  EXPECT_EQ(ui.getAniFileNameByUIAniID(0), "ui_a");
  EXPECT_EQ(ui.getAniFileNameByUIAniID(1), "ui_b");
  EXPECT_EQ(ui.getSecondNameTable(), std::vector<std::string>{"second"});
  ASSERT_EQ(ui.getFormCount(), 2);
  EXPECT_EQ(ui.getFormName(1), "empty");
  EXPECT_EQ(ui.getBlockCount(0), 7);

  // Values by position: a kind-3 block read 25 values, the others 22 and -1 for the extras.
  const struct {
    int block;
    FormDataType type;
    int value;
  } cases[] = {
      {1, FormDataType::BlockKind, 3},      {1, FormDataType::ZOrder, 1},  {1, FormDataType::Hidden, 0},
      {1, FormDataType::Left, 10},          {1, FormDataType::Height, 40}, {1, FormDataType::Value13, 13},
      {1, FormDataType::AltAniFrame, 21},   {1, FormDataType::Extra0, -5}, {1, FormDataType::Extra2, 7},
      {2, FormDataType::ScaleXPercent, 50}, {2, FormDataType::Extra0, -1}, {2, FormDataType::Extra2, -1},
      {6, FormDataType::Left, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "block " << c.block << " value " << int(c.type));
    EXPECT_EQ(ui.getBlockDataByType(0, c.block, c.type), c.value);
  }
  // The second form starts right after the kind-3 block's extras: nothing was misread.
  EXPECT_EQ(ui.getBlockDataByType("empty", "empty", FormDataType::Width), 100);
}

TEST_F(UIFormDataTest, TheIndexKeepsTheFirstBlockOfANameAndSkipsUnnamedBlocks) {
  const UIManager& ui = load(menuFile());
  const kx::UIDataIndex bt2 = ui.getUIDataIndexByName("menu", "bt2");
  EXPECT_EQ(bt2.formIndex, 0);
  EXPECT_EQ(bt2.blockIndex, 1);
  EXPECT_EQ(ui.getBlockDataByType("menu", "bt2", FormDataType::Left), 10);
  EXPECT_EQ(ui.getUIDataIndexByName("menu", "tb1").fatherName, "bt2");
  // The form's own block is indexed like any other.
  EXPECT_EQ(ui.getUIDataIndexByName("menu", "menu").blockIndex, 0);
  for (const auto& [form, name] : std::vector<std::pair<std::string, std::string>>{
           {"menu", ""}, {"menu", "nope"}, {"nope", "bt2"}, {"empty", "bt2"}}) {
    const kx::UIDataIndex missing = ui.getUIDataIndexByName(form, name);
    EXPECT_EQ(missing.formIndex, -1) << form << "/" << name;
    EXPECT_EQ(missing.blockIndex, -1);
    EXPECT_EQ(missing.fatherName, "");
  }
  EXPECT_EQ(ui.getBlockRect("menu", "bt2"), (engine::Rect{10, 20, 30, 40}));
  EXPECT_EQ(ui.getBlockFatherName("menu", "lost"), "menu");
}

TEST_F(UIFormDataTest, TreesHoldTheLastBlockOfANameInByteWiseOrderWithoutTheFormsOwnBlock) {
  const UIManager& ui = load(menuFile());
  const BlockTreeData* root = ui.getFormTreeRoot("menu");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name, "menu");
  // "" < "bt10" < "bt2"; "lost" hangs below block 0, which is no node, so it is nowhere.
  EXPECT_EQ(childNames(root), (std::vector<std::string>{"", "bt10", "bt2"}));
  const BlockTreeData* bt2 = ui.getBlockTreeDataByName("menu", "bt2");
  ASSERT_NE(bt2, nullptr);
  EXPECT_EQ(bt2, root->findChild("bt2"));
  // The second "bt2" owns the node; "tb1" names its father by name, so it hangs below that node.
  EXPECT_EQ(childNames(bt2), std::vector<std::string>{"tb1"});
  EXPECT_EQ(ui.getBlockTreeDataByName("menu", "tb1")->fatherName, "bt2");
  EXPECT_TRUE(ui.getFormTreeRoot("empty")->children.empty());

  // The root is never returned, and blocks out of the tree are not found.
  EXPECT_EQ(ui.getBlockTreeDataByName("menu", "menu"), nullptr);
  EXPECT_EQ(ui.getBlockTreeDataByName("menu", "lost"), nullptr);
  EXPECT_EQ(ui.getBlockTreeDataByName("empty", "empty"), nullptr);
  EXPECT_EQ(ui.getBlockTreeDataByName("nope", "bt2"), nullptr);
  // ... although their values stay reachable by name.
  EXPECT_EQ(ui.getBlockDataByType("menu", "lost", FormDataType::Width), 1);
}

TEST_F(UIFormDataTest, UnknownBlocksAndValuesAnswerNeutrally) {
  const UIManager& ui = load(menuFile());
  for (int type = 0; type < kx::kFormDataTypeCount; ++type) {
    EXPECT_EQ(ui.getBlockDataByType("menu", "nope", FormDataType(type)), 0) << type;
  }
  EXPECT_EQ(ui.getBlockDataByType(0, 7, FormDataType::Left), 0);
  EXPECT_EQ(ui.getBlockDataByType(-1, 0, FormDataType::Left), 0);
  EXPECT_EQ(ui.getBlockDataByType(2, 0, FormDataType::Left), 0);
  EXPECT_EQ(ui.getBlockDataByType(0, -1, FormDataType::Left), 0);
  EXPECT_EQ(ui.getBlockDataByType(0, 1, FormDataType(25)), 0);
  EXPECT_EQ(ui.getBlockDataByType(0, 1, FormDataType(-1)), 0);
  EXPECT_EQ(ui.getBlockRect("menu", "nope"), engine::Rect());
  EXPECT_EQ(ui.getBlockFatherName("menu", "nope"), "");
  EXPECT_EQ(ui.getAniFileNameByUIAniID(-1), "unknownFile");
  EXPECT_EQ(ui.getAniFileNameByUIAniID(2), "unknownFile");

  // The list form writes every out variable: the caller's defaults do not survive an unknown block.
  int left = 5, scale = 100;
  ui.getBlockDataByType("menu", "bt2", {{FormDataType::Left, left}, {FormDataType::ScaleXPercent, scale}});
  EXPECT_EQ(left, 10);
  EXPECT_EQ(scale, 100);
  ui.getBlockDataByType("menu", "nope", {{FormDataType::Left, left}, {FormDataType::ScaleXPercent, scale}});
  EXPECT_EQ(left, 0);
  EXPECT_EQ(scale, 0);
}

TEST_F(UIFormDataTest, FathersThatLoopOrNestTooDeepStayOutOfTheTree) {
  content::UIFormSource source;
  content::UIFormSource::Form form{"deep", {{"deep", ""}}};
  form.blocks.push_back({"a", "b"});
  form.blocks.push_back({"b", "a"});
  const int chain = UIManager::kMaxTreeDepth + 6;
  for (int i = 0; i < chain; ++i)
    form.blocks.push_back({"n" + std::to_string(i), i ? "n" + std::to_string(i - 1) : ""});
  source.forms.push_back(form);
  const engine::LogCapture log;
  const UIManager& ui = load(source);
  EXPECT_EQ(ui.getBlockTreeDataByName("deep", "a"), nullptr);
  EXPECT_EQ(ui.getBlockTreeDataByName("deep", "b"), nullptr);
  EXPECT_NE(ui.getBlockTreeDataByName("deep", "n" + std::to_string(UIManager::kMaxTreeDepth - 1)), nullptr);
  EXPECT_EQ(ui.getBlockTreeDataByName("deep", "n" + std::to_string(UIManager::kMaxTreeDepth)), nullptr);
  EXPECT_TRUE(log.contains("deeper than 64 levels")) << testing::PrintToString(log.lines());
  // Their values are still there.
  EXPECT_EQ(ui.getUIDataIndexByName("deep", "a").blockIndex, 1);
}

TEST_F(UIFormDataTest, ABrokenFileLeavesEveryTableEmpty) {
  size_t extrasAt = 0;
  const HandBytes good = menuFile(&extrasAt);
  HandBytes negative;
  negative.i16(1).i16(-3);  // a string with a negative byte count
  const std::vector<std::pair<std::string, std::vector<uint8_t>>> broken = {
      {"cut in the first form", {good.bytes.begin(), good.bytes.begin() + 60}},
      {"cut in a kind-3 block's extras", {good.bytes.begin(), good.bytes.begin() + long(extrasAt) + 3}},
      {"cut before the last value", {good.bytes.begin(), good.bytes.end() - 1}},
      {"negative string length", negative.bytes},
  };
  for (const auto& [what, bytes] : broken) {
    SCOPED_TRACE(what);
    load(menuFile());
    const engine::LogCapture log;
    HandBytes file;
    file.bytes = bytes;
    const UIManager& ui = load(file);
    EXPECT_TRUE(log.contains("LoadFile :UI/uiform.bin Failed!")) << testing::PrintToString(log.lines());
    EXPECT_EQ(ui.getFormCount(), 0);
    EXPECT_EQ(ui.getAniFileNameByUIAniID(0), "unknownFile");
    EXPECT_TRUE(ui.getSecondNameTable().empty());
    EXPECT_EQ(ui.getFormTreeRoot("menu"), nullptr);
    EXPECT_FALSE(ui.getUIDataIndexByName("menu", "bt2").isFound());
  }
  const engine::LogCapture log;
  manager().initUIDataWithFile("UI/none.bin");
  EXPECT_TRUE(log.contains("LoadFile :UI/none.bin Failed!"));
  EXPECT_EQ(manager().getFormCount(), 0);
}

TEST_F(UIFormDataTest, FormsOfOneNameShareTheIndexAndTheLastGivesTheTree) {
  content::UIFormSource source;
  source.forms.push_back({"menu", {{"menu", ""}, {"bt1", ""}, {"tb1", ""}}});
  source.forms.push_back({"menu", {{"menu", ""}, {"bt1", ""}, {"bt2", ""}}});
  source.forms[1].blocks[1][FormDataType::Left] = 5;
  const engine::LogCapture log;
  const UIManager& ui = load(source);
  EXPECT_TRUE(log.contains("form \"menu\" appears more than once")) << testing::PrintToString(log.lines());
  EXPECT_EQ(ui.getUIDataIndexByName("menu", "bt1").formIndex, 0);
  EXPECT_EQ(ui.getBlockDataByType("menu", "bt1", FormDataType::Left), 0);
  EXPECT_EQ(ui.getUIDataIndexByName("menu", "bt2").formIndex, 1);
  EXPECT_EQ(childNames(ui.getFormTreeRoot("menu")), (std::vector<std::string>{"bt1", "bt2"}));
  EXPECT_EQ(ui.getBlockTreeDataByName("menu", "tb1"), nullptr);
  EXPECT_EQ(ui.getBlockTreeDataByName("menu", "bt1"), ui.getFormTreeRoot("menu")->children[0]);
}

TEST_F(UIFormDataTest, LoadingAgainReplacesInsteadOfAppending) {
  load(menuFile());
  content::UIFormSource other;
  other.aniFiles = {"other"};
  other.forms.push_back({"solo", {{"solo", ""}, {"bt1", ""}}});
  const UIManager& ui = load(other);
  EXPECT_EQ(ui.getFormCount(), 1);
  EXPECT_EQ(ui.getAniFileNameByUIAniID(1), "unknownFile");
  EXPECT_FALSE(ui.getUIDataIndexByName("menu", "bt2").isFound());
  EXPECT_NE(ui.getBlockTreeDataByName("solo", "bt1"), nullptr);
}

}  // namespace
