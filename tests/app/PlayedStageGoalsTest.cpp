// The demo stage played from the game's start by autoplay, on a fixed date: the fight feeds the account's
// goal counters (kills, the best combo, the stage won), so the demo's goals measured on them are complete,
// and a claim pays once.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/GameRunner.h"
#include "engine/core/Clock.h"
#include "game/runData/AchievementManager.h"
#include "game/runData/DailyMissionManager.h"
#include "game/runData/RDGameData.h"
#include "game/runData/RunDataManager.h"
#include "game/runData/RunDataTypes.h"
#include "tests/support/TestFiles.h"

namespace {

// Rewinds first because the run leaves the position at the end of what it wrote. c is an int so
// that EOF stays apart from the byte 255.
std::string text(std::FILE* file) {
  std::rewind(file);
  std::string all;
  for (int c; (c = std::fgetc(file)) != EOF;) all.push_back(char(c));
  return all;
}

// The constructor fixes the shared clock before the test body runs, and the destructor gives it
// back even after a failed ASSERT, so later tests see the system's time.
class PlayedStageGoalsTest : public testing::Test {
 protected:
  // 2026-03-14 10:00 UTC: far from midnight, so the run keeps one day's missions.
  PlayedStageGoalsTest() { engine::Clock::shared().setFixed(1773482400); }
  ~PlayedStageGoalsTest() override { engine::Clock::shared().useSystem(); }
};

TEST_F(PlayedStageGoalsTest, AWonDemoStageCompletesItsGoalsAndEachClaimPaysOnce) {
  testing_support::TempDir dir;
  app::CommandLine options;
  options.headless = true;
  // Has to be long enough for the autoplayer to win the stage and return to the hub; the two
  // ASSERTs on the output check that, since the counters below mean nothing otherwise.
  options.frames = 3600;
  options.dataDir = dir.str();
  options.autoplay = true;
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  ASSERT_EQ(app::runGame(options, out, err), 0) << text(err);
  const std::string said = text(out);
  std::fclose(out);
  std::fclose(err);
  ASSERT_NE(said.find("autoplay: the stage is won"), std::string::npos) << said;
  ASSERT_NE(said.find("autoplay: back at the hub"), std::string::npos) << said;

  // runGame plays in this process, so the account it filled can be read from the singletons after
  // it returns.
  moq::RDGameData* account = moq::RunDataManager::getInstance().getGameData();
  ASSERT_NE(account, nullptr);
  const auto& achieved = account->get<moq::RDGameTrait::achievementValues>();
  const auto& today = account->get<moq::RDGameTrait::dailyMissionValues>();
  EXPECT_EQ(achieved[moq::AT_StagesWon], 1);
  EXPECT_EQ(today[moq::DMT_StagesWon], 1);
  // Kills and combo are lower bounds, as they depend on how the fight went; the stage and the boss
  // are exact.
  EXPECT_GE(achieved[moq::AT_EnemiesKilled], 3) << "the slime, the brute and the boss";
  EXPECT_EQ(today[moq::DMT_EnemiesKilled], achieved[moq::AT_EnemiesKilled]) << "one day, one stage";
  EXPECT_EQ(today[moq::DMT_BossesKilled], 1) << "the Slime King";
  EXPECT_GE(achieved[moq::AT_BestCombo], 3);

  // The demo's goals: "Lantern Bearer" (a stage won, 5 diamonds) and today's "Victory" (150 gold).
  moq::AchievementManager& achievements = moq::AchievementManager::getInstance();
  moq::DailyMissionManager& missions = moq::DailyMissionManager::getInstance();
  EXPECT_EQ(achievements.getAchievementCompleteCondition(moq::AT_StagesWon), std::make_pair(false, 100.0f));
  EXPECT_EQ(missions.getDailyMissionCompleteCondition(moq::DMT_StagesWon), std::make_pair(false, 100.0f));
  EXPECT_EQ(missions.getDailyMissionCompleteCondition(moq::DMT_BossesKilled), std::make_pair(false, 100.0f));
  EXPECT_EQ(missions.getDailyMissionCompleteCondition(moq::DMT_EnemiesKilled), std::make_pair(false, 100.0f));

  // Taken after the stage, which may itself have paid something, so that the claims are judged by
  // the difference alone: 5 diamonds and 150 gold.
  const int diamonds = account->get<moq::RDGameTrait::diamond>();
  const int gold = account->get<moq::RDGameTrait::gold>();
  // The result does not tell whether it paid: this claim returns false and still adds 5 diamonds,
  // whereas the mission's claim returns true. The balance is what proves the payment.
  EXPECT_FALSE(achievements.doGetAchievementRewardLogic(moq::AT_StagesWon)) << "paid; the chain ends here";
  EXPECT_EQ(account->get<moq::RDGameTrait::diamond>(), diamonds + 5);
  EXPECT_TRUE(missions.doGetDailyMissionRewardLogic(moq::DMT_StagesWon));
  EXPECT_EQ(account->get<moq::RDGameTrait::gold>(), gold + 150);
  // The first of the pair turns from false to true with the claim, while the completion stays at
  // 100.
  EXPECT_EQ(achievements.getAchievementCompleteCondition(moq::AT_StagesWon), std::make_pair(true, 100.0f));

  EXPECT_FALSE(achievements.doGetAchievementRewardLogic(moq::AT_StagesWon));
  EXPECT_FALSE(missions.doGetDailyMissionRewardLogic(moq::DMT_StagesWon)) << "claimed already";
  EXPECT_EQ(account->get<moq::RDGameTrait::diamond>(), diamonds + 5);
  EXPECT_EQ(account->get<moq::RDGameTrait::gold>(), gold + 150);
}

}  // namespace
