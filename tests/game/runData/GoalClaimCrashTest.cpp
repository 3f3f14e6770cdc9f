// Claims survive the process dying at any moment. A child process plays one day after another on the
// save file: the day's draw, enough progress for today's mission and the next achievement of a long
// chain, both claims; it reports every day it finished down a pipe. It is killed with SIGKILL at a random
// moment, inside a save or between them. After every kill the game starts on the file and the file must
// hold a whole step: the gold is exactly what the claimed goals paid (nothing paid twice, nothing paid
// without its goal marked taken), the chain is claimed in order, and the last reported day is there.
//
// RUCKWERK_CRASH_KILLS and RUCKWERK_CRASH_SEED work as for every crash test (tests/support/KilledChild.h).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "component/common/Date.h"
#include "game/data/GameDataId.h"
#include "tests/game/runData/RunDataRulesFixture.h"
#include "tests/support/KilledChild.h"

namespace run_data_test {
namespace {

constexpr int kDefaultKills = 25;
constexpr int kMaxDelayMicros = 30000;
constexpr int kChainLength = 20000;
constexpr int kDailyGold = 50;  // today's stages-won mission of the fixture

int chainGold(int goal) {
  return 100 + goal % 97;
}

// What the file holds, read through a start of the game on the first day.
struct Progress {
  int day = 0;              // days played after the first start
  bool dailyTaken = false;  // today's mission claimed
  int claimed = 0;          // achievements claimed, a prefix of the chain
  int gold = 0;
  std::string problem;

  // Steps done: each day is its draw, its daily claim and its achievement claim.
  int steps() const { return day == 0 ? 0 : 3 * (day - 1) + 1 + dailyTaken + (claimed == day); }
};

class GoalClaimCrashTest : public RunDataRulesTest {
 protected:
  void SetUp() override {
    RunDataRulesTest::SetUp();
    // One chain of stages won: goal k needs k + 1 wins, pays its own amount of gold and links to k + 1.
    source->counts[moq::GDT_Achievement] = kChainLength;
    for (int k = 0; k < kChainLength; ++k) {
      source->values[{17, k, 2}] = moq::AT_StagesWon;
      source->values[{17, k, 3}] = k + 1;
      source->values[{17, k, 4}] = chainGold(k);
      source->values[{17, k, 5}] = 0;
      source->vectors[{17, k, 6}] = {0, k + 1 < kChainLength ? k + 1 : 0};
    }
    firstDay_ = kx::Date::toDayNumber(2024, 3, 10);
  }

  void setDay(int day) {
    const kx::Date date = kx::Date::fromDayNumber(firstDay_ + day);
    setNow(date.year, date.month, date.day, 12, 0, 0);
  }
  const moq::RDAchievementData& chainGoal(int k) {
    return moq::RunDataManager::getInstance().getAchievementDatas()[size_t(k)];
  }
  int storedDay() {
    const kx::Date date = kx::Date::fromPacked(account().get<moq::RDGameTrait::lastRefreshDate>());
    return int(kx::Date::toDayNumber(date.year, date.month, date.day) - firstDay_);
  }
  // A start on the first day: a later stored day is never drawn again, so the start changes nothing.
  void startOnFirstDay() {
    setDay(0);
    start();
  }

  Progress progressOnFile() {
    startOnFirstDay();
    Progress p;
    p.day = storedDay();
    p.gold = gold();
    const moq::RDDailyMissionData* mission =
        moq::DailyMissionManager::getInstance().getDailyMissionData(moq::DMT_StagesWon);
    if (!mission) return p.problem = "no mission of stages won", p;
    p.dailyTaken = mission->isRewardTaken();
    while (p.claimed < kChainLength && chainGoal(p.claimed).isRewardTaken()) ++p.claimed;
    for (int k = p.claimed; k < kChainLength; ++k)
      if (chainGoal(k).isRewardTaken()) return p.problem = "goal " + std::to_string(k) + " taken out of order", p;
    int paid = 0;
    for (int k = 0; k < p.claimed; ++k) paid += chainGold(k);
    if (p.day > 0) paid += kDailyGold * (p.day - 1 + p.dailyTaken);
    if (p.gold != paid)
      return p.problem = "gold " + std::to_string(p.gold) + " but the claims paid " + std::to_string(paid), p;
    if (p.day > 0 && p.claimed != p.day && p.claimed != p.day - 1)
      return p.problem = std::to_string(p.claimed) + " achievements on day " + std::to_string(p.day), p;
    if (p.day > 0 && p.claimed == p.day && !p.dailyTaken) return p.problem = "the claims of a day out of order", p;
    return p;
  }

