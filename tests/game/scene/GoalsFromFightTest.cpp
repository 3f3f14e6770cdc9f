// Achievements and daily missions fed by blows: the fight rules call the game's own fighter hooks, which
// reach the real counters of the account; the goals they complete are announced during the stage, are
// claimed on the result screen and are still claimed after the process is killed.
#include <gtest/gtest.h>

#include <vector>

#include "game/object/FightObject.h"
#include "game/runData/GoalNotices.h"
#include "game/scene/GameFighterHooks.h"
#include "tests/game/object/FighterFixture.h"
#include "tests/game/runData/RunDataRulesFixture.h"

namespace {

using fighter_test::keyEntry;
using fighter_test::Placement;
using moq::FightObject;
using moq::GoalNotice;
using Kind = moq::GoalNotice::Kind;

// The fixture's scripted machines and recorded screens, with everything the account hears from a fight
// going through the game's hooks.
class AccountFighterHooks : public fighter_test::RecordingHooks {
 public:
  void addGameCombo() override { game.addGameCombo(); }
  int getGameComboDamage() override { return game.getGameComboDamage(); }
  void addLevelScore(int points) override { game.addLevelScore(points); }
  void updateAchievementValue(int type, int value) override { game.updateAchievementValue(type, value); }
  void updateDailyMissionValue(int type, int value) override { game.updateDailyMissionValue(type, value); }

  moq::GameFighterHooks game;
};

// Goals of the small game measured on blows: an achievement of three kills (row 4, 70 gold, no next
// goal) and a daily mission of one boss (row 5, 2 diamonds).
constexpr int kKillsGoal = 4;
constexpr int kBossGoal = 5;

class GoalsFromFightTest : public fighter_test::FighterFixture {
 protected:
  GoalsFromFightTest() {
    hooks_ = std::make_shared<AccountFighterHooks>();
    moq::FighterHooks::install(hooks_);
    rig.setUp();
    auto& v = rig.source->values;
    rig.source->counts[17] = 5;
    v[{17, kKillsGoal, 2}] = moq::AT_EnemiesKilled, v[{17, kKillsGoal, 3}] = 3, v[{17, kKillsGoal, 4}] = 70;
    rig.source->counts[18] = 6;
    v[{18, kBossGoal, 2}] = moq::DMT_BossesKilled, v[{18, kBossGoal, 3}] = 1, v[{18, kBossGoal, 5}] = 2;
  }
  ~GoalsFromFightTest() override { rig.tearDown(); }

  // A striker facing right at x 500 and three enemies of 50 hit points within its reach, the last a boss;
  // the striker's machine offers its current frame to every group on each run.
  std::vector<engine::RefPtr<FightObject>> arena() {
    addAnimation("striker", fighter_test::strikerAnimation({keyEntry(4, {1, 0, 0, 0})}));
    data_.set(moq::GDT_FightObject, 0, 1, 50);
    data_.set(moq::GDT_FightObject, 0, 2, 100);
    std::vector<Placement> placements(4);
    for (size_t i = 1; i < placements.size(); ++i) {
      placements[i].at = {540, 250};
      placements[i].ex[0] = 0;
    }
    placements[3].ex[7] = 2;  // the boss
    std::vector<engine::RefPtr<FightObject>> level = makeLevel(placements, {"striker"});
    level[0]->groupID = 1;
    for (size_t i = 1; i < level.size(); ++i) level[i]->groupID = 2;
    FightObject* striker = level[0].get();
    ai(*striker).behaviours["stand"] = [striker](fighter_test::ScriptedAI&) { striker->attackWithCurrentFrame({-1}); };
    frames(2);
    return level;
  }
  int achievement(int type) { return rig.achievement(type); }
  int daily(int type) { return rig.daily(type); }
  std::vector<GoalNotice> notices() {
    std::vector<GoalNotice> all;
    while (auto notice = moq::GoalNotices::getInstance().takeNotice()) all.push_back(*notice);
    return all;
  }

