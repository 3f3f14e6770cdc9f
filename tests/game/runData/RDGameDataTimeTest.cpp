// The account's clock: energy and countdowns over time away and frame by frame, the daily refresh, the
// sign-in streak and the free rewards.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/runData/RunDataRulesFixture.h"

namespace run_data_test {
namespace {

using moq::RDGameTrait;
// One energy point takes 18,000 frames: 300 seconds at 60 frames a second. The clock runs in
// seconds and the countdowns in frames, so time away has to be multiplied by 60 before it lowers a
// countdown.
constexpr int kPeriod = 300 * fixture::kFps;

// Two kinds of time are in play. setNow, advanceSeconds and source->now move the wall clock, which
// a check call then compares with the account's stamp or date; frames() runs the game's own
// frames. Values are set after the account is started, because they replace what a new account
// holds.
class RDGameDataTimeTest : public RunDataRulesTest {};

// Using up the countdown gives one point, each further full period one more, and then the maximum
// of 10 applies. Twenty minutes are 72,000 frames or four periods, so 3 becomes 7.
TEST_F(RDGameDataTimeTest, TimeAwayRefillsEnergyAndLowersCountdownsButAClockMovedBackGivesNothing) {
  struct Case {
    const char* what;
    int64_t secondsAway;
    int energyBefore, countdownBefore;
    int wantEnergy, wantCountdown, wantFreeGold;
  };
  // One second is 60 frames: a countdown of 1 ends, energy goes from 3 to 4, and the other 59
  // frames are not taken off the next period, which starts full. 500 days are 2,592,000,000
  // frames, more than a 32-bit int holds, so the product needs 64 bits.
  const Case cases[] = {
      {"a minute", 60, 3, kPeriod, 3, kPeriod - 3600, 3600 - 3600},
      {"five minutes", 300, 3, kPeriod, 4, kPeriod, 0},
      {"twenty minutes: the part of a period left over is dropped", 1200, 3, kPeriod, 7, kPeriod, 0},
      {"the countdown had one frame left", 1, 3, 1, 4, kPeriod, 3600 - 60},
      {"an hour, capped at the maximum", 3600, 3, kPeriod, 10, kPeriod, 0},
      {"three days", 3 * 86400, 0, kPeriod, 10, kPeriod, 0},
      {"500 days: seconds times frames pass 2^31", 500 * 86400, 0, kPeriod, 10, kPeriod, 0},
      {"energy earned above the maximum is kept", 3600, 14, kPeriod, 14, kPeriod, 0},
      {"the clock moved back an hour", -3600, 3, 5000, 3, 5000, 3600},
      {"the clock moved back a year", -366 * 86400, 3, 5000, 3, 5000, 3600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The clock is set before the account exists, so that its first stamp is this noon and
    // secondsAway is the whole difference measured later.
    setNow(2024, 3, 10, 12, 0, 0);
    startFresh();
    account().set<RDGameTrait::energy>(c.energyBefore);
    account().set<RDGameTrait::energyTime>(c.countdownBefore);
    account().set<RDGameTrait::freeGoldTime>(3600);
    account().set<RDGameTrait::revengeTime>(100);
    advanceSeconds(c.secondsAway);
    EXPECT_TRUE(account().checkTimeThenRefreshData(false));
    EXPECT_EQ(energy(), c.wantEnergy);
    EXPECT_EQ(account().get<RDGameTrait::energyTime>(), c.wantCountdown);
    EXPECT_EQ(account().get<RDGameTrait::freeGoldTime>(), c.wantFreeGold);
    // The inner max turns a negative time away into 0, so a clock moved back leaves the 100 frames
    // alone. The outer one is the floor of the countdown: one second leaves 40, a minute leaves 0.
    EXPECT_EQ(account().get<RDGameTrait::revengeTime>(),
              std::max<int64_t>(0, 100 - 60 * std::max<int64_t>(0, c.secondsAway)));
    // This holds for a clock moved back too: the next time away is then measured from the earlier
    // time.
    EXPECT_EQ(account().get<RDGameTrait::lastTimeStamp>(), source->now) << "now is always the new stamp";
  }
}

// The first three stamps pack a month 13, a month 0 and a day 0; the last is a bare number. None
// may be turned into a time difference, which could fill the energy and end the countdowns in one
// step.
TEST_F(RDGameDataTimeTest, AStampThatIsNoTimeCreditsNothing) {
  for (uint64_t stamp : {kx::Time(2024, 13, 1, 0, 0, 0).toInt(), kx::Time(2024, 0, 5, 0, 0, 0).toInt(),
                         kx::Time(2024, 3, 0, 0, 0, 0).toInt(), uint64_t(1) << 40}) {
    startFresh();
    account().set<RDGameTrait::energy>(3);
    account().set<RDGameTrait::lastTimeStamp>(stamp);
    account().checkTimeThenRefreshData(false);
    EXPECT_EQ(energy(), 3) << stamp;
    EXPECT_EQ(account().get<RDGameTrait::freeGoldTime>(), 3600) << stamp;
  }
}

// The stamp taken on leaving replaces the older one, so the 600 seconds before it are never
// credited, although they would be worth two points. The 3600 seconds after it give twelve, and 2
// + 12 is cut to 10.
TEST_F(RDGameDataTimeTest, TheBackgroundTakesTheStampAndTheForegroundCreditsTheTimeAway) {
  moq::RunDataManager& manager = start();
  account().set<RDGameTrait::energy>(2);
  hooks->formElements["home"] = 1;
  advanceSeconds(600);
  manager.gameDidEnterBackground();
  EXPECT_EQ(energy(), 2) << "going away credits nothing";
  EXPECT_EQ(account().get<RDGameTrait::freeGoldTime>(), 3600);
  // Counted after going to the background, so that only a refresh made by the return can satisfy
  // the check below.
  const int refreshes = hooks->refreshes;
  advanceSeconds(3600);
  manager.gameWillEnterForeground();
  EXPECT_EQ(energy(), 10);
  EXPECT_EQ(account().get<RDGameTrait::freeGoldTime>(), 0);
  EXPECT_EQ(account().get<RDGameTrait::freeDiamondTime>(), 0);
  EXPECT_EQ(account().get<RDGameTrait::adGoldTime>(), 0);
  EXPECT_EQ(account().get<RDGameTrait::adDiamondTime>(), 0);
  EXPECT_GT(hooks->refreshes, refreshes) << "the home menu shows the new values";
}

// With energy at 9, the first 17,999 frames only lower the countdown to 1; the next one gives the
// point and refreshes the screen once.
TEST_F(RDGameDataTimeTest, EnergyRegeneratesFrameByFrameOnlyBelowTheMaximum) {
  start();
  account().set<RDGameTrait::energy>(9);
  frames(kPeriod - 1);
  EXPECT_EQ(energy(), 9);
  EXPECT_EQ(account().get<RDGameTrait::energyTime>(), 1);
  const int refreshes = hooks->refreshes;
  frames(1);
  EXPECT_EQ(energy(), 10);
  EXPECT_EQ(hooks->refreshes, refreshes + 1);
  // The end of the frame writes the changed data. It has to come before the restart, which reloads
  // the account from what was saved.
  frameEnd();
  killAndRestart();
  EXPECT_EQ(energy(), 10) << "the point was saved with the frame";

  // At and above the maximum nothing grows and the countdown stands at a full period.
  for (int above : {10, 15}) {
    account().set<RDGameTrait::energy>(above);
    // An odd remainder of 17 shows that the countdown is put back to a full period, not merely
    // left standing.
    account().set<RDGameTrait::energyTime>(17);
    frames(2 * kPeriod);
    EXPECT_EQ(energy(), above);
    EXPECT_EQ(account().get<RDGameTrait::energyTime>(), kPeriod);
  }
}

// The three countdowns end on frames 1, 2 and 3, so each change in the refresh count belongs to
// exactly one of them.
TEST_F(RDGameDataTimeTest, FramesCountPlayedSecondsAndRunTheCountdowns) {
  start();
  account().set<RDGameTrait::freeGoldTime>(2);
  account().set<RDGameTrait::adGoldTime>(1);
  account().set<RDGameTrait::revengeTime>(3);
  frames(1);
  EXPECT_EQ(hooks->refreshes, 0) << "an advert offer came due, but the form has no home button";
  hooks->formElements["home"] = 1;
  frames(1);
  EXPECT_EQ(hooks->refreshes, 1) << "free gold came due on the home menu";
  hooks->formElements.clear();
  frames(1);
  EXPECT_EQ(hooks->refreshes, 2) << "the revenge offer ended, on any form";
  EXPECT_EQ(account().get<RDGameTrait::freeGoldTime>(), 0);
  EXPECT_EQ(account().get<RDGameTrait::revengeTime>(), 0);
  frames(200);
  EXPECT_EQ(account().get<RDGameTrait::freeGoldTime>(), 0) << "countdowns stop at 0";
  // Whole seconds only: 203 frames make 3, and the remaining 23 are not yet counted.
  EXPECT_EQ(achievement(moq::AT_SecondsPlayed), 203 / 60);
}

// The calendar date decides, not the hours passed: one second across midnight refreshes, while
// nearly 24 hours within one day do not. An earlier date changes nothing and keeps the stored one,
// also across a year's end, where day and month alone would mislead.
TEST_F(RDGameDataTimeTest, TheDailyRefreshComesWithEveryLaterDayOnly) {
  struct Case {
    kx::Time from, to;
    bool refreshes;
  };
  const Case cases[] = {
      {{2024, 3, 10, 23, 59, 59}, {2024, 3, 11, 0, 0, 0}, true},
      {{2024, 1, 31, 20, 0, 0}, {2024, 2, 1, 8, 0, 0}, true},
      {{2024, 2, 28, 20, 0, 0}, {2024, 2, 29, 8, 0, 0}, true},
      {{2024, 2, 29, 20, 0, 0}, {2024, 3, 1, 8, 0, 0}, true},
      {{2023, 12, 31, 23, 0, 0}, {2024, 1, 1, 1, 0, 0}, true},
      {{2024, 3, 10, 0, 0, 0}, {2024, 3, 10, 23, 59, 59}, false},
      {{2024, 3, 11, 9, 0, 0}, {2024, 3, 10, 9, 0, 0}, false},
      {{2025, 1, 1, 9, 0, 0}, {2024, 12, 31, 9, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from.toInt() << " -> " << c.to.toInt());
    source->now = c.from.toInt();
    startFresh();
    ASSERT_EQ(account().get<RDGameTrait::lastRefreshDate>(), c.from.date().toPacked());
    // Signing in and the values set next move everything away from its refreshed state. Without
    // that, a refresh that did not happen could look like one that did.
    ASSERT_TRUE(account().doGetSignRewardLogic());
    account().set<RDGameTrait::energy>(2);
    account().get<RDGameTrait::dailyMissionValues>()[1] = 4;
    account().set<RDGameTrait::freeGoldTime>(0);
    source->now = c.to.toInt();
    // This call credits no time away: in the case from midnight to 23:59:59 energy stays at 2.
    account().checkDateTimeThenRefreshData();
    EXPECT_EQ(account().get<RDGameTrait::lastRefreshDate>(), (c.refreshes ? c.to : c.from).date().toPacked());
    EXPECT_EQ(account().get<RDGameTrait::canSignIn>(), c.refreshes);
    EXPECT_EQ(energy(), c.refreshes ? 10 : 2);
    EXPECT_EQ(daily(1), c.refreshes ? 0 : 4);
    EXPECT_EQ(account().get<RDGameTrait::freeGoldTime>(), c.refreshes ? 3600 : 0);
  }
}

// The refresh lifts energy to 10 only from below; 16 is not lowered.
TEST_F(RDGameDataTimeTest, TheDailyRefreshKeepsEnergyEarnedAboveTheMaximum) {
  setNow(2024, 3, 10, 12, 0, 0);
  start();
  account().set<RDGameTrait::energy>(16);
  setNow(2024, 3, 11, 12, 0, 0);
  account().checkDateTimeThenRefreshData();
  EXPECT_EQ(energy(), 16);
}

// The first sign-in counts as streak 0 and each directly following day adds one, so January 30,
// January 31 and February 1 give 0, 1, 2. A missed day starts again at 0, and so does the same
// date a year later.
TEST_F(RDGameDataTimeTest, SignInStreaksCountConsecutiveDaysAcrossMonthEndsAndLeapDays) {
  struct Day {
    kx::Date date;
    int wantStreak;
  };
  const Day days[] = {{{2024, 1, 30}, 0}, {{2024, 1, 31}, 1}, {{2024, 2, 1}, 2}, {{2024, 2, 3}, 0},
                      {{2024, 2, 28}, 0}, {{2024, 2, 29}, 1}, {{2024, 3, 1}, 2}, {{2025, 3, 1}, 0}};
  setNow(2024, 1, 30, 9, 0, 0);
  start();
  int signIns = 0;
  for (const Day& day : days) {
    SCOPED_TRACE(testing::Message() << day.date.year << "-" << int(day.date.month) << "-" << int(day.date.day));
    setNow(day.date.year, day.date.month, day.date.day, 9, 0, 0);
    // The refresh must come before the sign-in, since it reopens the one that the previous day
    // used up.
    account().checkDateTimeThenRefreshData();
    const int before = diamonds();
    ASSERT_TRUE(account().doGetSignRewardLogic());
    EXPECT_FALSE(account().doGetSignRewardLogic()) << "once a day";
    EXPECT_EQ(diamonds(), before + fixture::kSignInDiamonds);
    EXPECT_EQ(achievement(moq::AT_SignInStreak), day.wantStreak);
    // The total grows with every sign-in, also where a gap sets the streak back.
    EXPECT_EQ(achievement(moq::AT_SignIns), ++signIns);
    EXPECT_EQ(account().get<RDGameTrait::lastSignInDate>(), int(day.date.toPacked()));
  }
  frameEnd();
  killAndRestart();
  EXPECT_FALSE(account().doGetSignRewardLogic()) << "a restart the same day does not sign in again";
}

// Each claim pays the current row, moves to the row it names as next and starts that row's
// countdown. Gold goes from 100 after one minute to 200 after ten minutes, and then stays on the
// second row.
TEST_F(RDGameDataTimeTest, FreeRewardsPayWhenTheirCountdownHasRunOutAndMoveAlongTheirRows) {
  start();
  EXPECT_FALSE(account().doGetFreeGoldLogic());
  EXPECT_EQ(gold(), 0);
  EXPECT_EQ(account().getFreeGoldTime(), "00:01:00");
  frames(3600);
  ASSERT_TRUE(account().isCanGetFreeGold());
  EXPECT_EQ(account().getCanGetFreeGoldValue(), 100);
  EXPECT_TRUE(account().doGetFreeGoldLogic());
  EXPECT_FALSE(account().doGetFreeGoldLogic()) << "a double tap pays once";
  EXPECT_EQ(gold(), 100);
  EXPECT_EQ(account().getCanGetFreeGoldValue(), 200) << "row 2 comes next";
  EXPECT_EQ(account().get<RDGameTrait::freeGoldTime>(), 600 * fixture::kFps);
  EXPECT_EQ(account().getFreeGoldTime(), "00:10:00");
  frames(600 * fixture::kFps);
  EXPECT_TRUE(account().doGetFreeGoldLogic());
  EXPECT_EQ(gold(), 300);
  EXPECT_EQ(account().getCanGetFreeGoldValue(), 200) << "row 2 names itself";

  EXPECT_TRUE(account().isCanGetFreeDiamond()) << "7200 frames have passed";
  // The gold was claimed just above and is counting down again, so this answer comes from the
  // diamonds alone. After their claim both are running and no gift is left.
  EXPECT_TRUE(account().isHaveFreeGiftCanGet());
  EXPECT_TRUE(account().doGetFreeDiamondLogic());
  EXPECT_EQ(diamonds(), 5);
  EXPECT_EQ(account().get<RDGameTrait::freeDiamondTime>(), 120 * fixture::kFps) << "a next row below 0 keeps the row";
  EXPECT_FALSE(account().isHaveFreeGiftCanGet());

  // The next day starts both chains again.
  setNow(2024, 3, 11, 8, 0, 0);
  account().checkDateTimeThenRefreshData();
  EXPECT_EQ(account().getCanGetFreeGoldValue(), 100);
  EXPECT_EQ(account().get<RDGameTrait::freeGoldTime>(), 3600);
}

}  // namespace
}  // namespace run_data_test
