// Achievement chains and daily missions: percent, claiming, the chain's current goal, the daily draw and
// what survives a restart.
#include <gtest/gtest.h>

#include <climits>

#include "game/runData/RDGoalDataT.h"
#include "tests/game/runData/RunDataRulesFixture.h"

namespace run_data_test {
namespace {

using moq::RDGameTrait;

// A day of March 2024, packed as the account stores it.
unsigned marchDay(int day) {
  return kx::Date{2024, 3, uint8_t(day)}.toPacked();
}

// The tests use the fixture's table of goals. Achievements 0, 1 and 2 form the stages-won chain
// and 3 is the only seconds-played goal. Daily missions 0, 1 and 2 share the stages-won kind, and
// 3 counts kills. Plain numbers in the expectations are these indices.
class GoalManagersTest : public RunDataRulesTest {
 protected:
  moq::AchievementManager& achievements() { return moq::AchievementManager::getInstance(); }
  moq::DailyMissionManager& dailyMissions() { return moq::DailyMissionManager::getInstance(); }
  // Keeps the order of the list, so one comparison checks both which goals are offered and how
  // they are sorted.
  std::vector<int> indices(const auto& goals) {
    std::vector<int> out;
    for (const auto* goal : goals) out.push_back(goal->getIndex());
    return out;
  }
  // Gives -1 when the manager has no goal for the kind, so a missing chain shows up as a failed
  // comparison instead of a null dereference.
  int currentAchievement(int type) {
    const moq::RDAchievementData* goal = achievements().getAchievementData(type);
    return goal ? goal->getIndex() : -1;
  }
};

TEST(GoalPercent, IsWholePercentOfTheTargetAndFullOnceReached) {
  struct Case {
    int counter, target;
    float want;
  };
  // 7 of 20 is 35 and 1 of 3 is cut to 33. A target of zero or below counts as reached. With the
  // counter at 2^30, multiplying by 100 in 32-bit int would overflow, so that row needs wider
  // arithmetic to give 50.
  const Case cases[] = {{7, 20, 35.0f},
                        {20, 20, 100.0f},
                        {25, 20, 100.0f},
                        {1, 3, 33.0f},
                        {0, 0, 100.0f},
                        {5, -4, 100.0f},
                        {1073741824, INT_MAX, 50.0f},
                        {0, 20, 0.0f}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(moq::goalPercent(c.counter, c.target), c.want) << c.counter << "/" << c.target;
}

TEST_F(GoalManagersTest, AnAchievementChainMovesOnWithEachClaimAndEndsAtItsLastGoal) {
  start();
  // The pair holds whether the goal's reward is taken, then its percent. A goal at 100 percent can
  // still have false in first, and that is the state in which a claim pays.
  EXPECT_EQ(achievements().getAchievementCompleteCondition(moq::AT_StagesWon), std::make_pair(false, 0.0f));
  EXPECT_FALSE(achievements().doGetAchievementRewardLogic(moq::AT_StagesWon));
  EXPECT_FALSE(account().isAchievementCanGetReward());

  // One win reaches goal 0, whose target is 1.
  achievements().updateAchievementValue(moq::AT_StagesWon, 1, false);
  EXPECT_TRUE(account().isAchievementCanGetReward());
  EXPECT_TRUE(achievements().doGetAchievementRewardLogic(moq::AT_StagesWon));
  EXPECT_EQ(gold(), 100);
  EXPECT_EQ(currentAchievement(moq::AT_StagesWon), 1);
  // The counter belongs to the kind and is not reset by a claim: the same single win now stands
  // against goal 1's target of 5, which gives 20 percent.
  EXPECT_EQ(achievements().getAchievementCompleteCondition(moq::AT_StagesWon), std::make_pair(false, 20.0f));

  // A kill right after the claim keeps the reward and the taken goal; the chain starts at the next goal.
  killAndRestart();
  EXPECT_EQ(gold(), 100);
  EXPECT_EQ(currentAchievement(moq::AT_StagesWon), 1);

  // The counter goes from 1 to 10, enough for goals 1 and 2 together, yet each claim pays one goal
  // only, so two calls are needed.
  achievements().updateAchievementValue(moq::AT_StagesWon, 9, false);
  EXPECT_TRUE(achievements().doGetAchievementRewardLogic(moq::AT_StagesWon));
  EXPECT_EQ(currentAchievement(moq::AT_StagesWon), 2);
  // The result tells whether the chain moved on to another goal, not whether something was paid.
  // Goal 2 has no successor, so the call returns false although the gold rises to 600. Callers
  // must not read false as "no reward".
  EXPECT_FALSE(achievements().doGetAchievementRewardLogic(moq::AT_StagesWon)) << "paid, but the chain ends here";
  EXPECT_EQ(gold(), 600);
  EXPECT_EQ(currentAchievement(moq::AT_StagesWon), 2);
  EXPECT_EQ(achievements().getAchievementCompleteCondition(moq::AT_StagesWon), std::make_pair(true, 100.0f));
  // The taken flag of the last goal stops a second payment: the gold stays at 600.
  EXPECT_FALSE(achievements().doGetAchievementRewardLogic(moq::AT_StagesWon));
  EXPECT_EQ(gold(), 600);

  killAndRestart();
  EXPECT_EQ(currentAchievement(moq::AT_StagesWon), 2) << "all taken: the last goal stays current";
  // A percent of -1 marks a kind without any goal, which keeps it apart from a real goal at 0
  // percent.
  EXPECT_EQ(achievements().getAchievementCompleteCondition(7), std::make_pair(false, -1.0f)) << "no such chain";
  EXPECT_FALSE(achievements().doGetAchievementRewardLogic(7));
}

TEST_F(GoalManagersTest, AChainLinkToAnotherKindOrOutOfRangeEndsTheChain) {
  // Goal 3 exists but is of the seconds-played kind, while 4 and -1 name no goal of the table. In
  // all three cases the reward is still paid and goal 0 stays current.
  for (int link : {3, 4, -1}) {
    source->vectors[{17, 0, 6}] = {0, link};
    // The link is changed before the start that reads it. Each round also begins without the gold
    // of the round before, so 100 is expected every time and not a growing sum.
    startFresh();
    achievements().updateAchievementValue(moq::AT_StagesWon, 1, false);
    EXPECT_FALSE(achievements().doGetAchievementRewardLogic(moq::AT_StagesWon)) << link;
    EXPECT_EQ(gold(), 100) << link;
    EXPECT_EQ(currentAchievement(moq::AT_StagesWon), 0) << link;
  }
}

TEST_F(GoalManagersTest, MinutesOfPlayAreCountedInSeconds) {
  start();
  // Sixty frames make one second. After 599 of the 600 seconds the exact value is 99.83 percent;
  // it must be cut to 99, since rounding up would show the goal as reached too early.
  frames(599 * 60);
  EXPECT_EQ(achievements().getAchievementCompleteCondition(moq::AT_SecondsPlayed), std::make_pair(false, 99.0f));
  frames(60);
  EXPECT_FALSE(achievements().doGetAchievementRewardLogic(moq::AT_SecondsPlayed)) << "a chain of one goal";
  EXPECT_EQ(diamonds(), 4) << "no gold reward: the diamonds";
  EXPECT_EQ(achievements().getAchievementCompleteCondition(moq::AT_SecondsPlayed), std::make_pair(true, 100.0f));
}

TEST_F(GoalManagersTest, AchievementsAreListedTakenFirstThenByPercent) {
  start();
  achievements().updateAchievementValue(moq::AT_SecondsPlayed, 300, false);
  achievements().updateAchievementValue(moq::AT_StagesWon, 1, false);
  // Only the current goal of each chain is listed. Goal 0 stands at 100 percent and goal 3 at 300
  // of 600 seconds, that is 50.
  EXPECT_EQ(indices(achievements().getAchievementDatas()), (std::vector<int>{0, 3}));
  achievements().doGetAchievementRewardLogic(moq::AT_StagesWon);
  // Goal 0 is taken but no longer current, so it leaves the list instead of leading it. Its
  // successor, goal 1, enters with 1 of 5 wins.
  EXPECT_EQ(indices(achievements().getAchievementDatas()), (std::vector<int>{3, 1})) << "50 % before 20 %";
  achievements().updateAchievementValue(moq::AT_StagesWon, 9, false);
  achievements().doGetAchievementRewardLogic(moq::AT_StagesWon);
  achievements().doGetAchievementRewardLogic(moq::AT_StagesWon);
  // Goal 2 is both taken and still current because its chain has ended, and taken goals go before
  // the open goal 3.
  EXPECT_EQ(indices(achievements().getAchievementDatas()), (std::vector<int>{2, 3}));
}

TEST_F(GoalManagersTest, TheDailyDrawOffersTheMissionOfTheMostAdvancedOpenStage) {
  source->values[{18, 4, 2}] = 10;  // a kind without a counter is never drawn
  startFresh();
  // The map goes from mission kind to mission index. Mission 4 is missing because its kind was set
  // to 10 above; with the unchanged table it is drawn as well.
  EXPECT_EQ(account().get<RDGameTrait::currentDailyMissions>(), (std::map<int, int>{{1, 0}, {4, 3}}))
      << "stages 0 and 1 are open: the stage-0 mission";
  stage(2).setUnlock(true, true);
  stage(3).setUnlock(true, true);
  account().refreshCurrentDailyMissionData();
  EXPECT_EQ(account().get<RDGameTrait::currentDailyMissions>().at(1), 2);
  // Closing stage 3 again takes mission 2 out of the choice, so a new draw falls back to mission
  // 1, which needs only stage 2. The draw looks at the stages as they are at that moment.
  stage(3).setUnlock(false, false);
  account().refreshCurrentDailyMissionData();
  EXPECT_EQ(account().get<RDGameTrait::currentDailyMissions>().at(1), 1);
  // Mission 2 now points one past the last stage. The draw has to pass over it without looking up
  // that stage, and mission 1 wins although stage 3 is open.
  source->values[{18, 2, 6}] = fixture::kStages;  // names no stage
  startFresh();
  stage(2).setUnlock(true, true);
  stage(3).setUnlock(true, true);
  account().refreshCurrentDailyMissionData();
  EXPECT_EQ(account().get<RDGameTrait::currentDailyMissions>().at(1), 1);
  EXPECT_EQ(dailyMissions().getDailyMissionCompleteCondition(9), std::make_pair(false, -1.0f));
}

TEST_F(GoalManagersTest, DailyMissionsAreClaimedOnceADayAndDrawnAgainTheNextDay) {
  // The day before a leap day: the next date is February 29, so the test also covers the step to a
  // date that most years lack.
  setNow(2024, 2, 28, 20, 0, 0);
  start();
  dailyMissions().updateDailyMissionValue(moq::DMT_StagesWon, 1);
  EXPECT_TRUE(account().isDailyMissionCanGetReward());
  EXPECT_TRUE(dailyMissions().doGetDailyMissionRewardLogic(moq::DMT_StagesWon));
  EXPECT_FALSE(dailyMissions().doGetDailyMissionRewardLogic(moq::DMT_StagesWon)) << "a double tap pays once";
  EXPECT_EQ(gold(), 50);
  EXPECT_FALSE(account().isDailyMissionCanGetReward());

  // A kill right after the claim: the reward and the claim are both in the file.
  killAndRestart();
  EXPECT_EQ(gold(), 50);
  EXPECT_EQ(dailyMissions().getDailyMissionCompleteCondition(moq::DMT_StagesWon), std::make_pair(true, 100.0f));

  // The leap day brings a new draw; a kill on that day, after the start's first frame, keeps it.
  setNow(2024, 2, 29, 7, 0, 0);
  killAndRestart();
  EXPECT_EQ(dailyMissions().getDailyMissionCompleteCondition(moq::DMT_StagesWon), std::make_pair(false, 0.0f));
  // The first restart on the new day drew the missions and cleared the claim. This second one, on
  // the same date, draws nothing and must find the cleared state in the file.
  killAndRestart();
  EXPECT_EQ(dailyMissions().getDailyMissionCompleteCondition(moq::DMT_StagesWon), std::make_pair(false, 0.0f))
      << "yesterday's claim does not come back with the same day's restart";
  dailyMissions().updateDailyMissionValue(moq::DMT_StagesWon, 1);
  EXPECT_TRUE(dailyMissions().doGetDailyMissionRewardLogic(moq::DMT_StagesWon));
  // Two days with one claim of 50 each.
  EXPECT_EQ(gold(), 100);
}

TEST_F(GoalManagersTest, MidnightInTheMenusDrawsAtOnceWhileAStageFinishesOnTheDayItBegan) {
  setNow(2024, 3, 10, 23, 59, 0);
  start();
  dailyMissions().updateDailyMissionValue(moq::DMT_StagesWon, 1);
  // Claiming before midnight matters: the later check for an untaken mission at 0 percent then
  // proves that both the flag and the counter were reset.
  ASSERT_TRUE(dailyMissions().doGetDailyMissionRewardLogic(moq::DMT_StagesWon));
  frames(60);
  EXPECT_EQ(account().get<RDGameTrait::lastRefreshDate>(), marchDay(10));
  // Taken after the frames before midnight, so the later comparison counts only refreshes caused
  // by the change of date.
  const int refreshes = hooks->refreshes;
  setNow(2024, 3, 11, 0, 0, 1);
  frames(60);
  EXPECT_EQ(account().get<RDGameTrait::lastRefreshDate>(), marchDay(11));
  EXPECT_EQ(dailyMissions().getDailyMissionCompleteCondition(moq::DMT_StagesWon), std::make_pair(false, 0.0f));
  EXPECT_GT(hooks->refreshes, refreshes) << "the open menus show the new missions";
  frameEnd();
  killAndRestart();
  EXPECT_EQ(dailyMissions().getDailyMissionCompleteCondition(moq::DMT_StagesWon), std::make_pair(false, 0.0f));

  // A stage started before midnight counts for the day it began, in the fight and in the background.
  setNow(2024, 3, 11, 23, 59, 50);
  // The stage index has to be set before the start, which begins the stage that is current. From
  // here until the return to the menus the date must not be renewed.
  account().setCurrentStageIndex(1);
  account().startNewStageWithOutCheckEnergy();
  setNow(2024, 3, 12, 0, 0, 10);
  frames(120, true);
  moq::RunDataManager::getInstance().gameDidEnterBackground();
  moq::RunDataManager::getInstance().gameWillEnterForeground();
  // These frames run after the trip to the background and without the fight flag. The stage is
  // still open, so even they must leave the date at March 11.
  frames(120);
  // Ending the stage counts the win. It has to land on the mission of March 11, which can then be
  // claimed for another 50, because no draw has happened yet.
  account().initBeforeStageEnd();
  EXPECT_EQ(account().get<RDGameTrait::lastRefreshDate>(), marchDay(11));
  EXPECT_TRUE(dailyMissions().doGetDailyMissionRewardLogic(moq::DMT_StagesWon));
  EXPECT_EQ(gold(), 100);
  // The return to the menus is the point where the postponed change of day is made up: the date
  // moves to March 12 and the mission claimed just before is open again.
  account().returnToGameStageUI();
  EXPECT_EQ(account().get<RDGameTrait::lastRefreshDate>(), marchDay(12));
  EXPECT_EQ(dailyMissions().getDailyMissionCompleteCondition(moq::DMT_StagesWon), std::make_pair(false, 0.0f));
}

TEST_F(GoalManagersTest, ComingBackAfterASkippedDayDrawsForTheStagesOpenedMeanwhile) {
  setNow(2024, 3, 10, 18, 0, 0);
  start();
  dailyMissions().updateDailyMissionValue(moq::DMT_StagesWon, 1);
  ASSERT_TRUE(dailyMissions().doGetDailyMissionRewardLogic(moq::DMT_StagesWon));
  stage(2).setUnlock(true, true);
  moq::RunDataManager::getInstance().gameDidEnterBackground();
  // Two days on from the last draw. The stored date goes straight from March 10 to March 12, with
  // one draw for today and none for the day missed.
  setNow(2024, 3, 12, 9, 0, 0);
  moq::RunDataManager::getInstance().gameWillEnterForeground();
  EXPECT_EQ(account().get<RDGameTrait::lastRefreshDate>(), marchDay(12));
  // Mission 1 replaces mission 0 because stage 2 was opened after the last draw.
  EXPECT_EQ(account().get<RDGameTrait::currentDailyMissions>().at(moq::DMT_StagesWon), 1);
  EXPECT_EQ(dailyMissions().getDailyMissionCompleteCondition(moq::DMT_StagesWon), std::make_pair(false, 0.0f));
  EXPECT_TRUE(account().get<RDGameTrait::canSignIn>());

  // The new list and its cleared flags reach the file together at the end of the frame.
  frameEnd();
  killAndRestart();
  EXPECT_EQ(account().get<RDGameTrait::currentDailyMissions>().at(moq::DMT_StagesWon), 1);
  EXPECT_EQ(dailyMissions().getDailyMissionCompleteCondition(moq::DMT_StagesWon), std::make_pair(false, 0.0f));
  // Mission 0 was the one claimed, but it is not in the new draw, so asking by kind would only
  // show mission 1. Its own record must be read to see that the flag was cleared in the file.
  EXPECT_FALSE(moq::RunDataManager::getInstance().getDailyMissionDatas()[0].isRewardTaken())
      << "the flags the draw cleared were saved with it";
  EXPECT_EQ(gold(), 50);
}

TEST_F(GoalManagersTest, DailyMissionsAreListedUnclaimedByPercentThenClaimed) {
  start();
  // Five of the ten kills put mission 3 at 50 percent, behind mission 0 with its win.
  for (int i = 0; i < 5; ++i) account().countEnemyKilled(1);
  dailyMissions().updateDailyMissionValue(moq::DMT_StagesWon, 1);
  EXPECT_EQ(indices(dailyMissions().getDailyMissionDatas()), (std::vector<int>{0, 3, 4}));
  dailyMissions().doGetDailyMissionRewardLogic(moq::DMT_StagesWon);
  // A claimed mission moves to the end although it stands at 100 percent, so the missions still to
  // be done come first. The achievement list does the opposite and puts taken goals in front.
  EXPECT_EQ(indices(dailyMissions().getDailyMissionDatas()), (std::vector<int>{3, 4, 0}));
  for (int i = 0; i < 5; ++i) account().countEnemyKilled(2);
  EXPECT_EQ(indices(dailyMissions().getDailyMissionDatas()), (std::vector<int>{3, 4, 0}));
  EXPECT_TRUE(account().isDailyMissionCanGetReward());
  EXPECT_TRUE(dailyMissions().doGetDailyMissionRewardLogic(moq::DMT_EnemiesKilled));
  EXPECT_EQ(diamonds(), 3);
  EXPECT_FALSE(account().isDailyMissionCanGetReward());
}

TEST_F(GoalManagersTest, OfTwoStoredMissionsOfOneKindTheLaterWins) {
  start();
  storage_test::RawDB raw(database.path());
  // Positions 0 and 1 name records 1 and 0, both of kind 1.
  ASSERT_EQ(raw.exec("UPDATE Game SET value = X'0000000000000001' || X'0000000100000000' WHERE key1 = X'3633';"),
            SQLITE_OK);
  // The clock has not moved, so this start reads the edited list instead of drawing a new one. The
  // expected map shows it: a draw would have added kind 4. Position 1 is read after position 0 and
  // overwrites it, leaving mission 0.
  start();
  EXPECT_EQ(account().get<RDGameTrait::currentDailyMissions>(), (std::map<int, int>{{1, 0}}));
}

}  // namespace
}  // namespace run_data_test
