// A session of play, then the process is killed at the end of a frame: the next start has the same
// progress in memory as before the kill.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/game/runData/RunDataRulesFixture.h"

namespace run_data_test {
namespace {

using moq::RDGameTrait;
using moq::RDHeroTrait;
using moq::RDStageTrait;

// The comma after each value keeps neighbours apart: {1, 12} prints as 1,12, and {11, 2} as 11,2,
// so two different arrays of numbers cannot give the same text.
template <class T, size_t N>
std::ostream& operator<<(std::ostream& out, const std::array<T, N>& values) {
  for (const T& value : values) out << value << ",";
  return out;
}

// A std::map iterates in key order, so equal maps print the same text whatever order their entries
// were added in.
std::ostream& operator<<(std::ostream& out, const std::map<int, int>& pairs) {
  for (const auto& [key, value] : pairs) out << key << ":" << value << ",";
  return out;
}

class RunDataRestartTest : public RunDataRulesTest {
 protected:
  // Every stored member and what is rebuilt from them at start, one line per record.
  std::string progress() {
    std::ostringstream out;
    moq::RDGameData& a = account();
    out << "account " << a.get<RDGameTrait::curHeroIndex>() << " " << a.get<RDGameTrait::curStageIndex>() << " "
        << gold() << " " << diamonds() << " " << energy() << " " << a.get<RDGameTrait::passiveSkillLevels>() << " "
        << a.get<RDGameTrait::freeGoldTime>() << " " << a.get<RDGameTrait::freeDiamondTime>() << " "
        << a.get<RDGameTrait::lastStarRewardIndex>() << " " << a.get<RDGameTrait::achievementValues>() << " "
        << a.get<RDGameTrait::dailyMissionValues>() << " " << a.get<RDGameTrait::lastRefreshDate>() << " "
        << a.get<RDGameTrait::currentDailyMissions>() << " " << a.get<RDGameTrait::adDiamondTime>() << " "
        << a.get<RDGameTrait::lastTimeStamp>() << " " << a.get<RDGameTrait::canSignIn>() << " "
        << a.get<RDGameTrait::lastSignInDate>() << " " << a.get<RDGameTrait::adGoldTime>() << " "
        << a.get<RDGameTrait::energyTime>() << " " << a.get<RDGameTrait::revengeTime>() << " "
        << a.get<RDGameTrait::socialLoginRewardTaken>() << " " << a.getCurMaxStageIndex() << " "
        << a.getStageStarCount() << " " << a.getPassiveSkillValue(moq::PST_StageScore) << "\n";
    for (moq::RDHeroData& h : moq::RunDataManager::getInstance().getHeroDatas()) {
      out << "hero " << h.getIndex() << " " << h.isUnlock() << " " << h.getLevel() << " " << h.getExp() << " "
          << h.get<RDHeroTrait::propertyLevels>() << " " << h.get<RDHeroTrait::skillLevels>() << " " << h.getMaxExp()
          << " " << h.getFightValues().maxHp << " " << h.getFightValues().atk << "\n";
    }
    for (moq::RDStageData& s : moq::RunDataManager::getInstance().getStageDatas()) {
      out << "stage " << s.getIndex() << " " << s.isUnlock() << " " << s.get<RDStageTrait::difficultResults>() << " "
          << s.get<RDStageTrait::failedCount>() << "\n";
    }
    // Goals add only their index and the taken flag; the counters behind them are already on the
    // account line.
    for (const auto& goal : moq::RunDataManager::getInstance().getAchievementDatas())
      out << "achievement " << goal.getIndex() << " " << goal.isRewardTaken() << "\n";
    for (const auto& goal : moq::RunDataManager::getInstance().getDailyMissionDatas())
      out << "daily " << goal.getIndex() << " " << goal.isRewardTaken() << "\n";
    return out.str();
  }
};

TEST_F(RunDataRestartTest, AKillAtTheEndOfAFrameLosesNothing) {
  // The fixture's setUp only prepares the data, clock and hooks, so this has to come before
  // account(), hero() or stage() is used.
  start();
  account().doGetSignRewardLogic();
  // Replaces the total, including whatever the sign-in reward added, so the two diamond purchases
  // below start from exactly 1000.
  account().set<RDGameTrait::diamond>(1000);
  account().levelUpPassiveSkillByCostDiamond(moq::PST_StageScore);
  account().doCurHeroLvUpByCostDiamond(5);
  hero(0).levelUpHeroBasePropertyByCostGold(moq::HBPT_Atk);  // no gold yet: refused
  // Changed on the fake skill itself, with no run-data call to announce it. Rows 7 and 8 are the
  // skills linked to hero 0; at() throws if none was created for row 7.
  hooks->skills.at(7)->level = 2;
  // 3600 frames at 60 per second make the 60 seconds that the first free gold waits for. Its 100
  // gold is what the second try at the attack property can spend.
  frames(3600);
  account().doGetFreeGoldLogic();
  hero(0).levelUpHeroBasePropertyByCostGold(moq::HBPT_Atk);

  // Two stages won, one lost.
  for (int s : {1, 2}) {
    account().setCurrentStageIndex(s);
    account().startNewStageWithOutCheckEnergy();
    frames(30, true);
    // No frame passes between the twelve calls, so the 120-frame combo window cannot run out, and
    // the count passes the combo step of 10.
    for (int i = 0; i < 12; ++i) account().addGameCombo();
    account().addLevelScore(400);
    account().countEnemyKilled(2);
    account().countDamageDealt(1234);
    account().initBeforeStageEnd();
    account().initAfterStageEnd();
    hero(0).addExp(80.0f);
    frameEnd();
  }
  stage(1).doGetFirstRewardByCurrentDifficultLogic();
  // Stage 3 is the one with a hero trial, set for 3 attempts; it is lost once here.
  account().setCurrentStageIndex(3);
  account().startNewStageWithOutCheckEnergy();
  account().countDamageTaken(99);
  account().doStageFailedCountAndPopUpHeroTryUILogic();
  account().returnToGameStageUI();
  account().doGetStarRewardLogicByIndex(0);
  stage(3).setUnlock(true, true);
  hero(1).unlock();
  account().setCurrentHeroIndex(1);
  // Two wins reach the chain's first target of 1 but not the second, 5.
  moq::AchievementManager::getInstance().doGetAchievementRewardLogic(moq::AT_StagesWon);
  moq::DailyMissionManager::getInstance().doGetDailyMissionRewardLogic(moq::DMT_StagesWon);
  account().doGetFreeADStageEnergyLogic();
  frames(1);
  // Runs the queued tasks, saves among them. The restart clears the queue without running it, so a
  // save still waiting there would be lost.
  frameEnd();

  const std::string before = progress();
  // If the unlock had no effect, both snapshots could still match, and the comparison below would
  // prove less than it seems to.
  ASSERT_NE(before.find("hero 1 1 "), std::string::npos) << "the session unlocked hero 1:\n" << before;
  // The clock stays where it was, so no change of day can alter the daily records between the two
  // snapshots.
  killAndRestart();
  EXPECT_EQ(progress(), before);
}

}  // namespace
}  // namespace run_data_test
