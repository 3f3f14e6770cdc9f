// The notices of goals reached in a fight: posted once when a counter change completes an unclaimed
// goal, taken oldest first by the HUD, and only between the start of a stage and the way back.
#include "game/runData/GoalNotices.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/game/runData/RunDataRulesFixture.h"

namespace run_data_test {
namespace {

using moq::GoalNotice;
using Kind = moq::GoalNotice::Kind;

class GoalNoticesTest : public RunDataRulesTest {
 protected:
  moq::AchievementManager& achievements() { return moq::AchievementManager::getInstance(); }
  moq::DailyMissionManager& dailyMissions() { return moq::DailyMissionManager::getInstance(); }
  moq::GoalNotices& notices() { return moq::GoalNotices::getInstance(); }
  std::vector<GoalNotice> takeAll() {
    std::vector<GoalNotice> all;
    while (auto notice = notices().takeNotice()) all.push_back(*notice);
    return all;
  }
};

TEST(GoalJustCompleted, OnlyTheStepFromBelowTheTargetToCompleteWhileUnclaimed) {
  struct Case {
    float before;
    bool takenAfter;
    float after;
    bool want;
  };
  const Case cases[] = {
      {0, false, 100, true},  {99, false, 100, true}, {35, false, 70, false},  {100, false, 100, false},
      {50, true, 100, false}, {-1, false, -1, false}, {-1, false, 100, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(moq::isGoalJustCompleted(c.before, c.takenAfter, c.after), c.want)
        << c.before << " -> " << c.after << (c.takenAfter ? " taken" : "");
}

TEST_F(GoalNoticesTest, EachGoalReachedInAStageIsAnnouncedOnceInTheOrderReached) {
  start();
  account().setCurrentStageIndex(1);
  ASSERT_TRUE(account().startNewStageWithOutCheckEnergy());
  for (int i = 0; i < 9; ++i) account().countEnemyKilled(1);
  EXPECT_FALSE(notices().hasNotice()) << "9 of 10 kills";
  account().countEnemyKilled(2);
  account().countEnemyKilled(1);
  // The win counts a stage won for both the chain (target 1) and today's mission (target 1).
  account().initBeforeStageEnd();
  EXPECT_EQ(hooks->goalNoticeCalls, 3);
  EXPECT_EQ(takeAll(), (std::vector<GoalNotice>{{Kind::DailyMission, moq::DMT_EnemiesKilled, 3},
                                                {Kind::Achievement, moq::AT_StagesWon, 0},
                                                {Kind::DailyMission, moq::DMT_StagesWon, 0}}));
  EXPECT_FALSE(notices().takeNotice().has_value());

  // A claimed goal is no news; the next goal of its chain is, once reached.
  EXPECT_TRUE(achievements().doGetAchievementRewardLogic(moq::AT_StagesWon));
  EXPECT_TRUE(dailyMissions().doGetDailyMissionRewardLogic(moq::DMT_StagesWon));
  dailyMissions().updateDailyMissionValue(moq::DMT_StagesWon, 1);
  achievements().updateAchievementValue(moq::AT_StagesWon, 3, false);
  EXPECT_FALSE(notices().hasNotice());
  achievements().updateAchievementValue(moq::AT_StagesWon, 1, false);
  EXPECT_EQ(takeAll(), (std::vector<GoalNotice>{{Kind::Achievement, moq::AT_StagesWon, 1}}));
  // Kinds without a goal announce nothing, however far their counters go.
  achievements().updateAchievementValue(moq::AT_DamageDealt, 1000000, false);
  dailyMissions().updateDailyMissionValue(moq::DMT_BossesKilled, 5);
  EXPECT_FALSE(notices().hasNotice());
}

TEST_F(GoalNoticesTest, NothingIsCollectedInTheMenusAndWhatAStageLeftUnshownIsDropped) {
  start();
  dailyMissions().updateDailyMissionValue(moq::DMT_StagesWon, 1);
  EXPECT_FALSE(notices().hasNotice()) << "reached in the menus: the badges show it";
  EXPECT_EQ(hooks->goalNoticeCalls, 0);

  account().setCurrentStageIndex(1);
  account().startNewStageWithOutCheckEnergy();
  frames(600 * 60, true);
  EXPECT_EQ(takeAll(), (std::vector<GoalNotice>{{Kind::Achievement, moq::AT_SecondsPlayed, 3}}));
  for (int i = 0; i < 10; ++i) account().countEnemyKilled(1);
  ASSERT_TRUE(notices().hasNotice());
  account().returnToGameStageUI();
  EXPECT_FALSE(notices().hasNotice());
  EXPECT_FALSE(notices().isOpen());
  account().addGameCombo();
  achievements().updateAchievementValue(moq::AT_StagesWon, 1, false);
  EXPECT_FALSE(notices().hasNotice());

  // A new stage starts with a clean board, a replay too.
  account().startNewStageWithOutCheckEnergy();
  EXPECT_TRUE(notices().isOpen());
  EXPECT_FALSE(notices().hasNotice());
}

}  // namespace
}  // namespace run_data_test
