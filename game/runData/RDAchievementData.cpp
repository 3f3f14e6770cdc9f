#include "game/runData/RDAchievementData.h"

#include "game/runData/RunDataTypes.h"

namespace moq {

void RDAchievementData::init(int index, const RunDataSource& data) {
  initGoal(index, RunDataTable::kAchievement, data);
  if (getType() == kSecondsPlayedType) get<RDAchievementTrait::target>() *= 60;
  set<RDAchievementTrait::nextIndex>(data.getVector(RunDataTable::kAchievement, index, 6).second);
}

}  // namespace moq
