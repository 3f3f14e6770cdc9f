/*
 * Fills one achievement from its row; initGoal comes first because the lines after it change or
 * extend the goal.
 */
#include "game/runData/RDAchievementData.h"

#include "game/data/GameDataId.h"
#include "game/runData/RunDataTypes.h"

namespace moq {

void RDAchievementData::init(int index, const RunDataSource& data) {
  initGoal(index, GDT_Achievement, data);
  // 5 minutes become 300 seconds.
  if (getType() == kSecondsPlayedType) get<RDAchievementTrait::target>() *= 60;
  set<RDAchievementTrait::nextIndex>(data.getVector(GDT_Achievement, index, 6).second);
}

}  // namespace moq
