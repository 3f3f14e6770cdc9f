/*
 * Turns a hero's stored progress and its game-data row into the numbers it fights with, and
 * charges the account for unlocking and property upgrades. The stored property levels are the
 * source: refresh derives the fighting values from them, so a new level counts in a fight only
 * once refresh has run. During play the flow turns round, and updateWhenPlayStage copies the live
 * hero object's values back over them. Both purchases run in the same order: check the conditions,
 * take the money, change the hero, update the counters, then queue the save.
 */
#include "game/runData/RDHeroData.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "component/common/SafeFormat.h"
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
// A link of this type on the hero row gives a skill: its index is the skill's row, its first value the
// skill number.
constexpr int kSkillLinkType = 4;

// Columns of the hero row (table 1).
constexpr int kNameColumn = 0;
constexpr int kBaseValueColumn = 1;
constexpr int kMaxHpColumn = 2;
constexpr int kMaxSpColumn = 3;
constexpr int kAtkColumn = 4;
constexpr int kDefColumn = 5;
constexpr int kCritRateColumn = 6;
constexpr int kCritDamageColumn = 7;
constexpr int kSpRegenColumn = 8;
constexpr int kValue14Column = 10;
constexpr int kValue15Column = 11;
constexpr int kExpAColumn = 17;
constexpr int kExpBColumn = 18;
constexpr int kExpCColumn = 19;
constexpr int kPropertyCostRowColumn = 20;  // a list; its second value is the row of table 14
// The burst gauge holds the column's value in hundredths; it drains over the burst time (hundredths of a
// second, plus the burst-time passive skill).
constexpr int kMaxBurstColumn = 21;
constexpr int kBurstPerHitColumn = 22;
constexpr int kBurstTimeColumn = 23;
constexpr int kBurstDamageColumn = 26;
constexpr int kUnlockRuleColumn = 28;
constexpr int kUnlockStageColumn = 29;
constexpr int kUnlockLevelPercentColumn = 30;
constexpr int kUnlockGiftColumn = 31;
constexpr int kUnlockPriceColumn = 32;
// The fighter's AI type and animation, after the columns above.
constexpr int kAITypeColumn = 35;
constexpr int kAnimationColumn = 36;

// Unlock rule 0: a stage must be open.
constexpr int kUnlockByStageRule = 0;
// Tips-table row whose text says which stage opens the hero, and the tips row of a property that has
// reached the hero's level.
constexpr int kCantUnlockTextRow = 6;
constexpr int kPropertyAtHeroLevelTips = 0;
// Table 14 columns of property k: 5k name, 5k + 1 description, 5k + 2 value per level, 5k + 3 base cost,
// 5k + 4 cost step.
constexpr int kPropertyColumns = 5;
// Hero-trial levels lend themselves to the first four properties: hit points, skill points,
// regeneration and attack.
constexpr int kTrialProperties = 4;
// The per-stage timed value the hero counts down.
constexpr int kCountedTimedValue = 1;

// Indexed by property type, so the names must keep the same order as kColumns in
// getBasePropertyValueAt.
constexpr const char* kPropertyEvents[kHeroBasePropertyCount] = {
    "HeroLevelUp_Hp", "HeroLevelUp_Sp", "HeroLevelUp_SpR", "HeroLevelUp_Atk", "HeroLevelUp_Cri", "HeroLevelUp_CriD"};

// Object properties copied from the hero object every frame of play.
constexpr int kHpProperty = 1;
constexpr int kMaxHpProperty = 2;
constexpr int kSpProperty = 3;
constexpr int kBurstProperty = 23;
constexpr int kBurstingProperty = 27;

// Guards the array accesses below: a negative type cast to size_t would become a huge index.
bool isProperty(int type) {
  return type >= 0 && type < kHeroBasePropertyCount;
}

// May be null, so each caller tests the result before using it.
RDGameData* account() {
  return RunDataManager::getInstance().getGameData();
}
}  // namespace

// The manager must already hold a data source when this is called, because the pointer is
// dereferenced as it is. That covers every method here that reads the hero's row.
const RunDataSource& RDHeroData::data() {
  return *RunDataManager::getInstance().getDataSource();
}

int RDHeroData::getValue(int column) const {
  return data().getValue(GDT_Hero, getIndex(), column);
}

