// The fighters' and the stage scripts' hooks reach the account: score, stage gold, combo and the counters
// of achievements and daily missions land where the result screen and the goal screens read them; the
// scripts see the hero trial the account runs.
#include "game/scene/GameFighterHooks.h"
#include "game/scene/GameScriptHooks.h"

#include <gtest/gtest.h>

#include "game/runData/RunDataTypes.h"
#include "tests/game/runData/RunDataRulesFixture.h"

namespace {

using run_data_test::RunDataRulesTest;

TEST_F(RunDataRulesTest, FighterHooksFeedTheAccountAndTheCounters) {
  moq::GameFighterHooks hooks;
  start();
  account().initWhenStageStart();
  const moq::StageRunValues before = account().getStageRun();

  hooks.addLevelScore(30);
  hooks.addStageEarnings(12);
  hooks.addGameCombo();
  EXPECT_EQ(account().getStageRun().score, before.score + 30);
  EXPECT_EQ(account().getStageRun().stageGold, before.stageGold + 12);
  EXPECT_EQ(account().getStageRun().combo, before.combo + 1);
  EXPECT_EQ(hooks.getGameComboDamage(), account().getGameComboDamage());

  const int kills = achievement(moq::AT_EnemiesKilled), damage = daily(moq::DMT_DamageDealt);
  hooks.updateAchievementValue(moq::AT_EnemiesKilled, 1);
  hooks.updateAchievementValue(moq::AT_EnemiesKilled, 1);
  hooks.updateDailyMissionValue(moq::DMT_DamageDealt, 250);
  EXPECT_EQ(achievement(moq::AT_EnemiesKilled), kills + 2) << "counters grow, they are not set";
  EXPECT_EQ(daily(moq::DMT_DamageDealt), damage + 250);

  const moq::RDStageData* stage = account().getCurrentStageData();
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(hooks.stageRecommendedAttack(), stage->getRecommendATK());
  EXPECT_EQ(hooks.enemyPowerUpPercent(), stage->getEnemyPowerUpPercentByCurrentDifficult());
}

TEST_F(RunDataRulesTest, ScriptHooksSeeTheHeroTrial) {
  moq::GameScriptHooks hooks;
  start();
  EXPECT_EQ(hooks.getTrialHeroIndex(), 0);
  account().startHeroTrial(2, 3);
  EXPECT_EQ(hooks.getTrialHeroIndex(), 2);
  account().endHeroTrial();
  EXPECT_EQ(hooks.getTrialHeroIndex(), 0);
}

}  // namespace
