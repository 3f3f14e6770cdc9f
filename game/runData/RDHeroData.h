// A hero's progress: unlocking, level and experience, the six base-property levels and the skill levels,
// kept in the "Hero" table under the hero's index. The hero rules (levelling, unlocking, fighting values)
// build on these members.
#pragma once

#include <array>
#include <map>
#include <string>
#include <tuple>

#include "component/storage/KVStorage2D.h"
#include "component/storage/RunDataBaseT.h"
#include "game/runData/RunDataSource.h"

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

class RDHeroData : public kx::RunDataBaseT<RDHeroData, RDHeroTrait> {
 public:
  // Start values: hero 0 unlocked and every other hero locked, level 1, no experience, property levels 1.
  void init(int index, const RunDataSource& data);
  void save(kx::KVStorage2D& table, bool commitNow) const;
  // Stored skill levels of skills the hero does not have (per its game-data links) are dropped.
  void load(const kx::KVStorage2D& table, const RunDataSource& data);

  int getIndex() const { return get<RDHeroTrait::index>(); }
  bool isUnlock() const { return !get<RDHeroTrait::locked>(); }
};

}  // namespace moq