void RDHeroData::init(int index, const RunDataSource& source) {
  set<RDHeroTrait::index>(index);
  set<RDHeroTrait::name>(source.getString(GDT_Hero, index, kNameColumn));
  set<RDHeroTrait::locked>(index != 0);
  set<RDHeroTrait::level>(1);
  set<RDHeroTrait::exp>(0.0f);
  get<RDHeroTrait::propertyLevels>().fill(1);
  // A repeated init starts from an empty map, so no skill of an earlier index stays behind.
  skills_.clear();
  // A link whose skill cannot be made leaves no entry, so skills_ never holds a null pointer and
  // the loops over it need no test. Of two links with the same skill number, the later one wins.
  for (const RunDataSource::Link& link : source.getLinks(GDT_Hero, index))
    if (link.type == kSkillLinkType)
      if (auto skill = RunDataGameHooks::get().createHeroSkill(link.index)) skills_[link.value1] = std::move(skill);
}

bool RDHeroData::save(kx::KVStorage2D& table, bool commitNow) {
  // While the game runs, the current levels live in the skill objects. They are copied into the
  // stored map just before writing, otherwise upgrades made since the load would be lost.
  auto& levels = get<RDHeroTrait::skillLevels>();
  for (const auto& [number, skill] : skills_) levels[number] = skill->getHeroSkillLv();
  return saveMembers(table, uint16_t(getIndex()), commitNow);
}

void RDHeroData::load(const kx::KVStorage2D& table, const RunDataSource& source) {
  // The row is found by the hero's index and the levels are handed to existing skills, so init
  // must have run first.
  loadMembers(table, uint16_t(getIndex()));
  std::set<int> skillIds;
  for (const RunDataSource::Link& link : source.getLinks(GDT_Hero, getIndex()))
    if (link.type == kSkillLinkType) skillIds.insert(link.value1);
  auto& levels = get<RDHeroTrait::skillLevels>();
  // Compared with the links, not with skills_: a level whose skill is linked but was not made
  // stays in the map and is written back by the next save.
  std::erase_if(levels, [&](const auto& entry) { return !skillIds.count(entry.first); });
  for (const auto& [number, level] : levels)
    if (RDHeroSkill* skill = getSkillByIndex(number)) skill->levelUpHeroSkillByNotCostGold(level);
}

// --- Fighting values ---

int RDHeroData::getPropertyCostRow() const {
  return data().getVector(GDT_Hero, getIndex(), kPropertyCostRowColumn).second;
}

int RDHeroData::effectivePropertyLevel(int type) const {
  const RDGameData* game = account();
  // Critical rate and critical damage keep their stored levels even during a trial, as do all
  // properties of heroes other than the lent one.
  if (type < kTrialProperties && game && game->getTrialHeroIndex() == getIndex() && game->isHeroTrialRunning()) {
    const RDStageData* stage = const_cast<RDGameData*>(game)->getCurrentStageData();
    const int trialLevel = stage ? stage->getTrialHeroLevel() : 0;
    // Trial level 10 is worked out as property level 11, which is ten steps above the base value.
    // A trial level of 0 falls through to the stored level.
    if (trialLevel > 0) return trialLevel + 1;
  }
  // The type is not checked here; it must lie in 0 to 5, as the constants passed by refresh do.
  return get<RDHeroTrait::propertyLevels>()[size_t(type)];
}

int RDHeroData::getBasePropertyValueAt(int type, int level) const {
  // One column per property type, in the order of the types: the type itself is the index.
  static constexpr std::array<int, kHeroBasePropertyCount> kColumns = {
      kMaxHpColumn, kMaxSpColumn, kSpRegenColumn, kAtkColumn, kCritRateColumn, kCritDamageColumn};
  if (type < 0 || type >= kHeroBasePropertyCount) return 0;
  const int64_t base = getValue(kColumns[size_t(type)]);
  // Level 1 is the bare base value. Levels of 0 or less get the same, so they cannot pull the
  // value below the base.
  if (level < 2) return saturateToInt(base);
  const int64_t perLevel =
      data().getValue(GDT_HeroBasePropertyLevelUp, getPropertyCostRow(), kPropertyColumns * type + 2);
  // With a base of 100 and 20 per level, level 4 gives 100 + 20 * 3 = 160. The sum is made in 64
  // bits and clamped to the int range.
  return saturateToInt(base + perLevel * (int64_t(level) - 1));
}

