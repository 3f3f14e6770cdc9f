// The rules of the daily missions: one mission per kind, drawn every day by the account record
// (RDGameData::refreshCurrentDailyMissionData, which also keeps today's list), measured on the account's
// daily counters and claimed for gold or diamonds.
#pragma once

#include <utility>
#include <vector>

#include "component/common/SingletonT.h"
#include "game/runData/RDDailyMissionData.h"

namespace moq {

class DailyMissionManager : public kx::SingletonT<DailyMissionManager> {
 public:
  // Today's missions live in the account record; nothing to build.
  void init() {}

  // Types outside the counters are ignored. The best combo of the day keeps its maximum; every other
  // counter grows by the value (without wrapping). Nothing is saved here.
  void updateDailyMissionValue(int type, int value);

  // (taken, percent) of today's mission of the kind; (false, -1) for a kind without one.
  std::pair<bool, float> getDailyMissionCompleteCondition(int type);
  RDDailyMissionData* getDailyMissionData(int type);
  // Today's missions: those not yet claimed by percent, highest first, then the claimed ones.
  std::vector<RDDailyMissionData*> getDailyMissionDatas();
  // Claims today's mission of the kind when it is complete and not taken; the reward, the taken flag
  // and the account are written in one transaction at once.
  bool doGetDailyMissionRewardLogic(int type);
  // Some mission of today is complete and not yet claimed.
  bool isCanGetReward();

 private:
  friend class kx::SingletonT<DailyMissionManager>;
  DailyMissionManager() = default;
};

}  // namespace moq
