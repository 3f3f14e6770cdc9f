#include "component/ai/AIDataManager.h"

#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "tests/component/ai/AIFixture.h"
#include "tests/support/TestFiles.h"
#include "tools/content/formats/AIDataWriter.h"

namespace {

using ai_test::HandBytes;
using content::AIDataSource;
using kx::AIDataManager;

class AIDataManagerTest : public ai_test::AITest {};

// One file touching every trap of the layout, written byte by byte.
HandBytes trapFile() {
  HandBytes file;
  // Condition schema: type 2 reads an int, nothing (code 7), then a string; type 5 is given twice
  // and the second entry (a string and a list) is the one the values follow.
  file.i16(3);
  file.i16(2).i16(3).i16(0).i16(7).i16(1);
  file.i16(5).i16(1).i16(0);
  file.i16(5).i16(2).i16(3).i16(6);
  // Action schema: type 4 reads a pair and a JInt16.
  file.i16(1);
  file.i16(4).i16(2).i16(5).i16(4);
  file.i16(1).str("grunt").i16(1).str("stand").i16(3);
  // Block 0: all three counts first, then the items.
  file.i16(2).i16(1).i16(1);
  file.i8(0xFF).i16(2).i32(7).str("x");  // orNext comes before the type id
  file.i8(0).i16(9);                     // type 9 is not in the schema: no values
  file.i16(4).i32(3).i32(4).i16(0xFFFE);
  file.i16(8);  // an else-action of a type the schema lacks
  // Block 1: type 5 with a two-value list, then with an empty one.
  file.i16(2).i16(0).i16(0);
  file.i8(1).i16(5).str("yz").i32(2).i32(10).i32(11);
  file.i8(0).i16(5).str("").i32(0);
  // Block 2: nothing at all.
  file.i16(0).i16(0).i16(0);
  return file;
}

TEST_F(AIDataManagerTest, ReadsHandWrittenBytesWithTheirTraps) {
  load(trapFile().bytes);
  ASSERT_EQ(data().getAITypeCount(), 1);
  const kx::AIType& type = *data().getAIType(0);
  EXPECT_EQ(type.name, "grunt");
  ASSERT_EQ(type.states.size(), 1u);
  EXPECT_EQ(type.states[0].name, "stand");
  const std::vector<kx::AICondActionBlock>& blocks = type.states[0].blocks;
  ASSERT_EQ(blocks.size(), 3u);

  // The unknown code takes no param, so the string is parameter 1; each pool counts from 0 on its own.
  const kx::AICond& first = blocks[0].conds[0];
  EXPECT_EQ(first.orNext, -1);
  EXPECT_EQ(first.type, 2);
  EXPECT_EQ(first.params, (std::vector<int>{0, 0}));
  EXPECT_EQ(data().getIntValue(0), 7);
  EXPECT_EQ(data().getStringValue(0), "x");
  EXPECT_EQ(blocks[0].conds[1].type, 9);
  EXPECT_TRUE(blocks[0].conds[1].params.empty());
  // A type the schema lacks gets an empty entry on lookup.
  ASSERT_NE(data().getCondType(9), nullptr);
  EXPECT_TRUE(data().getCondType(9)->elements.empty());

  const kx::AIAction& action = blocks[0].actions[0];
  EXPECT_EQ(action.type, 4);
  EXPECT_EQ(action.params, (std::vector<int>{0, 1}));
  EXPECT_EQ(data().getListValue(0), (std::vector<int>{3, 4}));
  EXPECT_EQ(data().getIntValue(1), -2);  // JInt16 sign-extended
  ASSERT_EQ(blocks[0].elseActions.size(), 1u);
  EXPECT_EQ(blocks[0].elseActions[0].type, 8);
  EXPECT_TRUE(blocks[0].elseActions[0].params.empty());

  EXPECT_EQ(data().getCondType(5)->elements, (std::vector<kx::AIElementType>{kx::AIElementString3, kx::AIElementList}));
  EXPECT_EQ(blocks[1].conds[0].orNext, 1);
  EXPECT_EQ(blocks[1].conds[0].params, (std::vector<int>{1, 1}));
  EXPECT_EQ(data().getListValue(1), (std::vector<int>{10, 11}));
  // An empty list still takes its index.
  EXPECT_EQ(blocks[1].conds[1].params, (std::vector<int>{2, 2}));
  EXPECT_TRUE(data().getListValue(2).empty());
  EXPECT_EQ(data().getStringValue(2), "");

  EXPECT_TRUE(blocks[2].conds.empty() && blocks[2].actions.empty() && blocks[2].elseActions.empty());
  EXPECT_EQ(data().intCounter(), 2);
  EXPECT_EQ(data().stringCounter(), 3);
  EXPECT_EQ(data().listCounter(), 3);
}

TEST_F(AIDataManagerTest, NegativeCountsReadNothingAndTrailingBytesAreIgnored) {
  HandBytes file;
  file.i16(-1).i16(-5);  // no schema at all
  file.i16(2);
  file.i16(-3).i16(-1);  // a name of negative length is "", then no states
  file.str("b").i16(1).str("s").i16(1);
  file.i16(-2).i16(0x8000).i16(-1);  // a block whose counts are all negative is empty
  file.i8(0x55).i8(0x66);
  load(file.bytes);
  ASSERT_EQ(data().getAITypeCount(), 2);
  EXPECT_EQ(data().getAIType(0)->name, "");
  EXPECT_TRUE(data().getAIType(0)->states.empty());
  const kx::AICondActionBlock& block = data().getAIType(1)->states[0].blocks.at(0);
  EXPECT_TRUE(block.conds.empty() && block.actions.empty() && block.elseActions.empty());
  EXPECT_TRUE(data().getCondTypes().empty());
}

TEST_F(AIDataManagerTest, ANegativeListCountIsAnEmptyListThatTakesItsIndex) {
  HandBytes file;
  file.i16(1).i16(1).i16(2).i16(6).i16(0);
  file.i16(0);
  file.i16(1).str("t").i16(1).str("s").i16(1).i16(1).i16(0).i16(0);
  file.i8(0).i16(1).i32(-7).i32(42);
  load(file.bytes);
  ASSERT_EQ(data().getAITypeCount(), 1);
  EXPECT_EQ(data().getAIType(0)->states[0].blocks[0].conds[0].params, (std::vector<int>{0, 0}));
  EXPECT_TRUE(data().getListValue(0).empty());
  EXPECT_EQ(data().getIntValue(0), 42);
}

AIDataSource writerSample() {
  AIDataSource data;
  data.condTypes = {{1, {}}, {9, {0, 2}}};
  data.actionTypes = {{0, {1}}, {7, {6}}};
  AIDataSource::Block attack;
  attack.conds = {{{9, {0, -1}}, 1}, {{1, {}}, 0}};
  attack.actions = {{7, {std::vector<int32_t>{1, 2, 3}}}, {0, {std::string("stand")}}};
  data.aiTypes = {{"hero", {{"stand", {attack, {}}}, {"attack", {}}}}, {"enemy", {}}};
  return data;
}

TEST_F(AIDataManagerTest, ReadsWhatTheWriterWrites) {
  load(content::writeAIData(writerSample()));
  ASSERT_EQ(data().getAITypeCount(), 2);
  const kx::AIType& hero = *data().getAIType(0);
  ASSERT_EQ(hero.states.size(), 2u);
  EXPECT_EQ(hero.states[1].name, "attack");
  const kx::AICondActionBlock& block = hero.states[0].blocks[0];
  EXPECT_EQ(data().getIntValue(block.conds[0].params[1]), -1);
  EXPECT_EQ(block.conds[0].orNext, 1);
  EXPECT_EQ(data().getListValue(block.actions[0].params[0]), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(data().getStringValue(block.actions[1].params[0]), "stand");
  EXPECT_EQ(data().getAIType(1)->name, "enemy");
  EXPECT_EQ(data().getAIType(2), nullptr);
  EXPECT_EQ(data().getAIType(-1), nullptr);
  EXPECT_EQ(data().getActionType(7)->valueKinds, (std::vector<kx::AIElementType>{kx::AIElementList}));
}

TEST_F(AIDataManagerTest, PoolIndicesOutsideThePoolsAnswerNeutralValues) {
  load(content::writeAIData(writerSample()));
  for (int index : {-1, 1000}) {
    EXPECT_EQ(data().getIntValue(index), 0);
    EXPECT_EQ(data().getStringValue(index), "");
    EXPECT_TRUE(data().getListValue(index).empty());
  }
}

// Every cut of a file fails the load: nothing of it is kept, and the failure line names the path.
TEST_F(AIDataManagerTest, ATruncatedFileIsDiscardedWhole) {
  const std::vector<uint8_t> whole = trapFile().bytes;
  for (size_t size = 1; size < whole.size(); ++size) {
    SCOPED_TRACE(size);
    reset();
    engine::LogCapture log;
    load(std::vector<uint8_t>(whole.begin(), whole.begin() + long(size)));
    EXPECT_EQ(data().getAITypeCount(), 0);
    EXPECT_TRUE(data().getCondTypes().empty());
    EXPECT_EQ(data().intCounter() + data().stringCounter() + data().listCounter(), 0);
    EXPECT_TRUE(log.contains("LoadFile :AIData.bin Failed!"));
  }
}

// Counts far beyond the bytes left fail at once instead of looping or allocating by them.
TEST_F(AIDataManagerTest, CountsBeyondTheFileFailTheLoad) {
  struct Case {
    const char* what;
    HandBytes file;
  };
  HandBytes hugeList;
  hugeList.i16(1).i16(1).i16(1).i16(6).i16(0);
  hugeList.i16(1).str("t").i16(1).str("s").i16(1).i16(1).i16(0).i16(0);
  hugeList.i8(0).i16(1).i32(0x7FFFFFFF).i32(1);
  HandBytes hugeBlock;
  hugeBlock.i16(0).i16(0).i16(1).str("t").i16(1).str("s").i16(1).i16(32767).i16(32767).i16(32767);
  const Case cases[] = {
      {"schema", HandBytes().i16(32767).i16(1).i16(0)},
      {"elements", HandBytes().i16(1).i16(1).i16(32767).i16(0)},
      {"types", HandBytes().i16(0).i16(0).i16(32767).str("a")},
      {"list", hugeList},
      {"block", hugeBlock},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset();
    engine::LogCapture log;
    load(c.file.bytes);
    EXPECT_EQ(data().getAITypeCount(), 0);
    EXPECT_TRUE(log.contains("LoadFile :AIData.bin Failed!"));
  }
}

TEST_F(AIDataManagerTest, AMissingOrEmptyFileLeavesTheManagerEmpty) {
  testing_support::TempDir dir;
  engine::Assets::shared().setSearchPaths({dir.str()});
  dir.write("AIData.bin", std::vector<uint8_t>{});
  for (const char* path : {"AIData.bin", "missing.bin"}) {
    engine::LogCapture log;
    data().initWithFile(path);
    EXPECT_EQ(data().getAITypeCount(), 0);
    EXPECT_TRUE(log.contains(std::string("LoadFile :") + path + " Failed!")) << path;
  }
  engine::Assets::shared().reset();
}

TEST_F(AIDataManagerTest, ASecondLoadReplacesTheFirst) {
  load(content::writeAIData(writerSample()));
  AIDataSource other;
  other.condTypes = {{3, {1}}};
  AIDataSource::Block block;
  block.conds = {{{3, {std::string("again")}}, 0}};
  other.aiTypes = {{"only", {{"s", {block}}}}};
  load(content::writeAIData(other));
  ASSERT_EQ(data().getAITypeCount(), 1);
  EXPECT_EQ(data().getAIType(0)->name, "only");
  EXPECT_EQ(data().getCondType(9), nullptr);
  EXPECT_EQ(data().getActionTypes().size(), 0u);
  // The counters restarted: the one string of the second file is string 0.
  EXPECT_EQ(data().stringCounter(), 1);
  EXPECT_EQ(data().getStringValue(0), "again");
  EXPECT_EQ(data().intCounter(), 0);
  EXPECT_EQ(data().listCounter(), 0);
}

}  // namespace
