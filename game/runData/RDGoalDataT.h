// What achievements and daily missions have in common: one goal each, read from its game-data row
// (title, description, kind, target, gold and diamond reward, one linking value), and the reward-taken
// flag, the only member kept in the store (key1 8, under the goal's row index). Progress is measured on
// a counter of the account; claiming pays the reward and marks the goal taken.
#pragma once

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "component/storage/KVStorage2D.h"
#include "component/storage/RunDataBaseT.h"
#include "game/runData/RunDataSource.h"

namespace moq {

struct RDGoalTrait {
  enum Index : int {
    index = 0,
    title = 1,
    description = 2,
    type = 3,
    target = 4,
    goldReward = 5,
    diamondReward = 6,
    link = 7,  // next goal of an achievement chain; stage a daily mission needs
    rewardTaken = 8,
  };
  using Members =
      std::tuple<kx::RunMember<index, int>, kx::RunMember<title, std::string>, kx::RunMember<description, std::string>,
                 kx::RunMember<type, int>, kx::RunMember<target, int>, kx::RunMember<goldReward, int>,
                 kx::RunMember<diamondReward, int>, kx::RunMember<link, int>,
                 kx::RunMember<rewardTaken, bool, kx::Persist::Yes>>;
};

// Percent of a goal reached: 100 once the counter reaches the target (a target of 0 or less is reached
// at once), else counter * 100 / target truncated. Worked out in 64 bits: damage counters pass 2^31 / 100.
float goalPercent(int counter, int target);
// Gold when the gold reward is 1 or more, otherwise the diamonds; queues the account save.
void payGoalReward(int gold, int diamonds);

// Goals with their (taken, percent) in the order the screens list them: the taken ones first (or last),
// the others by percent, highest first; equal goals keep their order.
template <class Goal>
std::vector<Goal*> orderGoals(std::vector<std::pair<Goal*, std::pair<bool, float>>> entries, bool takenFirst) {
  std::stable_sort(entries.begin(), entries.end(), [takenFirst](const auto& a, const auto& b) {
    if (a.second.first != b.second.first) return a.second.first == takenFirst;
    return a.second.second > b.second.second;
  });
  std::vector<Goal*> goals;
  for (const auto& entry : entries) goals.push_back(entry.first);
  return goals;
}

template <class Rec, class Trait>
class RDGoalDataT : public kx::RunDataBaseT<Rec, Trait> {
 public:
  bool save(kx::KVStorage2D& table, bool commitNow) const {
    return this->saveMembers(table, uint16_t(getIndex()), commitNow);
  }
  void load(const kx::KVStorage2D& table) { this->loadMembers(table, uint16_t(getIndex())); }

  int getIndex() const { return this->template get<Trait::index>(); }
  int getType() const { return this->template get<Trait::type>(); }
  bool isRewardTaken() const { return this->template get<Trait::rewardTaken>(); }
  int getTarget() const { return this->template get<Trait::target>(); }
  int getGoldReward() const { return this->template get<Trait::goldReward>(); }
  int getDiamondReward() const { return this->template get<Trait::diamondReward>(); }

  // (taken, percent) against the counter of the goal's kind.
  std::pair<bool, float> getCompleteCondition(int counter) const {
    return {isRewardTaken(), goalPercent(counter, getTarget())};
  }
  // Pays the reward and marks it taken (in memory; the claim writes the flag).
  void doGetRewardLogic() {
    payGoalReward(getGoldReward(), getDiamondReward());
    this->template set<Trait::rewardTaken>(true);
  }

 protected:
  // Columns 0 to 5 of the row; the reward is not taken.
  void initGoal(int index, int table, const RunDataSource& data) {
    this->template set<Trait::index>(index);
    this->template set<Trait::title>(data.getString(table, index, 0));
    this->template set<Trait::description>(data.getString(table, index, 1));
    this->template set<Trait::type>(data.getValue(table, index, 2));
    this->template set<Trait::target>(data.getValue(table, index, 3));
    this->template set<Trait::goldReward>(data.getValue(table, index, 4));
    this->template set<Trait::diamondReward>(data.getValue(table, index, 5));
    this->template set<Trait::rewardTaken>(false);
  }
};

}  // namespace moq