  run_data_test::RunDataRig rig;
};

TEST_F(GoalsFromFightTest, BlowsFeedTheCountersAnnounceTheGoalsTheyCompleteAndTheClaimsSurviveAKill) {
  rig.start();
  rig.account().setCurrentStageIndex(1);
  ASSERT_TRUE(rig.account().startNewStageWithOutCheckEnergy());
  std::vector<engine::RefPtr<FightObject>> level = arena();
  FightObject& striker = *level[0];
  striker.setObjectActionID(fighter_test::Attack);
  striker.clip()->setPlayState(kx::AniPlayStateOnce, true);
  frame();
  for (size_t i = 1; i < level.size(); ++i) EXPECT_LE(level[i]->getObjectProperty(kx::Hp), 0.0f) << i;

  EXPECT_EQ(achievement(moq::AT_EnemiesKilled), 3);
  EXPECT_EQ(daily(moq::DMT_EnemiesKilled), 3);
  EXPECT_EQ(daily(moq::DMT_BossesKilled), 1);
  EXPECT_EQ(achievement(moq::AT_ComboHits), 3);
  EXPECT_EQ(achievement(moq::AT_BestCombo), 3);
  EXPECT_EQ(daily(moq::DMT_BestCombo), 3);
  EXPECT_GE(achievement(moq::AT_DamageDealt), 150) << "the full blow of at least 50 on each";
  EXPECT_EQ(daily(moq::DMT_DamageDealt), achievement(moq::AT_DamageDealt));
  EXPECT_EQ(rig.account().getStageRun().combo, 3);
  EXPECT_EQ(rig.account().getStageRun().score, achievement(moq::AT_DamageDealt));
  EXPECT_EQ(notices(), (std::vector<GoalNotice>{{Kind::Achievement, moq::AT_EnemiesKilled, kKillsGoal},
                                                {Kind::DailyMission, moq::DMT_BossesKilled, kBossGoal}}));
  EXPECT_GE(rig.hooks->goalNoticeCalls, 2);

  // The win, then the claims on the result screen.
  rig.account().initBeforeStageEnd();
  EXPECT_EQ(notices(), (std::vector<GoalNotice>{{Kind::Achievement, moq::AT_StagesWon, 0},
                                                {Kind::DailyMission, moq::DMT_StagesWon, 0}}));
  EXPECT_TRUE(rig.account().isAchievementCanGetReward());
  EXPECT_FALSE(moq::AchievementManager::getInstance().doGetAchievementRewardLogic(moq::AT_EnemiesKilled))
      << "paid; a chain of one goal";
  EXPECT_TRUE(moq::DailyMissionManager::getInstance().doGetDailyMissionRewardLogic(moq::DMT_BossesKilled));
  EXPECT_EQ(rig.gold(), 70);
  EXPECT_EQ(rig.diamonds(), 2);
  rig.account().returnToGameStageUI();

  rig.killAndRestart();
  EXPECT_EQ(rig.gold(), 70);
  EXPECT_EQ(rig.diamonds(), 2);
  EXPECT_EQ(achievement(moq::AT_EnemiesKilled), 3);
  EXPECT_EQ(daily(moq::DMT_BossesKilled), 1);
  EXPECT_EQ(moq::AchievementManager::getInstance().getAchievementCompleteCondition(moq::AT_EnemiesKilled),
            std::make_pair(true, 100.0f));
  EXPECT_EQ(moq::DailyMissionManager::getInstance().getDailyMissionCompleteCondition(moq::DMT_BossesKilled),
            std::make_pair(true, 100.0f));
  EXPECT_FALSE(moq::DailyMissionManager::getInstance().doGetDailyMissionRewardLogic(moq::DMT_BossesKilled));
  EXPECT_EQ(rig.diamonds(), 2);
}

}  // namespace
