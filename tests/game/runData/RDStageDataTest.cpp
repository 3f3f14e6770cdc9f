// Stages: difficulties and their missions, winning, stars and the first-completion reward.
#include <gtest/gtest.h>

#include "tests/game/runData/RunDataRulesFixture.h"

namespace run_data_test {
namespace {

using moq::RDGameTrait;
using moq::RDStageData;

// Wins go through the account's current stage, which is stage 1 after a start, on the difficulty
// last set on that stage. A test that wants another one calls setCurrentDifficult before
// playAndWin.
class RDStageDataTest : public RunDataRulesTest {
 protected:
  // Plays the current stage for the frames with the hero's hit points at hp of 1000, and wins it.
  void playAndWin(int framesPlayed, float hp, int score = 0) {
    // In a helper a fatal assertion leaves just the helper: if the stage does not start, the
    // calling test still runs on.
    ASSERT_TRUE(account().startNewStageWithOutCheckEnergy());
    // Slot 1 is what is left and slot 2 the full amount, so an hp of 490 is 490 / 1000 = 49 %.
    hooks->heroObject = {{1, hp}, {2, 1000.0f}};
    frames(framesPlayed, true);
    // The score is added before the two end calls, so the win can record it as the difficulty's
    // best.
    account().addLevelScore(score);
    account().initBeforeStageEnd();
    account().initAfterStageEnd();
  }
};

TEST_F(RDStageDataTest, EachDifficultyReadsItsOwnRow) {
  start();
  RDStageData& s = stage(1);
  EXPECT_EQ(s.getName(), "stage1");
  EXPECT_FALSE(s.isSpecial());
  EXPECT_TRUE(stage(2).isSpecial());
  // The expected values grow with d, so a getter that reads a neighbouring row is noticed: for d
  // of 2 the energy is 4, the attack 300 and the reward 2 diamonds.
  for (int d = 0; d < 3; ++d) {
    SCOPED_TRACE(d);
    s.setCurrentDifficult(d);
    EXPECT_EQ(s.getNeedStageEnergy(), 2 + d);
    EXPECT_EQ(s.getRecommendATK(), 100 * (d + 1));
    EXPECT_EQ(s.getEnemyPowerUpPercentByCurrentDifficult(), 25 * d);
    EXPECT_EQ(s.getFirstCompleteRewardExp(), 40);
    EXPECT_EQ(s.getFirstCompleteRewardGold(), 300);
    EXPECT_EQ(s.getFirstCompleteRewardDiamond(), d);
    ASSERT_NE(s.getDifficultData(d), nullptr);
    EXPECT_EQ(s.getDifficultData(d)->getMapId(), 10 + d);
    ASSERT_EQ(s.getMissionVec().size(), 3u);
  }
  // The loop's last pass left Hard, d of 2, selected, and 3 does not replace it.
  s.setCurrentDifficult(3);
  EXPECT_EQ(s.getCurrentDifficult(), moq::SDT_Hard) << "no fourth difficulty";
  EXPECT_EQ(s.getDifficultData(3), nullptr);
  EXPECT_EQ(s.getDifficultData(-1), nullptr);

  // A stage whose Normal link holds no row has no Normal: it cannot be started and shows nothing.
  source->vectors[{11, 2, 5}] = {-1, -1};
  start();
  stage(2).setCurrentDifficult(moq::SDT_Normal);
  EXPECT_EQ(stage(2).getDifficultData(moq::SDT_Normal), nullptr);
  // With no row behind the chosen difficulty the getters answer 0 and an empty list instead of
  // following the null pointer.
  EXPECT_EQ(stage(2).getNeedStageEnergy(), 0);
  EXPECT_TRUE(stage(2).getMissionVec().empty());
  account().setCurrentStageIndex(2);
  EXPECT_FALSE(account().startNewStageWithOutCheckEnergy());
  EXPECT_TRUE(hooks->levels.empty());
}

TEST_F(RDStageDataTest, MissionDescriptionsFillTheirTargetSafelyInTheCurrentLanguage) {
  // Difficulty rows run three to a stage, row = 3 * stage + difficulty, so stage 1 Normal is row
  // 4. The link is cut before the start that builds the stage from it.
  source->vectors[{fixture::kDifficultyType, 3 * 1 + 1, 9}] = {-1, -1};  // stage 1 Normal, mission 2
  start();
  const auto missions = stage(1).getMissionVec();
  ASSERT_EQ(missions.size(), 3u);
  EXPECT_EQ(missions[0]->getDescription(*source), "Win");
  EXPECT_EQ(missions[1]->getDescription(*source), "Within 90 s");
  // The %s comes out as it stands. Taken as a printf conversion it would read a string argument
  // that is not there.
  EXPECT_EQ(missions[2]->getDescription(*source), "Keep 50% hp %s");
  source->languageIndex = 1;
  // The lookup goes by the text with its %d still in it; the 90 is filled in after translation.
  source->translations = {{"Within %d s", "In %d Sekunden"}, {"Win", "Sieg %d"}};
  EXPECT_EQ(missions[1]->getDescription(*source), "In 90 Sekunden");
  EXPECT_EQ(missions[0]->getDescription(*source), "Sieg %d") << "a won-stage mission has no target";
  stage(1).setCurrentDifficult(moq::SDT_Normal);
  // An unlinked mission keeps its place in the list, so index 2 can still be asked for.
  EXPECT_FALSE(stage(1).getMissionVec()[2]->isValid());
  EXPECT_EQ(stage(1).getMissionVec()[2]->getDescription(*source), "");
}

TEST_F(RDStageDataTest, WinningADifficultyTheFirstTimeCountsAsANewClear) {
  start();
  playAndWin(10, 1000.0f, 500);
  RDStageData& s = stage(1);
  EXPECT_TRUE(s.isEnded());
  // isFirstComplete speaks of the last run and turns false with the second win; isFirstCompleted
  // stays true from the first win on.
  EXPECT_TRUE(s.isFirstComplete());
  EXPECT_TRUE(s.isFirstCompleted());
  EXPECT_TRUE(s.isHigherDifficultUnlock());
  EXPECT_EQ(s.getCurrentDifficultMaxScore(), 500);
  EXPECT_EQ(achievement(moq::AT_NewStagesClearedEasy), 1);
  EXPECT_EQ(achievement(moq::AT_StagesWon), 1);
  EXPECT_EQ(daily(moq::DMT_StagesWon), 1);
  EXPECT_EQ(bridge->calls, (std::vector<std::string>{"finishLevel:Stage_1_Easy", "LevelComplete:1"}));

  playAndWin(10, 1000.0f, 300);
  EXPECT_FALSE(s.isFirstComplete());
  EXPECT_TRUE(s.isFirstCompleted());
  EXPECT_EQ(s.getCurrentDifficultMaxScore(), 500) << "the best score stays";
  EXPECT_EQ(achievement(moq::AT_NewStagesClearedEasy), 1);
  EXPECT_EQ(achievement(moq::AT_StagesWon), 2);

  s.setCurrentDifficult(moq::SDT_Normal);
  playAndWin(10, 1000.0f);
  EXPECT_TRUE(s.isFirstComplete());
  EXPECT_EQ(achievement(moq::AT_NewStagesClearedEasy), 1) << "only Easy counts as a new stage";
}

TEST_F(RDStageDataTest, MissionsMetGiveOneStarEachOnce) {
  struct Case {
    int framesPlayed;
    float hp;
    int wantStars;
  };
  // Missions: won; within 90 s (5400 frames); at least 50 % of the hit points left.
  const Case cases[] = {{5400, 500.0f, 3}, {5401, 500.0f, 2}, {100, 490.0f, 2}, {5401, 100.0f, 1}};
  // At 60 frames a second 5400 frames are exactly 90 s and still count, while 5401 are too many.
  // Likewise 500 of 1000 hit points is just enough and 490 is not. The last case earns the star
  // for winning alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.framesPlayed << " frames, hp " << c.hp);
    startFresh();
    playAndWin(c.framesPlayed, c.hp);
    EXPECT_EQ(stage(1).getStarCount(), c.wantStars);
    EXPECT_EQ(account().getStageStarCount(), c.wantStars);
    playAndWin(c.framesPlayed, c.hp);
    EXPECT_EQ(account().getStageStarCount(), c.wantStars) << "a mission done gives its star once";
    // The frame is ended before the kill, so that saves waiting for it are in the store.
    frameEnd();
    killAndRestart();
    EXPECT_EQ(account().getStageStarCount(), c.wantStars) << "stars are counted again from the store";
  }
  // The missions not met before can still be met in a later run.
  playAndWin(100, 1000.0f);
  // The last case left 1 star; this fast run at full hit points adds the other 2.
  EXPECT_EQ(account().getStageStarCount(), 3);
}

TEST_F(RDStageDataTest, TheFirstRewardIsPaidOnceAndWrittenAtOnce) {
  start();
  RDStageData& s = stage(1);
  EXPECT_FALSE(s.isCanGetFirstRewardByCurrentDifficult());
  EXPECT_FALSE(s.doGetFirstRewardByCurrentDifficultLogic());
  EXPECT_FALSE(s.showGetFirstRewardPopupFormByCurrentDifficult());
  playAndWin(10, 1000.0f);
  frameEnd();
  EXPECT_TRUE(s.isCanGetFirstRewardByCurrentDifficult());
  // Showing the form pays nothing: the claim after it still succeeds.
  EXPECT_TRUE(s.showGetFirstRewardPopupFormByCurrentDifficult());
  EXPECT_EQ(hooks->forms, std::vector<std::string>{"firstReward:1:0"});
  EXPECT_TRUE(s.doGetFirstRewardByCurrentDifficultLogic());
  EXPECT_FALSE(s.doGetFirstRewardByCurrentDifficultLogic()) << "a double tap pays once";
  EXPECT_EQ(gold(), 300) << "Easy has no diamonds: the gold";
  EXPECT_EQ(diamonds(), 0);
  EXPECT_FALSE(s.showGetFirstRewardPopupFormByCurrentDifficult());

  s.setCurrentDifficult(moq::SDT_Hard);
  playAndWin(10, 1000.0f);
  frameEnd();
  EXPECT_TRUE(s.doGetFirstRewardByCurrentDifficultLogic());
  EXPECT_EQ(diamonds(), 2) << "Hard pays its diamonds and not the gold as well";
  EXPECT_EQ(gold(), 300);

  // A kill right after the claim, before the frame ends, keeps both the reward and the mark.
  killAndRestart();
  EXPECT_EQ(diamonds(), 2);
  // Claims are marked per difficulty, so Hard and Easy are selected and asked in turn.
  stage(1).setCurrentDifficult(moq::SDT_Hard);
  EXPECT_FALSE(stage(1).isCanGetFirstRewardByCurrentDifficult());
  stage(1).setCurrentDifficult(moq::SDT_Easy);
  EXPECT_FALSE(stage(1).doGetFirstRewardByCurrentDifficultLogic());
  EXPECT_EQ(gold(), 300);
}

}  // namespace
}  // namespace run_data_test