void RDHeroData::refresh(bool inStage) {
  const RunDataSource& source = data();
  const auto upgraded = [&](int type) { return getBasePropertyValueAt(type, effectivePropertyLevel(type)); };
  fight_.baseValue = float(getValue(kBaseValueColumn));
  fight_.maxHp = upgraded(HBPT_Hp);
  fight_.maxSp = upgraded(HBPT_Sp);
  fight_.spRegen = upgraded(HBPT_SpRegen);
  fight_.atk = upgraded(HBPT_Atk);
  fight_.def = getValue(kDefColumn);
  fight_.critRate = upgraded(HBPT_Cri);
  fight_.critDamage = upgraded(HBPT_CriD);
  fight_.value14 = getValue(kValue14Column);
  fight_.value15 = getValue(kValue15Column);
  fight_.maxBurst = saturateToInt(int64_t(getValue(kMaxBurstColumn)) * 100);
  fight_.burstPerHit = saturateToInt(int64_t(getValue(kBurstPerHitColumn)) * 100);
  // A refresh during a stage leaves these four alone, so it neither heals the hero nor empties the
  // gauge in the middle of a fight.
  if (!inStage) {
    fight_.hp = float(fight_.maxHp);
    fight_.sp = float(fight_.maxSp);
    fight_.burst = 0.0f;
    fight_.bursting = false;
  }
  const RDGameData* game = account();
  const int64_t burstDamageBonus = game ? game->getPassiveSkillValue(PST_BurstDamage) : 0;
  const int64_t burstTimeBonus = game ? game->getPassiveSkillValue(PST_BurstTime) : 0;
  fight_.burstDamagePercent = saturateToInt(getValue(kBurstDamageColumn) + burstDamageBonus);
  // A column of 500 and a bonus of 100 make 6 seconds, which is 600 * 60 / 100 = 360 frames at 60
  // frames per second. A gauge column of 100 then drains 10000 / 360 = 27 a frame, truncated.
  const int64_t burstFrames = (burstTimeBonus + getValue(kBurstTimeColumn)) * source.getFps() / 100;
  // Without a burst time in the content the gauge does not drain.
  fight_.burstDrain = burstFrames != 0 ? saturateToInt(int64_t(getValue(kMaxBurstColumn)) * 100 / burstFrames) : 0;
  // The experience needed is not stored and load does not work it out. Until this has run after a
  // load, addExp sees 0 and gives no level.
  refreshMaxExp();
}

int RDHeroData::getAITypeIndex() const {
  return std::max(0, getValue(kAITypeColumn));
}

std::string RDHeroData::getAnimationName() const {
  return data().getString(GDT_Hero, getIndex(), kAnimationColumn);
}

// --- Unlocking ---

bool RDHeroData::isCanUnlock() const {
  if (isUnlock()) return true;
  const RDGameData* game = account();
  // Reaching the stage is enough: a hero with unlock stage 5 opens when the highest stage index is
  // 5. A hero under any other rule stays closed here.
  return game && getValue(kUnlockRuleColumn) == kUnlockByStageRule &&
         getValue(kUnlockStageColumn) <= game->getCurMaxStageIndex();
}

std::string RDHeroData::getCantUnlockInfo() const {
  if (getValue(kUnlockRuleColumn) != kUnlockByStageRule) return "Unknown Info";
  return kx::SafeFormat::withInt(data().getString(GDT_PopUpTip, kCantUnlockTextRow, 0), getValue(kUnlockStageColumn));
}

int RDHeroData::getUnlockPrice() const {
  return getValue(kUnlockPriceColumn);
}

bool RDHeroData::canShowUnlockHint() const {
  const RDGameData* game = account();
  return !isUnlock() && isCanUnlock() && game && game->getMoneyValueByType(MT_Diamond) >= getUnlockPrice();
}

bool RDHeroData::unlock() {
  // A second tap on an unlocked hero must not charge again or pay the gift twice.
  if (isUnlock()) return true;
  RDGameData* game = account();
  if (!game || !isCanUnlock()) return false;
  const int price = getUnlockPrice();
  // Every refusal comes before the charge, so a false result leaves both the money and the hero as
  // they were.
  if (!game->checkMoneyValueByType(MT_Diamond, price, true)) return false;
  game->changeMoneyValueByType(MT_Diamond, -price);
  PlatformBridge::get().UM_onEvent("HeroUnlock");
  set<RDHeroTrait::locked>(false);
  game->changeMoneyValueByType(MT_Gold, getValue(kUnlockGiftColumn));
  // The new hero starts at a percentage of the highest level among all heroes, locked ones
  // included. With a best level of 20 and 50 percent it starts at 10; with a best level of 1 the
  // division gives 0, which is raised to 1.
  int best = 1;
  for (const RDHeroData& hero : RunDataManager::getInstance().getHeroDatas()) best = std::max(best, hero.getLevel());
  set<RDHeroTrait::level>(std::max(1, saturateToInt(int64_t(best) * getValue(kUnlockLevelPercentColumn) / 100)));
  // Only the experience needed depends on the hero's level. The fighting values follow the
  // property levels, so they need no refresh here.
  refreshMaxExp();
  // Posted to the main queue instead of called, which keeps the redraw out of the middle of this
  // method.
  engine::TaskQueue::main().post([] { RunDataGameHooks::get().callUIRefreshFunctions(); });
  AchievementManager::getInstance().updateAchievementValue(AT_HeroesUnlocked, 1, false);
  // The diamonds are paid in the account's save; the unlock goes out with them.
  game->saveHero(*this);
  return true;
}

