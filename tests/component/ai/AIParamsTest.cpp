#include "component/ai/AIParams.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/component/ai/AIFixture.h"
#include "tools/content/formats/AIDataWriter.h"

namespace {

using content::AIDataSource;
using kx::AIParams;

class AIParamsTest : public ai_test::AITest {
 protected:
  // Condition type 5 reads (string, int, list); action type 2 reads one int. One block holds one of each.
  void SetUp() override {
    AIDataSource source;
    source.condTypes = {{5, {1, 0, 6}}};
    source.actionTypes = {{2, {2}}};
    AIDataSource::Block block;
    block.conds = {{{5, {std::string("hp"), 30, std::vector<int32_t>{4, 5}}}, 0}};
    block.actions = {{2, {-9}}};
    source.aiTypes = {{"t", {{"s", {block}}}}};
    load(content::writeAIData(source));
    const kx::AICondActionBlock& loaded = data().getAIType(0)->states[0].blocks[0];
    cond = loaded.conds[0];
    action = loaded.actions[0];
  }

  kx::AICond cond;
  kx::AIAction action;
};

TEST_F(AIParamsTest, ReadsEachParameterFromItsPool) {
  const AIParams condParams(data(), AIParams::Table::Cond, cond);
  EXPECT_EQ(condParams.getString(0), "hp");
  EXPECT_EQ(condParams.getInt(1), 30);
  EXPECT_EQ(condParams.getList(2), (std::vector<int>{4, 5}));
  EXPECT_EQ(condParams.size(), 3u);
  const AIParams actionParams(data(), AIParams::Table::Action, action);
  EXPECT_EQ(actionParams.getInt(0), -9);
}

// The schema gives fewer values than the class reads: the rest are neutral, and the fault is logged
// once for the type however often it is met.
TEST_F(AIParamsTest, AParameterPastTheRecordIsNeutralAndLoggedOnce) {
  engine::LogCapture log;
  const AIParams params(data(), AIParams::Table::Action, action);
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(params.getInt(1), 0);
    EXPECT_EQ(params.getString(5), "");
    EXPECT_TRUE(params.getList(1).empty());
  }
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0], "AI action type 2 reads parameter 1 but the data gives it 1");
}

// A string read as an int looks up the int pool at the string's index: an unrelated value, but a safe
// one. The mismatch is logged once for the type.
TEST_F(AIParamsTest, AParameterOfAnotherKindReadsThePoolAskedForAndIsLogged) {
  engine::LogCapture log;
  const AIParams params(data(), AIParams::Table::Cond, cond);
  EXPECT_EQ(params.getInt(0), data().getIntValue(cond.params[0]));
  EXPECT_EQ(params.getString(1), data().getStringValue(cond.params[1]));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0], "AI condition type 5 reads parameter 0 as an integer but the data gives it kind 1");
}

TEST_F(AIParamsTest, AnIndexThePoolLacksIsNeutral) {
  kx::AICond made;
  made.type = 5;
  made.params = {40, 41, 42};
  const AIParams params(data(), AIParams::Table::Cond, made);
  EXPECT_EQ(params.getString(0), "");
  EXPECT_EQ(params.getInt(1), 0);
  EXPECT_TRUE(params.getList(2).empty());
}

}  // namespace
