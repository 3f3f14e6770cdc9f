// The account's side of play: starting and leaving stages, combo timing, score, the hero trial and the
// counters blows feed.
#include <gtest/gtest.h>

#include <climits>

#include "tests/game/runData/RunDataRulesFixture.h"

namespace run_data_test {
namespace {

using moq::RDGameTrait;

class RDGameDataStageTest : public RunDataRulesTest {
 protected:
  // Sets a level directly, without paying or touching the counters. Bonuses are worked out from
  // the levels ahead of time, so the refresh is needed for the new level to take effect. The type
  // is used as an index unchecked and must be a valid skill.
  void setPassiveSkillLevel(int type, int level) {
    account().get<RDGameTrait::passiveSkillLevels>()[size_t(type)] = level;
    account().refreshPassiveSkillValue();
  }
};

TEST_F(RDGameDataStageTest, AStageStartPaysItsEnergyAndSendsTheFightDriverToItsMap) {
  start();
  ASSERT_EQ(account().get<RDGameTrait::curStageIndex>(), 1);
  EXPECT_TRUE(account().isStageEnergyEnough());
  // Despite the missing check, the start still charges: 10 energy become 8.
  EXPECT_TRUE(account().startNewStageWithOutCheckEnergy());
  EXPECT_EQ(energy(), 8) << "Easy costs 2";
  EXPECT_EQ(hooks->levels, std::vector<int>{10});
  EXPECT_EQ(hooks->states, std::vector<int>{3});
  frameEnd();
  killAndRestart();
  EXPECT_EQ(energy(), 8) << "a kill in the fight does not give the energy back";

  // Hard costs 4, so the 3 energy set below are one short.
  stage(1).setCurrentDifficult(moq::SDT_Hard);
  account().set<RDGameTrait::energy>(3);
  EXPECT_FALSE(account().isStageEnergyEnough());
  EXPECT_FALSE(account().replayStageWithCheckEnergy()) << "Hard costs 4";
  EXPECT_EQ(energy(), 3);
  // Takes no energy, and therefore goes through with the balance that was just refused.
  EXPECT_TRUE(account().replayStageWithoutCostEnergy());
  EXPECT_EQ(energy(), 3);
  EXPECT_EQ(account().getReplayCount(), 2);
  EXPECT_EQ(hooks->levels, (std::vector<int>{10, 12})) << "the refused replay sent nobody";

  // Going back to the stage menu ends the series of replays and sends the driver to map 0.
  account().returnToGameStageUI();
  EXPECT_EQ(account().getReplayCount(), 0);
  EXPECT_EQ(hooks->levels.back(), 0) << "back to the hub map";
  EXPECT_EQ(hooks->states.back(), 3);
  account().returnToGameMainMenuUI();
  EXPECT_EQ(hooks->skippedEntrances, (std::vector<std::string>{"stage/or1", "mainmenu/or1"}));
}

TEST_F(RDGameDataStageTest, AComboEndsWhenItsWindowRunsOutAtTheSlowMotionPace) {
  start();
  // Frames follow from the window at 60 per second: 2.00 s is 120 frames, or 240 when slow motion
  // halves the pace. At level 2 the window is 2.13 s, which is 127.8 frames and is cut to 127.
  struct Case {
    float slowMotion;
    int comboTimeLevel;
    int framesToEnd;
  };
  // The window is (200 + combo-time bonus) hundredths of a second; the bonus is 13 per level above 1.
  const Case cases[] = {{1.0f, 1, 120}, {0.5f, 1, 240}, {1.0f, 2, 127}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "slow motion " << c.slowMotion << " level " << c.comboTimeLevel);
    setPassiveSkillLevel(moq::PST_ComboTime, c.comboTimeLevel);
    hooks->slowMotion = c.slowMotion;
    // Each case starts with the combo at zero and picks up the bonus set just before.
    account().initWhenStageStart();
    frames(5, true);
    account().addGameCombo();
    account().addGameCombo();
    EXPECT_EQ(account().getStageRun().combo, 2);
    // Cleared after the hits so that the list shows just the refresh made when the combo ends.
    hooks->specialRefreshes.clear();
    // One frame short of the window the combo must still stand, which pins the end to an exact
    // frame.
    frames(c.framesToEnd - 1, true);
    EXPECT_EQ(account().getStageRun().combo, 2);
    hooks->paused = true;
    // Far longer than the longest window of 240 frames, so any time counted during the pause would
    // end the combo.
    frames(500, true);
    EXPECT_EQ(account().getStageRun().combo, 2) << "a paused fight stands still";
    hooks->paused = false;
    frames(1, true);
    EXPECT_EQ(account().getStageRun().combo, 0);
    EXPECT_EQ(hooks->specialRefreshes, std::vector<std::string>{"fm1/or14"});
  }
}

TEST_F(RDGameDataStageTest, CombosFeedTheCountersAndTheBestComboKeepsItsMaximum) {
  start();
  account().initWhenStageStart();
  for (int i = 0; i < 12; ++i) account().addGameCombo();
  // Lets the first combo run out. Otherwise the 5 further hits would extend it to 17 and the best
  // combo would not stay at 12.
  frames(fixture::kComboWindowFrames, true);
  for (int i = 0; i < 5; ++i) account().addGameCombo();
  EXPECT_EQ(achievement(moq::AT_ComboHits), 17);
  EXPECT_EQ(achievement(moq::AT_BestCombo), 12);
  EXPECT_EQ(daily(moq::DMT_BestCombo), 12);
}

TEST_F(RDGameDataStageTest, ComboDamageAndScoreGrowPerWholeStep) {
  start();
  source->values[{15, 0, 22}] = 5;  // combo damage: 5 per level
  setPassiveSkillLevel(moq::PST_ComboDamage, 2);
  setPassiveSkillLevel(moq::PST_StageScore, 3);  // 15 per level: 30
  // The result is 100 plus the bonus for each whole step. A combo of 25 with step 10 has 2 steps:
  // damage 100 + 2 * 5 = 110, score 100 + 2 * 30 = 160. Below one step the result is 0, not 100,
  // and a step of 0 also gives 0 instead of dividing.
  struct Case {
    int combo, step;
    int wantDamage, wantScore;
  };
  const Case cases[] = {{9, 10, 0, 0}, {10, 10, 105, 130}, {25, 10, 110, 160}, {25, 0, 0, 0}, {0, 10, 0, 0}};
  for (const Case& c : cases) {
    source->values[{0, 0, 15}] = c.step;
    source->values[{0, 0, 17}] = c.step;
    // Resets the combo left by the previous case, so the hits that follow count from zero.
    account().initWhenStageStart();
    for (int i = 0; i < c.combo; ++i) account().addGameCombo();
    EXPECT_EQ(account().getGameComboDamage(), c.wantDamage) << c.combo << " / " << c.step;
    EXPECT_EQ(account().getGameComboScore(), c.wantScore) << c.combo << " / " << c.step;
  }
}

TEST_F(RDGameDataStageTest, TheScoreTakesTheStageScoreBonusPerCombo) {
  start();
  // Level 3 gives a bonus of 30. Combo 20 with step 10 makes b = 30 * 20 / 10 = 60, so 100 points
  // become 160. Combo 5 still earns 30 * 5 / 10 = 15, because the product is formed before the
  // division; no whole step is needed here. A step of 0 adds no bonus, and a result beyond the int
  // range stays at INT_MAX.
  struct Case {
    int scoreLevel, combo, step;
    int points, want;
  };
  // b = bonus * combo / step, points * (b + 100) / 100.
  const Case cases[] = {{1, 20, 10, 100, 100},
                        {3, 20, 10, 100, 160},
                        {3, 5, 10, 100, 115},
                        {3, 20, 0, 100, 100},
                        {3, 20, 10, INT_MAX, INT_MAX}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.scoreLevel << " combo " << c.combo << " step " << c.step);
    source->values[{0, 0, 17}] = c.step;
    setPassiveSkillLevel(moq::PST_StageScore, c.scoreLevel);
    account().initWhenStageStart();
    for (int i = 0; i < c.combo; ++i) account().addGameCombo();
    hooks->specialRefreshes.clear();
    account().addLevelScore(c.points);
    EXPECT_EQ(account().getStageRun().score, c.want);
    EXPECT_EQ(hooks->specialRefreshes, std::vector<std::string>{"fm1/tb11"});
  }
}

