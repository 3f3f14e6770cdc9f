// The rules of the achievement chains. Every achievement kind has one current goal (a record of the run
// data's achievement vector); claiming it pays its reward and moves the chain to the goal it links to.
// The counters themselves are members of the account record; the callers that change them queue the
// account save.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "component/common/SingletonT.h"
#include "game/runData/RDAchievementData.h"

namespace moq {

class AchievementManager : public kx::SingletonT<AchievementManager> {
 public:
  // Picks the current goal of every chain from the records in table order: the first goal not yet
  // claimed, or the last one when all are (for chains authored with rising targets).
  void init();

  // Types outside the counters are ignored. The best combo keeps its maximum; with set the counter takes
  // the value, otherwise it grows by it (without wrapping).
  void updateAchievementValue(int type, int value, bool set);

  // (taken, percent) of the kind's current goal; (false, -1) for a kind without one.
  std::pair<bool, float> getAchievementCompleteCondition(int type);
  RDAchievementData* getAchievementData(int type);
  // The current goals: those whose reward is taken first, then by percent, highest first.
  std::vector<RDAchievementData*> getAchievementDatas();
  // Claims the current goal of the kind when it is complete and not taken. The reward, the taken flag
  // and the account are written in one transaction at once. True when the chain moved on to a next goal.
  bool doGetAchievementRewardLogic(int type);
  // Some current goal is complete and not yet taken.
  bool isCanGetReward();

 private:
  friend class kx::SingletonT<AchievementManager>;
  AchievementManager() = default;

  // Kind -> index of its current goal among the achievement records.
  std::map<int, int> currentAchievements_;
};

}  // namespace moq