// --- Levels ---

void RDHeroData::levelUp(int targetLevel) {
  PlatformBridge::get().UM_onEvent("HeroLevelUp", std::to_string(getIndex()));
  const int before = getLevel();
  // Raising by one stops at the largest int instead of wrapping to a negative level.
  set<RDHeroTrait::level>(targetLevel == 0 ? addSaturated(before, 1) : targetLevel);
  set<RDHeroTrait::exp>(0.0f);
  // Must follow the level change, because the loop in addExp compares its remaining total with
  // this new value.
  refreshMaxExp();
  // A target below the level lowers it, and counts as no level gained.
  const int gained = saturateToInt(std::max<int64_t>(0, int64_t(getLevel()) - before));
  AchievementManager::getInstance().updateAchievementValue(AT_HeroLevelsGained, gained, false);
  DailyMissionManager::getInstance().updateDailyMissionValue(DMT_HeroLevelsGained, gained);
  // The counters belong to the account: both go out with the next turn.
  if (RDGameData* game = account()) {
    game->saveHero(*this);
    game->save(SaveType::Account);
  }
}

bool RDHeroData::addExp(float amount) {
  double total = double(getExp()) + amount;
  bool gained = false;
  // With 30 experience, 100 needed and 250 added, the total is 280. The first level leaves 180; if
  // the next needs 150, a second one leaves 30.
  while (maxExp_ > 0 && total >= maxExp_) {
    // Kept aside because levelUp replaces maxExp_ with the need of the new level, while the old
    // need is what has to be subtracted.
    const int needed = maxExp_;
    levelUp(0);
    total -= needed;
    gained = true;
  }
  // Written only after the loop, since each levelUp sets the stored experience to 0.
  set<RDHeroTrait::exp>(float(total));
  if (RDGameData* game = account()) game->saveHero(*this);
  return gained;
}

// With a = 2, b = 10, c = 50 at level 3: (4 * 3 + 10) * 3 + 50 = 116.
void RDHeroData::refreshMaxExp() {
  const int64_t a = getValue(kExpAColumn);
  const int64_t b = getValue(kExpBColumn);
  const int64_t c = getValue(kExpCColumn);
  const int64_t level = getLevel();
  // (a^2 * level + b) * level + c, in a wide type: a, b and level are content and progress.
  const __int128 needed = (__int128(a) * a * level + b) * level + c;
  // Clamped rather than cut off, so a huge need cannot turn into a small or negative one. A result
  // of 0 or less means that no level can be gained, both in addExp and in getExpPercent.
  maxExp_ = needed > std::numeric_limits<int>::max()   ? std::numeric_limits<int>::max()
            : needed < std::numeric_limits<int>::min() ? std::numeric_limits<int>::min()
                                                       : int(needed);
}

float RDHeroData::getExpPercent() const {
  return maxExp_ > 0 ? getExp() * 100.0f / float(maxExp_) : 0.0f;
}

// --- Base properties ---

int RDHeroData::getHeroPropertyLv(int type) const {
  return isProperty(type) ? get<RDHeroTrait::propertyLevels>()[size_t(type)] : 0;
}

int RDHeroData::getHeroPropertyLvUpNeedGold(int type) const {
  if (!isProperty(type)) return 0;
  const int row = getPropertyCostRow();
  const int64_t base = data().getValue(GDT_HeroBasePropertyLevelUp, row, kPropertyColumns * type + 3);
  const int64_t step = data().getValue(GDT_HeroBasePropertyLevelUp, row, kPropertyColumns * type + 4);
  // The cost follows the current level: with a base of 100 and a step of 50, leaving level 1 costs
  // 100 and leaving level 4 costs 250.
  return saturateToInt(base + step * (int64_t(getHeroPropertyLv(type)) - 1));
}

