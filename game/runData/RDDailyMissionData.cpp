#include "game/runData/RDDailyMissionData.h"

#include "game/runData/RunDataTypes.h"

namespace moq {

void RDDailyMissionData::init(int index, const RunDataSource& data) {
  initGoal(index, RunDataTable::kDailyMission, data);
  set<RDDailyMissionTrait::needStageIndex>(data.getValue(RunDataTable::kDailyMission, index, 6));
}

}  // namespace moq