TEST_F(RDGameDataStageTest, StageTimeStandsStillWhileTheHeroBurstsAndHitPointsAreInPercent) {
  start();
  account().initWhenStageStart();
  // The hero object is read by variable number: 1 is the current and 2 the maximum hit points,
  // here 600 of 1000 for 60 percent. Number 3 arrives as sp, and 27 is the bursting flag.
  hooks->heroObject = {{1, 600.0f}, {2, 1000.0f}, {3, 40.0f}, {23, 5.0f}, {27, 0.0f}};
  hooks->slowMotion = 0.5f;
  // Stage time advances by the slow motion factor per frame: 10 * 0.5 = 5.
  frames(10, true);
  EXPECT_FLOAT_EQ(account().getStageRun().stageTime, 5.0f);
  EXPECT_EQ(account().getStageRun().heroHpPercent, 60);
  // The flag a frame reads is the one copied from the hero object the frame before.
  hooks->heroObject[27] = 1.0f;
  // The first of these frames still sees the old flag and adds 0.5; the other nine see the burst
  // and add nothing, giving 5.5.
  frames(10, true);
  EXPECT_FLOAT_EQ(account().getStageRun().stageTime, 5.5f);
  EXPECT_FLOAT_EQ(hero(0).getFightValues().sp, 40.0f);
  EXPECT_TRUE(hero(0).isBursting());
  frames(10, false);
  EXPECT_FLOAT_EQ(account().getStageRun().stageTime, 5.5f) << "the menus do not play the stage";
  hooks->heroObject[2] = 0.0f;
  frames(2, true);
  EXPECT_EQ(account().getStageRun().heroHpPercent, 0) << "no maximum, no division";
}