bool RDHeroData::levelUpHeroBasePropertyByCostGold(int type) {
  RDGameData* game = account();
  if (!game || !isProperty(type)) return false;
  // A property may reach the hero's level but not pass it: at hero level 5 it can go from 4 to 5,
  // and the next try is refused with a tip.
  if (getHeroPropertyLv(type) >= getLevel()) {
    RunDataGameHooks::get().popUpTips(kPropertyAtHeroLevelTips, "", RunDataGameHooks::TipsConfirm::None);
    return false;
  }
  // Worked out before the level rises, because afterwards it would be the price of the following
  // upgrade.
  const int cost = getHeroPropertyLvUpNeedGold(type);
  if (!game->checkMoneyValueByType(MT_Gold, cost, true)) return false;
  game->changeMoneyValueByType(MT_Gold, -cost);
  PlatformBridge::get().UM_onEvent(kPropertyEvents[type], std::to_string(getIndex()));
  // A reference into the stored array, so the new level is part of what saveHero writes.
  int& level = get<RDHeroTrait::propertyLevels>()[size_t(type)];
  level = addSaturated(level, 1);
  // Besides applying the new level, this fills hp and sp and empties the burst gauge, as it
  // refreshes for outside a stage.
  refresh(false);
  AchievementManager::getInstance().updateAchievementValue(AT_HeroPropertyUpgrades, 1, false);
  DailyMissionManager::getInstance().updateDailyMissionValue(DMT_HeroPropertyUpgrades, 1);
  game->setUpgradeMarker(RDGameData::UM_HeroBaseProperty);
  game->saveHero(*this);
  return true;
}

RDHeroData::PropertyShowData RDHeroData::getHeroBasePropertyLvUpShowData(int type) const {
  if (!isProperty(type)) return {};
  const int row = getPropertyCostRow();
  return {getHeroPropertyLv(type), getHeroPropertyLvUpNeedGold(type),
          data().getString(GDT_HeroBasePropertyLevelUp, row, kPropertyColumns * type),
          data().getString(GDT_HeroBasePropertyLevelUp, row, kPropertyColumns * type + 1)};
}

bool RDHeroData::canShowLvUpHeroBasePropertyHint(int type) const {
  const RDGameData* game = account();
  // The same level limit as in levelUpHeroBasePropertyByCostGold, but nothing is charged and no
  // tip is shown, so screens may ask as often as they like.
  return game && isProperty(type) && getHeroPropertyLv(type) < getLevel() &&
         game->getMoneyValueByType(MT_Gold) >= getHeroPropertyLvUpNeedGold(type);
}

// --- Skills ---

RDHeroSkill* RDHeroData::getSkillByIndex(int skillNumber) const {
  auto found = skills_.find(skillNumber);
  // The pointer is borrowed: skills_ keeps its share of the ownership, and init lets go of the
  // earlier skills, so do not hold it across an init.
  return found == skills_.end() ? nullptr : found->second.get();
}

bool RDHeroData::isHaveSkillCanLvUp() const {
  return std::any_of(skills_.begin(), skills_.end(),
                     [](const auto& entry) { return entry.second->canShowLvUpHeroSkillHint(); });
}

// --- Per stage ---

int RDHeroData::getTimedValue(int type) const {
  auto found = timedValues_.find(type);
  // A type that was not set in this stage reads as 0, the same as one that has run out.
  return found == timedValues_.end() ? 0 : found->second;
}

void RDHeroData::initWhenStageStart() {
  // The hero enters each stage with full hp and sp and an empty gauge, at the levels that apply
  // now.
  refresh(false);
  // Nothing timed carries over from the stage before, so a timed value for the new stage has to be
  // set after this call.
  timedValues_.clear();
  for (const auto& entry : skills_) entry.second->initWhenStageStart();
}

void RDHeroData::updateWhenPlayStage() {
  RunDataGameHooks& hooks = RunDataGameHooks::get();
  // Shared by all the reads below. It is used only when the call answers true, so a property the
  // hero object does not supply keeps its last value.
  float value = 0.0f;
  if (hooks.getHeroObjectProperty(kHpProperty, value)) fight_.hp = value;
  // Replaces the maximum worked out by refresh, so the object's own maximum counts during play.
  if (hooks.getHeroObjectProperty(kMaxHpProperty, value)) fight_.maxHp = floatToInt(value);
  if (hooks.getHeroObjectProperty(kSpProperty, value)) fight_.sp = value;
  if (hooks.getHeroObjectProperty(kBurstProperty, value)) fight_.burst = value;
  if (hooks.getHeroObjectProperty(kBurstingProperty, value)) fight_.bursting = value != 0.0f;
  for (const auto& entry : skills_) entry.second->doLogic();
  auto counted = timedValues_.find(kCountedTimedValue);
  // Stops at 0 and keeps the entry: a value set to 60 reads 0 after 60 calls. Values of other
  // types stay as they were set.
  if (counted != timedValues_.end() && counted->second > 0) --counted->second;
}

}  // namespace moq
