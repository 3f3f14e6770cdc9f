/*
 * Fills one daily mission: the shared goal columns first, then the stage it depends on from column
 * 6.
 */
#include "game/runData/RDDailyMissionData.h"

#include "game/data/GameDataId.h"
#include "game/runData/RunDataTypes.h"

namespace moq {

void RDDailyMissionData::init(int index, const RunDataSource& data) {
  initGoal(index, GDT_DailyMission, data);
  set<RDDailyMissionTrait::needStageIndex>(data.getValue(GDT_DailyMission, index, 6));
}

}  // namespace moq
