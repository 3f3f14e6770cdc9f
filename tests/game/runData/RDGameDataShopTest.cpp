// What the account buys and earns: balances, passive skills, hero levels for diamonds, the gold shop,
// star rewards, advert and social rewards, and the menus' hints.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "tests/game/runData/RunDataRulesFixture.h"

namespace run_data_test {
namespace {

using moq::RDGameTrait;
using Confirm = moq::RunDataGameHooks::TipsConfirm;
using Tips = RecordingHooks::Tips;

class RDGameDataShopTest : public RunDataRulesTest {};

TEST_F(RDGameDataShopTest, BalancesNeverGoBelowZeroOrWrapAndSpendingFeedsTheCounters) {
  start();
  account().set<RDGameTrait::gold>(20);
  account().set<RDGameTrait::diamond>(INT_MAX - 1);
  // The balance stops at 0 after losing 20, yet the spent counters take the full 30 that was asked
  // for.
  account().changeMoneyValueByType(moq::MT_Gold, -30);
  // One below the limit, so adding 5 would overflow an int; the balance is held at INT_MAX.
  account().changeMoneyValueByType(moq::MT_Diamond, 5);
  EXPECT_EQ(gold(), 0);
  EXPECT_EQ(diamonds(), INT_MAX);
  EXPECT_EQ(achievement(moq::AT_GoldSpent), 30);
  EXPECT_EQ(daily(moq::DMT_GoldSpent), 30);
  // INT_MIN has no positive counterpart in an int, so simply negating it for the counter would
  // overflow. The counter ends at INT_MAX instead.
  account().changeMoneyValueByType(moq::MT_Diamond, INT_MIN);
  EXPECT_EQ(diamonds(), 0);
  EXPECT_EQ(achievement(moq::AT_DiamondsSpent), INT_MAX) << "the spent counter saturates";
  account().changeMoneyValueByType(moq::MT_Energy, -4);
  EXPECT_EQ(energy(), 6);
  account().changeMoneyValueByType(7, 100);
  EXPECT_EQ(account().getMoneyValueByType(7), 0) << "no such money";
  EXPECT_EQ(achievement(moq::AT_GoldSpent), 30) << "energy is no gold";

  // Ordinary changes are written when the frame ends; a kill before that would lose them.
  frameEnd();
  killAndRestart();
  EXPECT_EQ(energy(), 6);
  EXPECT_EQ(achievement(moq::AT_DiamondsSpent), INT_MAX);
}

TEST_F(RDGameDataShopTest, AMissingBalanceShowsTheTipsOfItsMoney) {
  start();
  // Pairs a money type with the tips number and the action its confirm button leads to. Type 9 is
  // no known money and falls through to tips 4 without an action.
  struct Case {
    int type;
    Tips want;
  };
  const Case cases[] = {{moq::MT_Gold, {1, Confirm::GoldShop}},
                        {moq::MT_Diamond, {2, Confirm::DiamondShop}},
                        {moq::MT_Energy, {3, Confirm::None}},
                        {9, {4, Confirm::None}}};
  // A fresh account has 10 energy, enough for the 5 asked for, while gold and diamonds already
  // start at 0.
  account().set<RDGameTrait::energy>(0);
  for (const Case& c : cases) {
    hooks->tips.clear();
    // The last argument decides whether a shortage is shown; the answer itself is the same either
    // way.
    EXPECT_FALSE(account().checkMoneyValueByType(c.type, 5, false));
    EXPECT_TRUE(hooks->tips.empty());
    EXPECT_FALSE(account().checkMoneyValueByType(c.type, 5, true));
    EXPECT_EQ(hooks->tips, std::vector<Tips>{c.want}) << c.type;
  }
  // Needing nothing is met even by an empty balance.
  EXPECT_TRUE(account().checkMoneyValueByType(moq::MT_Gold, 0, true));
}

TEST_F(RDGameDataShopTest, PassiveSkillsCostMoreEachLevelAndRaiseTheirBonus) {
  start();
  EXPECT_EQ(account().getPassiveSkillLvUpNeedDiamond(moq::PST_ComboTime), 50);
  EXPECT_FALSE(account().levelUpPassiveSkillByCostDiamond(moq::PST_ComboTime));
  EXPECT_EQ(hooks->tips, (std::vector<Tips>{{2, Confirm::DiamondShop}}));
  EXPECT_EQ(account().getPassiveSkillLv(moq::PST_ComboTime), 1);

  // Enough for the upgrades from level 1 (50) and level 2 (75) with 5 left over, which is short of
  // the 100 for the third. That is why the hint is gone further down.
  account().set<RDGameTrait::diamond>(130);
  EXPECT_TRUE(account().canShowLvUpPassiveSkillHint(moq::PST_ComboTime));
  EXPECT_TRUE(account().levelUpPassiveSkillByCostDiamond(moq::PST_ComboTime));
  EXPECT_TRUE(account().levelUpPassiveSkillByCostDiamond(moq::PST_ComboTime));
  EXPECT_EQ(diamonds(), 130 - 50 - 75);
  EXPECT_EQ(account().getPassiveSkillLv(moq::PST_ComboTime), 3);
  // The bonus counts levels above the first: level 3 gives 2 * 13 = 26, and a skill still at level
  // 1 gives 0.
  EXPECT_EQ(account().getPassiveSkillValue(moq::PST_ComboTime), 2 * 13);
  EXPECT_EQ(account().getPassiveSkillValue(moq::PST_BurstTime), 0);
  // One analytics event per upgrade paid for; the refused attempt at the top sent none.
  EXPECT_EQ(bridge->calls, (std::vector<std::string>{"PS_ComboTime", "PS_ComboTime"}));
  EXPECT_EQ(achievement(moq::AT_PassiveSkillUpgrades), 2);
  EXPECT_EQ(daily(moq::DMT_PassiveSkillUpgrades), 2);
  EXPECT_EQ(achievement(moq::AT_DiamondsSpent), 125);
  // Records which kind of upgrade came last. It is not kept across a restart, where it reads 0
  // again.
  EXPECT_EQ(account().getUpgradeMarker(), moq::RDGameData::UM_PassiveSkill);
  const auto shown = account().getPassiveSkillLvUpShowData(moq::PST_ComboTime);
  EXPECT_EQ(shown.level, 3);
  EXPECT_EQ(shown.cost, 100);
  EXPECT_EQ(shown.name, "skill3");
  EXPECT_FALSE(account().canShowLvUpPassiveSkillHint(moq::PST_ComboTime));
  EXPECT_FALSE(account().levelUpPassiveSkillByCostDiamond(6));

  frameEnd();
  killAndRestart();
  EXPECT_EQ(account().getPassiveSkillLv(moq::PST_ComboTime), 3);
  EXPECT_EQ(account().getPassiveSkillValue(moq::PST_ComboTime), 26) << "bonuses are rebuilt at start";
  EXPECT_EQ(account().getUpgradeMarker(), 0);
}

TEST_F(RDGameDataShopTest, HeroLevelsForDiamondsSumTheLevelPricesAndOnlyGoUp) {
  start();
  // Level k costs 10 + 5 (k - 1): levels 1, 2 and 3 cost 10, 15 and 20.
  account().set<RDGameTrait::diamond>(44);
  // The pair holds the price up to the target level and the diamonds left after paying, or -1 when
  // they do not suffice. From level 1 to 4 costs 10 + 15 + 20 = 45, one more than the 44 owned.
  EXPECT_EQ(account().getCurHeroCanLvUpDiamondInfo(4), std::make_pair(45, -1));
  EXPECT_EQ(account().getCurHeroCanLvUpDiamondInfo(1), std::make_pair(10, 34)) << "the next level's price";
  // Counts levels that can be gained, not the level reached: 10 + 15 = 25 fits into 44, the next
  // 20 would make 45.
  EXPECT_EQ(account().getCurHeroCanLvUpMaxValue(), 2);
  EXPECT_FALSE(account().doCurHeroLvUpByCostDiamond(4));
  EXPECT_EQ(hooks->tips.size(), 1u);
  account().set<RDGameTrait::diamond>(50);
  EXPECT_TRUE(account().doCurHeroLvUpByCostDiamond(4));
  EXPECT_EQ(diamonds(), 5);
  EXPECT_EQ(hero(0).getLevel(), 4);
  EXPECT_EQ(achievement(moq::AT_HeroLevelsGained), 3);
  EXPECT_EQ(daily(moq::DMT_HeroLevelsGained), 3);
  // A target at or below the current level is refused without taking diamonds, so the level never
  // drops and a repeated tap is not charged.
  for (int target : {4, 2, 0, -3}) {
    EXPECT_FALSE(account().doCurHeroLvUpByCostDiamond(target)) << target;
    EXPECT_EQ(diamonds(), 5);
    EXPECT_EQ(hero(0).getLevel(), 4);
  }
  frameEnd();
  killAndRestart();
  EXPECT_EQ(hero(0).getLevel(), 4);
  EXPECT_EQ(diamonds(), 5);

  // Prices far beyond the int range saturate instead of wrapping into a bargain.
  source->values[{1, 0, 33}] = 2000000000;
  source->values[{1, 0, 34}] = 2000000000;
  account().set<RDGameTrait::diamond>(INT_MAX);
  EXPECT_EQ(account().getCurHeroCanLvUpDiamondInfo(100).first, INT_MAX);
  EXPECT_EQ(account().getCurHeroCanLvUpMaxValue(), 0) << "level 4 alone costs 2e9 + 3 * 2e9";
  // Without the rise each level costs 2e9. INT_MAX pays for one and leaves about 147 million, too
  // little for a second.
  source->values[{1, 0, 34}] = 0;
  EXPECT_EQ(account().getCurHeroCanLvUpMaxValue(), 1);
}

TEST_F(RDGameDataShopTest, TheGoldShopSellsItsRowsForDiamonds) {
  start();
  // The pair is the gold received and the diamonds paid. Indexes outside the table give zeros on
  // either side of it.
  EXPECT_EQ(account().getGoldShopInfo(0), std::make_pair(1000, 10));
  EXPECT_EQ(account().getGoldShopInfo(1), std::make_pair(0, 0));
  EXPECT_EQ(account().getGoldShopInfo(-1), std::make_pair(0, 0));
  account().set<RDGameTrait::diamond>(9);
  EXPECT_FALSE(account().doGetGoldInShopLogic(0));
  EXPECT_EQ(hooks->tips, (std::vector<Tips>{{2, Confirm::DiamondShop}}));
  account().set<RDGameTrait::diamond>(15);
  EXPECT_TRUE(account().doGetGoldInShopLogic(0));
  // A missing row reads as a price of 0, which any balance covers, so the sale has to be refused
  // by the row and not by the price.
  EXPECT_FALSE(account().doGetGoldInShopLogic(1));
  EXPECT_EQ(gold(), 1000);
  EXPECT_EQ(diamonds(), 5);
}

TEST_F(RDGameDataShopTest, StarRewardsAreTakenInOrderOnceTheirStarsAreThere) {
  start();
  EXPECT_FALSE(account().isStarRewardCanGetByStarRewardIndex(0));
  // The call adds to the star count: 2 here opens reward 0, and 2 more below make the 4 that
  // reward 1 needs.
  account().changeStageStarCount(2);
  EXPECT_TRUE(account().isStarRewardCanGetReward());
  EXPECT_FALSE(account().isStarRewardCanGetByStarRewardIndex(1)) << "reward 0 comes first";
  EXPECT_TRUE(account().doGetStarRewardLogicByIndex(0));
  EXPECT_FALSE(account().doGetStarRewardLogicByIndex(0)) << "a double tap pays once";
  EXPECT_EQ(gold(), 300);
  EXPECT_TRUE(account().isStarRewardGettedByStarRewardIndex(0));
  EXPECT_FALSE(account().doGetStarRewardLogicByIndex(1)) << "needs 4 stars";
  account().changeStageStarCount(2);
  EXPECT_TRUE(account().doGetStarRewardLogicByIndex(1));
  EXPECT_EQ(diamonds(), 10);
  EXPECT_FALSE(account().doGetStarRewardLogicByIndex(2));
  EXPECT_FALSE(account().isStarRewardCanGetReward());
  frameEnd();
  killAndRestart();
  // Progress is stored as the index of the last reward taken, so 1 means that rewards 0 and 1 are
  // both gone.
  EXPECT_EQ(account().get<RDGameTrait::lastStarRewardIndex>(), 1);
}

TEST_F(RDGameDataShopTest, AdvertRewardsScaleWithTheHerosLevel) {
  start();
  // Holds the expected ends of the drawn ranges. Level 7 gives gold from 3 * 3 = 9 to 3 * 7 = 21
  // and diamonds up to 7 / 5 = 1. At level 1 the lower end would be 3 * 0 = 0 and is lifted to 1.
  struct Case {
    int level, diamondDivisor;
    int goldLow, goldHigh, diamondHigh;
  };
  // Gold between v * floor(level / 2) and v * level with v = 3, at least 1; diamonds between 1 and
  // level / divisor, at least 1 (and 1 when the content has no divisor).
  const Case cases[] = {{7, 5, 9, 21, 1}, {1, 5, 1, 3, 1}, {12, 5, 18, 36, 2}, {12, 0, 18, 36, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " divisor " << c.diamondDivisor);
    hero(0).set<moq::RDHeroTrait::level>(c.level);
    source->values[{0, 0, 20}] = c.diamondDivisor;
    std::set<int> golds, diamondsSeen;
    // The checks below want both exact ends of the range to have been drawn, and the widest one
    // runs from 18 to 36. Fewer rounds make it more likely that an end is missed.
    for (int i = 0; i < 300; ++i) {
      const int before = gold();
      const auto [ok, amount] = account().doGetFreeADGoldLogic();
      EXPECT_TRUE(ok);
      EXPECT_EQ(gold() - before, amount);
      golds.insert(amount);
      diamondsSeen.insert(account().doGetFreeADDiamonLogic().second);
    }
    EXPECT_EQ(*golds.begin(), c.goldLow);
    EXPECT_EQ(*golds.rbegin(), c.goldHigh);
    EXPECT_EQ(*diamondsSeen.begin(), 1);
    EXPECT_EQ(*diamondsSeen.rbegin(), c.diamondHigh);
  }
  // Zeroed so that the value read back must come from the claim that follows. No frame runs in
  // between, so the diamond advert's waiting time still stands at its full value from the loop.
  account().set<RDGameTrait::adGoldTime>(0);
  account().doGetFreeADGoldLogic();
  EXPECT_EQ(account().get<RDGameTrait::adGoldTime>(), 45 * fixture::kFps);
  EXPECT_EQ(account().get<RDGameTrait::adDiamondTime>(), 30 * fixture::kFps);
  EXPECT_TRUE(account().doGetFreeADStageEnergyLogic());
  EXPECT_EQ(energy(), 10 + fixture::kAdEnergy) << "advert energy goes above the maximum";
}

TEST_F(RDGameDataShopTest, TheRewardVideoIsShownOnTheNextTurnAndItsAnswerRunsOnce) {
  start();
  std::vector<bool> answers;
  account().showRewardAD("gold", [&](bool ok) { answers.push_back(ok); });
  EXPECT_TRUE(bridge->calls.empty()) << "asked on the main thread's next turn";
  frameEnd();
  EXPECT_EQ(bridge->calls, std::vector<std::string>{"showRewardAd:0"});
  moq::PlatformCallbacks::getInstance().rr(true, 0);
  // The platform may answer twice; the first answer uses up the request, so the second neither
  // calls the hook nor raises the daily counter.
  moq::PlatformCallbacks::getInstance().rr(true, 0);
  frameEnd();
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(daily(moq::DMT_RewardAdsWatched), 1);

  account().showRewardAD("gold", [&](bool ok) { answers.push_back(ok); });
  // Sent before any frame has ended, so one frame end handles both the request and its answer.
  moq::PlatformCallbacks::getInstance().rr(false, 0);
  frameEnd();
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  EXPECT_EQ(daily(moq::DMT_RewardAdsWatched), 1) << "an advert not watched to the end counts nothing";
  frameEnd();
  killAndRestart();
  EXPECT_EQ(daily(moq::DMT_RewardAdsWatched), 1);
}

TEST_F(RDGameDataShopTest, BannersAndFullAdvertsGoToThePlatformWhileBannersAreOn) {
  start();
  account().showBanner(true, 2);
  // Closing takes no notice of the position argument.
  account().showBanner(false, 0);
  account().showNormalAD("stage_end");
  account().set<RDGameTrait::bannerEnabled>(false);
  // With banners switched off the request stops before the bridge, so the list of calls ends with
  // the full advert.
  account().showBanner(true, 2);
  EXPECT_EQ(bridge->calls, (std::vector<std::string>{"showBanner:2", "closeBanner", "showFullAd:stage_end"}));
}

TEST_F(RDGameDataShopTest, TheSocialLoginRewardIsPaidOncePerAccount) {
  start();
  moq::PlatformCallbacks& platform = moq::PlatformCallbacks::getInstance();
  // An answer pays when it is successful and of kind 1; each of these two misses one of the
  // conditions.
  platform.sns(0, false, 1);
  platform.sns(0, true, 2);
  frameEnd();
  EXPECT_EQ(gold(), 0) << "a failed login or another answer pays nothing";
  platform.sns(0, true, 1);
  // Both answers are waiting before the frame ends, so the second must find the reward already
  // marked as taken.
  platform.sns(0, true, 1);
  frameEnd();
  EXPECT_EQ(gold(), fixture::kSocialGold);
  EXPECT_EQ(diamonds(), fixture::kSocialDiamonds);
  EXPECT_FALSE(account().doGetFBLoginReward());
  frameEnd();
  killAndRestart();
  // The taken mark was stored with the account, so logging in again after a restart pays nothing.
  platform.sns(0, true, 1);
  frameEnd();
  EXPECT_EQ(gold(), fixture::kSocialGold);
  EXPECT_TRUE(account().get<RDGameTrait::socialLoginRewardTaken>());
}

TEST_F(RDGameDataShopTest, MenuHintsSayWhatCanBeDoneNow) {
  start();
  EXPECT_FALSE(account().isHaveUpgradeCanLvUp());
  EXPECT_FALSE(account().isHaveNewHeroCanUnlock());
  hero(0).set<moq::RDHeroTrait::level>(3);
  account().set<RDGameTrait::gold>(100);
  EXPECT_TRUE(account().isHeroBasePropertyCanLvUp(moq::HBPT_Atk));
  EXPECT_TRUE(account().isHaveHeroBasePropertyCanLvUp());
  account().set<RDGameTrait::gold>(99);
  EXPECT_FALSE(account().isHaveUpgradeCanLvUp());
  // The second skill slot of the current hero is backed by skill 8 of the fake; slot 1 does not
  // see the change.
  hooks->skills.at(8)->canLevelUp = true;
  EXPECT_TRUE(account().isHeroSkillCanLvUp(2));
  EXPECT_FALSE(account().isHeroSkillCanLvUp(1));
  EXPECT_TRUE(account().isHaveUpgradeCanLvUp());
  hooks->skills.at(8)->canLevelUp = false;
  // Covers the 50 diamonds that a passive skill costs at level 1.
  account().set<RDGameTrait::diamond>(100);
  EXPECT_TRUE(account().isHavePassiveSkillCanLvUp());
  EXPECT_FALSE(account().isHaveNewHeroCanUnlock()) << "hero 1 waits for stage 2";
  // The diamonds stay at 100, so the hint changes through the opened stage alone.
  stage(2).setUnlock(true, true);
  EXPECT_TRUE(account().isHaveNewHeroCanUnlock());
}

}  // namespace
}  // namespace run_data_test
