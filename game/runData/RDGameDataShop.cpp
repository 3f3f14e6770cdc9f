// What the account buys and earns: the balances, the passive skills, the gold shop, hero levels for
// diamonds, star rewards, advert and social rewards, and the menus' hints of what can be bought now.
#include "game/runData/RDGameData.h"

#include <algorithm>

#include "component/common/Tools.h"
#include "engine/core/TaskQueue.h"
#include "game/data/GameDataId.h"
#include "game/runData/AchievementManager.h"
#include "game/runData/DailyMissionManager.h"
#include "game/runData/PlatformBridge.h"
#include "game/runData/RunDataGameHooks.h"
#include "game/runData/RunDataManager.h"
#include "game/runData/SaturatedInt.h"

namespace moq {

namespace {
// System values.
constexpr int kPassiveSkillRowValue = 11;
constexpr int kAdDiamondSecondsValue = 19;
constexpr int kAdDiamondLevelsPerDiamondValue = 20;
constexpr int kAdGoldPerLevelValue = 21;
constexpr int kAdEnergyValue = 23;
constexpr int kAdGoldSecondsValue = 30;
// Tips rows of the tips pop-up: money type + 1, or this row for any other kind of money.
constexpr int kOtherMoneyTips = 4;
// The platform shows one kind of rewarded video.
constexpr int kRewardAdId = 0;
// Hero table: base and step of the diamond price per level.
constexpr int kHeroDiamondCostBaseColumn = 33;
constexpr int kHeroDiamondCostStepColumn = 34;

// Indexed directly by skill type, so the order must follow the type numbers; callers have to
// reject other types before they read it.
constexpr const char* kPassiveSkillEvents[kPassiveSkillCount] = {"PS_BurstTime", "PS_BurstDamage", "PS_MoreGold",
                                                                 "PS_ComboTime", "PS_ComboDamage", "PS_StageScore"};

bool isPassiveSkill(int type) {
  return type >= 0 && type < kPassiveSkillCount;
}

// Maps a money type to the account's own field, so a write through the pointer changes the balance
// itself. Other types give null, which the readers turn into 0 and changeMoneyValueByType turns
// into no change at all.
int* balanceOf(RDGameData& account, int type) {
  switch (type) {
    case MT_Gold:
      return &account.get<RDGameTrait::gold>();
    case MT_Diamond:
      return &account.get<RDGameTrait::diamond>();
    case MT_Energy:
      return &account.get<RDGameTrait::energy>();
    default:
      return nullptr;
  }
}

// Diamond price of hero levels: level k costs base + step * (k - 1).
struct LevelPrice {
  int64_t base = 0;
  int64_t step = 0;
  // Level 1 costs the base alone. With base 10 and step 5, level 3 costs 10 + 5 * 2 = 20.
  int64_t of(int64_t level) const { return base + step * (level - 1); }
  // The price of n levels from level `from` upward.
  __int128 sum(int64_t from, int64_t n) const { return __int128(of(from)) * n + __int128(step) * n * (n - 1) / 2; }
};

LevelPrice levelPriceOf(const RunDataSource& data, const RDHeroData& hero) {
  return {data.getValue(GDT_Hero, hero.getIndex(), kHeroDiamondCostBaseColumn),
          data.getValue(GDT_Hero, hero.getIndex(), kHeroDiamondCostStepColumn)};
}

// Brings a wide sum back to a price the int balance can be compared with: zero or less becomes 0,
// and anything too large stops at the int maximum instead of wrapping to a small or negative
// price.
int saturatePrice(__int128 price) {
  return price <= 0 ? 0 : price >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : int(price);
}
}  // namespace

int RDGameData::getMoneyValueByType(int type) const {
  // The cast lets the const getter share balanceOf; the balance is only read through a const
  // pointer here.
  const int* balance = balanceOf(const_cast<RDGameData&>(*this), type);
  return balance ? *balance : 0;
}

// Adds a signed amount and keeps the balance at 0 or above. A shortfall is cut to zero, not
// refused: 5 with a delta of -8 becomes 0. Code that sells something therefore has to call
// checkMoneyValueByType first.
void RDGameData::changeMoneyValueByType(int type, int delta) {
  int* balance = balanceOf(*this, type);
  if (!balance) return;
  *balance = saturateToInt(std::max<int64_t>(0, int64_t(*balance) + delta));
  if (delta < 0) {
    // Widened before the sign is turned, because negating the smallest int would overflow. Gold
    // counts for both achievements and daily missions, diamonds for achievements, and spent energy
    // for neither.
    const int spent = saturateToInt(-int64_t(delta));
    if (type == MT_Gold) {
      AchievementManager::getInstance().updateAchievementValue(AT_GoldSpent, spent, false);
      DailyMissionManager::getInstance().updateDailyMissionValue(DMT_GoldSpent, spent);
    } else if (type == MT_Diamond) {
      AchievementManager::getInstance().updateAchievementValue(AT_DiamondsSpent, spent, false);
    }
  }
  save(SaveType::Account);
}

// Tests the balance without taking anything from it. With showTips a shortage also opens the tips
// pop-up, whose confirm action leads to the matching shop for gold and diamonds; the menu hints
// compare balances themselves and so stay silent.
bool RDGameData::checkMoneyValueByType(int type, int amount, bool showTips) {
  if (getMoneyValueByType(type) >= amount) return true;
  if (showTips) {
    const bool known = type >= 0 && type < kMoneyTypeCount;
    const auto confirm = type == MT_Gold      ? RunDataGameHooks::TipsConfirm::GoldShop
                         : type == MT_Diamond ? RunDataGameHooks::TipsConfirm::DiamondShop
                                              : RunDataGameHooks::TipsConfirm::None;
    // Known money types use rows from 1 upward, hence the + 1.
    RunDataGameHooks::get().popUpTips(known ? type + 1 : kOtherMoneyTips, "", confirm);
  }
  return false;
}

bool RDGameData::isStageEnergyEnough() {
  const RDStageData* stage = getCurrentStageData();
  // Without a current stage the need is 0, so a missing stage does not count as a lack of energy.
  return get<RDGameTrait::energy>() >= (stage ? stage->getNeedStageEnergy() : 0);
}

// --- Passive skills ---

int RDGameData::getPassiveSkillLv(int type) const {
  return isPassiveSkill(type) ? get<RDGameTrait::passiveSkillLevels>()[size_t(type)] : 0;
}

// Price of the next level, growing by one step per level already gained. With base 10 and step 5,
// a skill at level 3 costs 10 + 5 * 2 = 20. An unknown type costs 0, so callers must check the
// type themselves before they charge.
int RDGameData::getPassiveSkillLvUpNeedDiamond(int type) const {
  if (!isPassiveSkill(type)) return 0;
  const int row = data_->getSystemValue(kPassiveSkillRowValue);
  // Each skill owns five neighbouring columns in the row: two strings, the bonus per level, the
  // price base and the price step. Skill type 2 thus uses columns 10 to 14.
  const int64_t base = data_->getValue(GDT_PassiveSkillLevelUp, row, 5 * type + 3);
  const int64_t step = data_->getValue(GDT_PassiveSkillLevelUp, row, 5 * type + 4);
  return saturateToInt(base + step * (int64_t(getPassiveSkillLv(type)) - 1));
}

// Recomputes the cached bonuses from the saved levels. Level 1 gives no bonus; level 4 with 3 per
// level gives 9. The combo and score code reads this cache and not the levels, so it must run
// again after a level changes.
void RDGameData::refreshPassiveSkillValue() {
  const int row = data_->getSystemValue(kPassiveSkillRowValue);
  for (int type = 0; type < kPassiveSkillCount; ++type) {
    const int64_t perLevel = data_->getValue(GDT_PassiveSkillLevelUp, row, 5 * type + 2);
    passiveSkillBonus_[size_t(type)] = saturateToInt((int64_t(getPassiveSkillLv(type)) - 1) * perLevel);
  }
}

int RDGameData::getPassiveSkillValue(int type) const {
  return isPassiveSkill(type) ? passiveSkillBonus_[size_t(type)] : 0;
}

// Buys one level. The price is read before the level goes up, since it depends on the current
// level, and nothing changes when the type is unknown or the diamonds fall short.
bool RDGameData::levelUpPassiveSkillByCostDiamond(int type) {
  if (!isPassiveSkill(type)) return false;
  const int cost = getPassiveSkillLvUpNeedDiamond(type);
  if (!checkMoneyValueByType(MT_Diamond, cost, true)) return false;
  changeMoneyValueByType(MT_Diamond, -cost);
  PlatformBridge::get().UM_onEvent(kPassiveSkillEvents[type]);
  int& level = get<RDGameTrait::passiveSkillLevels>()[size_t(type)];
  level = addSaturated(level, 1);
  // Must follow the new level, or the bonuses in use would stay those of the old one.
  refreshPassiveSkillValue();
  AchievementManager::getInstance().updateAchievementValue(AT_PassiveSkillUpgrades, 1, false);
  DailyMissionManager::getInstance().updateDailyMissionValue(DMT_PassiveSkillUpgrades, 1);
  upgradeMarker_ = UM_PassiveSkill;
  // The payment above saved the account before the level was raised, so the new level and the
  // upgrade marker need a save of their own.
  save(SaveType::Account);
  return true;
}

RDGameData::PassiveSkillShowData RDGameData::getPassiveSkillLvUpShowData(int type) const {
  if (!isPassiveSkill(type)) return {};
  const int row = data_->getSystemValue(kPassiveSkillRowValue);
  return {getPassiveSkillLv(type), getPassiveSkillLvUpNeedDiamond(type),
          data_->getString(GDT_PassiveSkillLevelUp, row, 5 * type),
          data_->getString(GDT_PassiveSkillLevelUp, row, 5 * type + 1)};
}

// Makes the same comparison as the purchase but opens no pop-up, so menus can ask it repeatedly.
bool RDGameData::canShowLvUpPassiveSkillHint(int type) const {
  return isPassiveSkill(type) && get<RDGameTrait::diamond>() >= getPassiveSkillLvUpNeedDiamond(type);
}

// --- Gold shop ---

std::pair<int, int> RDGameData::getGoldShopInfo(int i) const {
  // Returns the gold given and its price in diamonds, or a pair of zeros for a row outside the
  // table.
  if (i < 0 || i >= data_->getDataCountByType(GDT_GoldShop)) return {0, 0};
  return {data_->getValue(GDT_GoldShop, i, 0), data_->getValue(GDT_GoldShop, i, 1)};
}

bool RDGameData::doGetGoldInShopLogic(int i) {
  // The row is tested here as well because the zero pair of getGoldShopInfo would pass the balance
  // check and report an empty purchase as a success.
  if (i < 0 || i >= data_->getDataCountByType(GDT_GoldShop)) return false;
  const auto [gold, price] = getGoldShopInfo(i);
  if (!checkMoneyValueByType(MT_Diamond, price, true)) return false;
  changeMoneyValueByType(MT_Diamond, -price);
  changeMoneyValueByType(MT_Gold, gold);
  return true;
}

// --- Hero levels for diamonds ---

int RDGameData::getCurHeroLvUpCost(int targetLevel) {
  const RDHeroData* hero = getCurrentHeroData();
  if (!hero) return 0;
  const LevelPrice price = levelPriceOf(*data_, *hero);
  const int current = hero->getLevel();
  if (targetLevel <= current) return saturatePrice(price.of(current));
  return saturatePrice(price.sum(current, int64_t(targetLevel) - current));
}

// Gives the price and what would be left after paying it. The second number is negative when
// diamonds are missing: 30 diamonds against a price of 45 give -15.
std::pair<int, int> RDGameData::getCurHeroCanLvUpDiamondInfo(int targetLevel) {
  const int cost = getCurHeroLvUpCost(targetLevel);
  return {cost, saturateToInt(int64_t(get<RDGameTrait::diamond>()) - cost)};
}

// Tells how many levels above the current one the diamonds can buy, not which level is reached.
// With base 10, step 5, level 3 and 70 diamonds, the prices 20 and 25 fit but 30 more does not, so
// the answer is 2.
int RDGameData::getCurHeroCanLvUpMaxValue() {
  const RDHeroData* hero = getCurrentHeroData();
  if (!hero) return 0;
  const LevelPrice price = levelPriceOf(*data_, *hero);
  const int64_t current = hero->getLevel();
  const int64_t first = price.of(current);
  // Levels are sold while they have a price; with a falling price that ends at the first free level.
  if (first <= 0) return 0;
  // Bounds the search so that the current level plus the result still fits an int.
  int64_t most = std::numeric_limits<int>::max() - std::max<int64_t>(current, 0);
  // Counts the levels whose price is still above zero. A first price of 10 falling by 3 gives 10,
  // 7, 4 and 1, and (10 - 1) / 3 + 1 = 4.
  if (price.step < 0) most = std::min(most, (first - 1) / -price.step + 1);
  // The summed price rises with every level, so the levels paid for are found by halving.
  const __int128 diamonds = get<RDGameTrait::diamond>();
  int64_t low = 0, high = most;
  while (low < high) {
    // Rounds up so that low moves on when two candidates remain. Rounded down, low = 1 and high =
    // 2 would give mid = 1 again and the loop would never end.
    const int64_t mid = low + (high - low + 1) / 2;
    if (price.sum(current, mid) <= diamonds) {
      low = mid;
    } else {
      high = mid - 1;
    }
  }
  return int(low);
}

bool RDGameData::doCurHeroLvUpByCostDiamond(int targetLevel) {
  RDHeroData* hero = getCurrentHeroData();
  // A target that is not higher must stop here, because getCurHeroLvUpCost would answer with the
  // price of one level and the diamonds would go for no gain.
  if (!hero || targetLevel <= hero->getLevel()) return false;
  const int cost = getCurHeroLvUpCost(targetLevel);
  if (!checkMoneyValueByType(MT_Diamond, cost, true)) return false;
  changeMoneyValueByType(MT_Diamond, -cost);
  hero->levelUp(targetLevel);
  return true;
}

// --- Star rewards ---

void RDGameData::changeStageStarCount(int delta) {
  int& stars = get<RDGameTrait::stageStarCount>();
  stars = addSaturated(stars, delta);
}

// Rewards are taken strictly in order: after reward 1, index 2 is the sole candidate, even if the
// stars would suffice for later ones. This also refuses a reward that was already taken.
bool RDGameData::isStarRewardCanGetByStarRewardIndex(int i) {
  const auto& rewards = RunDataManager::getInstance().getStarRewardDatas();
  if (i < 0 || i >= int(rewards.size()) || i != get<RDGameTrait::lastStarRewardIndex>() + 1) return false;
  return getStageStarCount() >= rewards[size_t(i)].get<RDStarRewardTrait::needStarCount>();
}

bool RDGameData::doGetStarRewardLogicByIndex(int i) {
  if (!isStarRewardCanGetByStarRewardIndex(i)) return false;
  RunDataManager::getInstance().getStarRewardDatas()[size_t(i)].doGetRewardLogic();
  // Moving the index on closes this reward and opens the next, so it has to happen before the
  // save.
  set<RDGameTrait::lastStarRewardIndex>(i);
  save(SaveType::Account);
  return true;
}

bool RDGameData::isStarRewardCanGetReward() {
  // After the last reward this index lies past the end of the list, which the check answers with
  // false.
  return isStarRewardCanGetByStarRewardIndex(get<RDGameTrait::lastStarRewardIndex>() + 1);
}

// --- Adverts and social rewards ---

void RDGameData::showRewardAD(const std::string& /*placement*/, RewardCallback callback) {
  // The handler is registered before the advert is requested, so an early answer finds it. It may
  // run after the account is gone: the watch then drops the answer, callback included, and the
  // account to save is fetched anew instead of held by pointer.
  PlatformCallbacks::getInstance().expectReward(kRewardAdId, [alive = watch(), callback](bool ok, int) {
    if (alive.expired()) return;
    if (ok) {
      DailyMissionManager::getInstance().updateDailyMissionValue(DMT_RewardAdsWatched, 1);
      if (RDGameData* account = RunDataManager::getInstance().getGameData()) account->save(SaveType::Account);
    }
    // Called for a failed advert too, with false, so the caller can react; the daily mission
    // counts successes alone.
    if (callback) callback(ok);
  });
  engine::TaskQueue::main().post([] { PlatformBridge::get().showRewardAd(kRewardAdId); });
}

void RDGameData::showNormalAD(const std::string& placement) {
  PlatformBridge::get().showFullAd(placement);
}

void RDGameData::showBanner(bool show, int position) {
  // With banners disabled a request to close is ignored as well as one to show.
  if (!get<RDGameTrait::bannerEnabled>()) return;
  if (show) {
    PlatformBridge::get().showBanner(position);
  } else {
    PlatformBridge::get().closeBanner();
  }
}

std::pair<bool, int> RDGameData::doGetFreeADGoldLogic() {
  const RDHeroData* hero = getCurrentHeroData();
  const int64_t level = hero ? hero->getLevel() : 1;
  const int64_t perLevel = data_->getSystemValue(kAdGoldPerLevelValue);
  // The range runs from half the hero's level to the full level, times the gold per level. Level 5
  // at 10 gold gives 20 to 50, since 5 / 2 is cut to 2. The floor of 1 keeps level 1, whose half
  // is 0, from drawing nothing.
  const int amount = kx::Tools::Random(saturateToInt(std::max<int64_t>(1, perLevel * (level / 2))),
                                       saturateToInt(std::max<int64_t>(1, perLevel * level)));
  changeMoneyValueByType(MT_Gold, amount);
  resetFreeADGetGoldTimer();
  return {true, amount};
}

std::pair<bool, int> RDGameData::doGetFreeADDiamonLogic() {
  const RDHeroData* hero = getCurrentHeroData();
  const int level = hero ? hero->getLevel() : 1;
  const int levelsPerDiamond = data_->getSystemValue(kAdDiamondLevelsPerDiamondValue);
  // Without a divisor in the content the reward is the smallest one.
  const int most = levelsPerDiamond > 0 ? std::max(1, level / levelsPerDiamond) : 1;
  const int amount = kx::Tools::Random(1, most);
  changeMoneyValueByType(MT_Diamond, amount);
  resetFreeADGetDiamondTimer();
  return {true, amount};
}

bool RDGameData::doGetFreeADStageEnergyLogic() {
  changeMoneyValueByType(MT_Energy, data_->getSystemValue(kAdEnergyValue));
  return true;
}

void RDGameData::resetFreeADGetGoldTimer() {
  // The content holds seconds while the timer holds frames: 300 seconds at 60 frames per second
  // become 18000.
  set<RDGameTrait::adGoldTime>(saturateToInt(int64_t(fps()) * data_->getSystemValue(kAdGoldSecondsValue)));
}

void RDGameData::resetFreeADGetDiamondTimer() {
  set<RDGameTrait::adDiamondTime>(saturateToInt(int64_t(fps()) * data_->getSystemValue(kAdDiamondSecondsValue)));
}

bool RDGameData::doGetFBLoginReward() {
  if (get<RDGameTrait::socialLoginRewardTaken>()) return false;
  // Set before the payments because each payment saves the account; the taken flag is then part of
  // the same save as the reward and a second call pays nothing.
  set<RDGameTrait::socialLoginRewardTaken>(true);
  changeMoneyValueByType(MT_Gold, socialLoginGold_);
  changeMoneyValueByType(MT_Diamond, socialLoginDiamond_);
  return true;
}

// --- Menu hints ---

bool RDGameData::isHaveNewHeroCanUnlock() {
  for (RDHeroData& hero : RunDataManager::getInstance().getHeroDatas())
    if (hero.canShowUnlockHint()) return true;
  return false;
}

bool RDGameData::isHaveUpgradeCanLvUp() {
  return isHaveHeroBasePropertyCanLvUp() || isHaveSkillCanLvUp() || isHavePassiveSkillCanLvUp();
}

bool RDGameData::isHaveHeroBasePropertyCanLvUp() {
  for (int type = 0; type < kHeroBasePropertyCount; ++type)
    if (isHeroBasePropertyCanLvUp(type)) return true;
  return false;
}

bool RDGameData::isHaveSkillCanLvUp() {
  const RDHeroData* hero = getCurrentHeroData();
  return hero && hero->isHaveSkillCanLvUp();
}

bool RDGameData::isHavePassiveSkillCanLvUp() const {
  for (int type = 0; type < kPassiveSkillCount; ++type)
    if (canShowLvUpPassiveSkillHint(type)) return true;
  return false;
}

bool RDGameData::isHeroBasePropertyCanLvUp(int type) {
  const RDHeroData* hero = getCurrentHeroData();
  return hero && hero->canShowLvUpHeroBasePropertyHint(type);
}

bool RDGameData::isHeroSkillCanLvUp(int skillNumber) {
  const RDHeroData* hero = getCurrentHeroData();
  const RDHeroSkill* skill = hero ? hero->getSkillByIndex(skillNumber) : nullptr;
  return skill && skill->canShowLvUpHeroSkillHint();
}

bool RDGameData::isDailyMissionCanGetReward() {
  return DailyMissionManager::getInstance().isCanGetReward();
}

bool RDGameData::isAchievementCanGetReward() {
  return AchievementManager::getInstance().isCanGetReward();
}

}  // namespace moq