TEST_F(RDGameDataStageTest, TheStagesGoldIsPaidOnceAtTheEnd) {
  start();
  account().initWhenStageStart();
  // Gold gathered during play is kept apart from the balance until the stage has ended.
  account().addStageGold(70);
  account().addStageGold(30);
  EXPECT_EQ(gold(), 0);
  account().initBeforeStageEnd();
  account().initAfterStageEnd();
  // The second call must find the gathered gold already paid out, so the balance stays at 70 + 30
  // = 100.
  account().initAfterStageEnd();
  EXPECT_EQ(gold(), 100);
  EXPECT_TRUE(stage(2).isUnlock()) << "winning opens the next stage";
  EXPECT_TRUE(stage(2).isNewUnlock());
  EXPECT_EQ(account().getCurMaxStageIndex(), 2);
}

TEST_F(RDGameDataStageTest, AnalyticsNamesTellTheStageAndItsDifficulty) {
  start();
  // The last case uses a difficulty that does not exist and is named Easy.
  struct Case {
    int stage, difficulty;
    const char* want;
  };
  const Case cases[] = {{3, moq::SDT_Hard, "Stage_3_Hard"},
                        {1, moq::SDT_Normal, "Stage_1_Normal"},
                        {0, moq::SDT_Easy, "Stage_0_Easy"},
                        {2, 7, "Stage_2_Easy"}};
  for (const Case& c : cases) {
    account().setCurrentStageIndex(c.stage);
    stage(c.stage).setCurrentDifficult(c.difficulty);
    EXPECT_EQ(account().getCurrentStageDifficultUMString(), c.want);
  }
  // An index without a stage is ignored, and the stage chosen by the last case stays current.
  account().setCurrentStageIndex(9);
  EXPECT_EQ(account().get<RDGameTrait::curStageIndex>(), 2) << "no stage 9";
}