  // Plays day after day from what the file holds; writes each finished day to `acks`.
  [[noreturn]] void playForever(int acks) {
    startOnFirstDay();
    int day = storedDay();
    auto& daily = moq::DailyMissionManager::getInstance();
    auto& achievements = moq::AchievementManager::getInstance();
    for (;;) {
      const bool dayDone = day > 0 && daily.getDailyMissionCompleteCondition(moq::DMT_StagesWon).first &&
                           chainGoal(day - 1).isRewardTaken();
      if (day == 0 || dayDone) {
        setDay(++day);
        if (!account().checkDateTimeThenRefreshData()) _exit(3);
        // On every other day the draw is written at the end of its frame; on the others it goes out with
        // the first claim.
        if (day % 2) frameEnd();
      }
      while (daily.getDailyMissionCompleteCondition(moq::DMT_StagesWon).second < 100.0f)
        daily.updateDailyMissionValue(moq::DMT_StagesWon, 1);
      if (!daily.getDailyMissionCompleteCondition(moq::DMT_StagesWon).first &&
          !daily.doGetDailyMissionRewardLogic(moq::DMT_StagesWon))
        _exit(4);
      if (!chainGoal(day - 1).isRewardTaken()) {
        while (achievements.getAchievementCompleteCondition(moq::AT_StagesWon).second < 100.0f)
          achievements.updateAchievementValue(moq::AT_StagesWon, 1, false);
        if (!achievements.doGetAchievementRewardLogic(moq::AT_StagesWon)) _exit(5);
      }
      frameEnd();
      if (write(acks, &day, sizeof day) != sizeof day) _exit(6);
      if (day + 1 >= kChainLength) _exit(7);
    }
  }

  int64_t firstDay_ = 0;
};

TEST_F(GoalClaimCrashTest, EveryKillLeavesEachClaimPaidOnceWithItsGoalTaken) {
  testing_support::CrashPlan plan("goal claim crash test", kDefaultKills, kMaxDelayMicros);
  const int kills = plan.kills();
  const uint32_t seed = plan.seed();

  int acknowledged = 0;
  int lastSteps = 0;
  int midDay = 0;  // kills that left a day drawn but not fully claimed
  for (int kill = 0; kill < kills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill) + ", seed " + std::to_string(seed));
    // The child opens the file itself: no connection may cross the fork.
    moq::RunDataManager::resetInstance();
    kx::SQLInstance::resetInstance();
    engine::TaskQueue::main().clear();
    const testing_support::KilledChild child =
        testing_support::runAndKill([this](int acks) { playForever(acks); }, plan.nextDelayMicros(), 60000);
    ASSERT_EQ(child.problem, "") << "(the first report is the first day finished)";
    for (int day : child.reports) {
      ASSERT_EQ(day, acknowledged + 1) << "a finished day was lost before the next start";
      acknowledged = day;
    }

    const Progress found = progressOnFile();
    ASSERT_EQ(found.problem, "") << "on day " << found.day;
    ASSERT_GE(found.steps(), 3 * acknowledged) << "the file lost a reported day";
    ASSERT_LE(found.steps(), 3 * acknowledged + 3) << "the file is ahead of the child";
    ASSERT_GE(found.steps(), lastSteps) << "progress went back";
    midDay += found.steps() % 3 != 0;
    lastSteps = found.steps();
    acknowledged = found.steps() / 3;
  }
  std::printf("goal claim crash test: %d kills, %d in the middle of a day, %d days played\n", kills, midDay,
              acknowledged);
  RecordProperty("kills_mid_day", midDay);
  EXPECT_GE(acknowledged, kills) << "every child must have finished at least one day";
}

}  // namespace
}  // namespace run_data_test
