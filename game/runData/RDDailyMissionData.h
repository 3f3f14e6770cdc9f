// One daily-mission goal (game-data table 18); its reward-taken flag is kept in the "DailyMission" table.
#pragma once

#include "game/runData/RDGoalDataT.h"

namespace moq {

struct RDDailyMissionTrait : RDGoalTrait {
  static constexpr Index needStageIndex = link;
};

class RDDailyMissionData : public RDGoalDataT<RDDailyMissionData, RDDailyMissionTrait> {
 public:
  void init(int index, const RunDataSource& data);
  // The stage that must be open for the mission to be drawn; 0 or less for none.
  int getNeedStageIndex() const { return get<RDDailyMissionTrait::needStageIndex>(); }
};

}  // namespace moq