TEST_F(RDGameDataStageTest, TheHeroTrialIsOfferedWhenItsRuleSaysSo) {
  // The offer comes on exactly the fifth failure, not from the fifth on, or when the replays get
  // there: two meet a threshold of 3, one does not. A threshold of 0 turns it off even for the
  // fifth failure, as do a running trial and an already unlocked hero.
  struct Case {
    const char* what;
    int failedBefore, replays, threshold;
    bool trialRunning, heroUnlocked;
    bool offered;
  };
  const Case cases[] = {
      {"the fifth failure", 4, 0, 3, false, false, true},
      {"the sixth failure", 5, 0, 3, false, false, false},
      {"the second replay with threshold 3", 0, 2, 3, false, false, true},
      {"the first replay", 0, 1, 3, false, false, false},
      {"no threshold", 4, 0, 0, false, false, false},
      {"a trial is running", 4, 0, 3, true, false, false},
      {"the hero is already the player's", 4, 0, 3, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    source->values[{11, 3, 8}] = c.threshold;
    // A new account for each case, so that replay counts, trials and failures do not carry over.
    startFresh();
    hooks->forms.clear();
    account().setCurrentStageIndex(3);
    // The call under test adds the present failure itself, so 4 stored here makes it the fifth.
    stage(3).set<moq::RDStageTrait::failedCount>(c.failedBefore);
    for (int i = 0; i < c.replays; ++i) account().replayStageWithoutCostEnergy();
    if (c.trialRunning) account().startHeroTrial(2, 3);
    // The offer concerns hero 1; once that hero is unlocked there is nothing left to try out.
    hero(1).set<moq::RDHeroTrait::locked>(!c.heroUnlocked);
    account().doStageFailedCountAndPopUpHeroTryUILogic();
    EXPECT_TRUE(hooks->forms.empty()) << "opened on the main thread's next turn";
    frameEnd();
    EXPECT_EQ(hooks->forms, c.offered ? std::vector<std::string>{"herotry"} : std::vector<std::string>{});
    // The failure is counted whether or not a trial is offered.
    EXPECT_EQ(stage(3).get<moq::RDStageTrait::failedCount>(), c.failedBefore + 1);
  }
  // The attempt was written at once: a kill before the frame ends keeps it.
  account().endHeroTrial();
  account().setCurrentStageIndex(3);
  // The last case left the count at 5, so this failure makes 6. No frame ends before the kill, so
  // the value can only come from an immediate write.
  account().doStageFailedCountAndPopUpHeroTryUILogic();
  killAndRestart();
  EXPECT_EQ(stage(3).get<moq::RDStageTrait::failedCount>(), 6);
}

TEST_F(RDGameDataStageTest, ATrialLendsItsLevelsToTheFightingValuesOnly) {
  start();
  // Switches both the current hero and the current stage for the length of the trial; the player's
  // own choice has to be kept aside.
  account().startHeroTrial(1, 3);
  EXPECT_EQ(account().getCurrentHeroData(), &hero(1));
  EXPECT_EQ(account().get<RDGameTrait::curStageIndex>(), 3);
  account().initWhenStageStart();
  // Trial level 5: the first four properties are worked out at level 6.
  const moq::RDHeroFightValues& lent = hero(1).getFightValues();
  EXPECT_EQ(lent.maxHp, 1000 + 5 * 100);
  EXPECT_EQ(lent.maxSp, 100 + 5 * 10);
  EXPECT_EQ(lent.spRegen, 3 + 5 * 1);
  EXPECT_EQ(lent.atk, 50 + 5 * 5);
  EXPECT_EQ(lent.critRate, 5) << "critical chance keeps the hero's own level";
  // The lent levels go into the derived values and leave the hero's own levels alone, so they have
  // no way into a save.
  EXPECT_EQ(hero(1).get<moq::RDHeroTrait::propertyLevels>(), (std::array<int, 6>{1, 1, 1, 1, 1, 1}));

  // Saves everything in the middle of the trial, when the borrowed stage and hero would be easiest
  // to store by mistake.
  account().save(moq::SaveType::All, true);
  killAndRestart();
  EXPECT_FALSE(account().isHeroTrialRunning());
  EXPECT_EQ(account().get<RDGameTrait::curStageIndex>(), 1) << "the player's own stage was stored";
  EXPECT_EQ(hero(1).get<moq::RDHeroTrait::propertyLevels>(), (std::array<int, 6>{1, 1, 1, 1, 1, 1}));
  EXPECT_FALSE(hero(1).isUnlock());

  account().startHeroTrial(1, 3);
  account().initWhenStageStart();
  // Leaving through the menu has to undo as much as a restart does: the stage and hero go back,
  // and the fighting values are worked out again, so maxHp falls from 1500 to 1000.
  account().returnToGameMainMenuUI();
  EXPECT_FALSE(account().isHeroTrialRunning());
  EXPECT_EQ(account().get<RDGameTrait::curStageIndex>(), 1);
  EXPECT_EQ(account().getCurrentHeroData(), &hero(0));
  EXPECT_EQ(hero(1).getFightValues().maxHp, 1000);
}

TEST_F(RDGameDataStageTest, BlowsFeedTheKillAndDamageCounters) {
  start();
  // The argument is the kind of object killed. All three raise the kill counters, and the two of
  // kind 2 also count as bosses.
  account().countEnemyKilled(1);
  account().countEnemyKilled(2);
  account().countEnemyKilled(2);
  account().countDamageDealt(2000000000);
  // Together 4e9, beyond the int range, so both damage counters stop at INT_MAX.
  account().countDamageDealt(2000000000);
  account().countDamageTaken(35);
  account().countFightLost();
  EXPECT_EQ(achievement(moq::AT_EnemiesKilled), 3);
  EXPECT_EQ(daily(moq::DMT_EnemiesKilled), 3);
  EXPECT_EQ(daily(moq::DMT_BossesKilled), 2) << "object kind 2 is a boss";
  EXPECT_EQ(achievement(moq::AT_DamageDealt), INT_MAX) << "saturates instead of wrapping";
  EXPECT_EQ(daily(moq::DMT_DamageDealt), INT_MAX);
  EXPECT_EQ(achievement(moq::AT_DamageTaken), 35);
  // The achievement counters are an array of 18, so kind 18 is the first index past its end; an
  // unchecked write would land outside it.
  moq::AchievementManager::getInstance().updateAchievementValue(18, 5, false);
  moq::DailyMissionManager::getInstance().updateDailyMissionValue(-1, 5);
  moq::DailyMissionManager::getInstance().updateDailyMissionValue(10, 5);
  // Comparing the whole array shows that nothing else moved: 3 kills at index 6, damage dealt at
  // 15, damage taken at 16 and the lost fight at 17.
  EXPECT_EQ(account().get<RDGameTrait::achievementValues>(),
            (std::array<int, 18>{0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, INT_MAX, 35, 1}))
      << "kinds outside the counters are ignored";
}

}  // namespace
}  // namespace run_data_test
