// A hero's progress: unlocking, level and experience, the six base-property levels and the skill levels,
// kept in the "Hero" table under the hero's index; and the values the hero fights with, worked out from
// the hero's row of the game data (table 1) at those levels. The fighter reads them through
// getFightValues, getAITypeIndex and getAnimationName.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "component/storage/KVStorage2D.h"
#include "component/storage/RunDataBaseT.h"
#include "game/runData/RDHeroSkill.h"
#include "game/runData/RunDataSource.h"
#include "game/runData/RunDataTypes.h"

namespace moq {

struct RDHeroTrait {
  enum Index : int {
    index = 0,
    name = 1,
    locked = 2,
    level = 4,
    skillLevels = 18,     // skill id -> skill level
    exp = 21,             // experience toward the next level
    propertyLevels = 24,  // HeroBasePropertyType 0 to 5 under keys 24 to 29
  };
  using Members = std::tuple<kx::RunMember<index, int>,                      //
                             kx::RunMember<name, std::string>,               //
                             kx::RunMember<locked, bool, kx::Persist::Yes>,  //
                             kx::RunMember<level, int, kx::Persist::Yes>,    //
                             kx::RunMember<skillLevels, std::map<int, int>, kx::Persist::Yes>,
                             kx::RunMember<exp, float, kx::Persist::Yes>,  //
                             kx::RunMember<propertyLevels, std::array<int, 6>, kx::Persist::Yes>>;
};

// What the hero fights with, named after the object properties the fighter fills from them. The maxima
// and rates come from refresh; hp, sp, burst and bursting are the hero object's, copied every frame of
// play (full, full, empty and off outside a stage).
struct RDHeroFightValues {
  float baseValue = 0.0f;
  int maxHp = 0;
  int maxSp = 0;
  int spRegen = 0;
  int atk = 0;
  int def = 0;
  int critRate = 0;
  int critDamage = 0;
  int value14 = 0;
  int value15 = 0;
  int maxBurst = 0;
  int burstPerHit = 0;
  int burstDamagePercent = 0;
  int burstDrain = 0;  // burst lost per frame while bursting
  float hp = 0.0f;
  float sp = 0.0f;
  float burst = 0.0f;
  bool bursting = false;
};

class RDHeroData : public kx::RunDataBaseT<RDHeroData, RDHeroTrait> {
 public:
  // What the property screen shows of one base property.
  struct PropertyShowData {
    int level = 0;
    int cost = 0;
    std::string name;
    std::string description;
  };

  // Start values: hero 0 unlocked and every other hero locked, level 1, no experience, property levels 1.
  // The hero's skills are made here, one per link of type 4 of its row.
  void init(int index, const RunDataSource& data);
  // Writes the stored members, the skills' current levels among them.
  bool save(kx::KVStorage2D& table, bool commitNow);
  // Stored skill levels of skills the hero does not have (per its game-data links) are dropped; the
  // others are given back to the skills.
  void load(const kx::KVStorage2D& table, const RunDataSource& data);

  // Works out the fighting values from the levels (a running trial lends its level to the first four
  // properties of the lent hero, in these values only) and the experience needed. Outside a stage the
  // hero starts full and with an empty burst gauge.
  void refresh(bool inStage);

  int getIndex() const { return get<RDHeroTrait::index>(); }
  const std::string& getName() const { return get<RDHeroTrait::name>(); }
  int getLevel() const { return get<RDHeroTrait::level>(); }
  float getExp() const { return get<RDHeroTrait::exp>(); }

  // --- Unlocking ---
  bool isUnlock() const { return !get<RDHeroTrait::locked>(); }
  // Unlocked already, or the unlock rule is "a stage opened" and that stage is open.
  bool isCanUnlock() const;
  // Why the hero cannot be unlocked yet, for the tips pop-up.
  std::string getCantUnlockInfo() const;
  // Pays the price in diamonds and unlocks: true also for a hero already unlocked, which is not charged
  // again.
  bool unlock();
  bool canShowUnlockHint() const;
  int getUnlockPrice() const;

  // --- Levels ---
  // Target 0 raises the level by one; any other target becomes the level. The experience starts again.
  // Queues the hero's save and the account's (its counters).
  void levelUp(int targetLevel);
  // True when at least one level was gained. With no experience needed (missing game data) the
  // experience is kept and no level is gained. Queues the hero's save.
  bool addExp(float amount);
  void refreshMaxExp();
  int getMaxExp() const { return maxExp_; }
  float getExpPercent() const;

  // --- Base properties ---
  int getHeroPropertyLv(int type) const;
  int getHeroPropertyLvUpNeedGold(int type) const;
  // A property stays below the hero's level; the gold is paid with tips.
  bool levelUpHeroBasePropertyByCostGold(int type);
  PropertyShowData getHeroBasePropertyLvUpShowData(int type) const;
  bool canShowLvUpHeroBasePropertyHint(int type) const;
  // A base property's value (HeroBasePropertyType) at a level: the row's base value, raised by the
  // property's step for each level above 1. What the fight uses, and what a board row's levels show.
  int getBasePropertyValueAt(int type, int level) const;

  // --- Skills ---
  // The skill with that number (its control button), or none.
  RDHeroSkill* getSkillByIndex(int skillNumber) const;
  const std::map<int, std::shared_ptr<RDHeroSkill>>& getSkills() const { return skills_; }
  bool isHaveSkillCanLvUp() const;

  // --- Fighting ---
  const RDHeroFightValues& getFightValues() const { return fight_; }
  bool isBursting() const { return fight_.bursting; }
  // The AI the hero's fighter runs: the row's column after the last the progress rules use; 0 when the
  // row has none.
  int getAITypeIndex() const;
  // The animation the hero's fighter shows: the row's column after that. Empty when the row has none:
  // the fighter then keeps the class its scene file gives it.
  std::string getAnimationName() const;

  // Per-stage values of the fighter, counted down (type 1) every frame of play.
  void setTimedValue(int type, int frames) { timedValues_[type] = frames; }
  int getTimedValue(int type) const;

  void initWhenStageStart();
  void updateWhenPlayStage();

 private:
  static const RunDataSource& data();
  int getValue(int column) const;
  int getPropertyCostRow() const;
  // The level a property is worked out at: the stored one, or a running trial's.
  int effectivePropertyLevel(int type) const;

  RDHeroFightValues fight_;
  int maxExp_ = 0;
  std::map<int, std::shared_ptr<RDHeroSkill>> skills_;
  std::map<int, int> timedValues_;
};

}  // namespace moq
