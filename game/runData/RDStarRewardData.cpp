#include "game/runData/RDStarRewardData.h"

#include "game/runData/RunDataTypes.h"

namespace moq {

void RDStarRewardData::init(int index, const RunDataSource& data) {
  set<RDStarRewardTrait::index>(index);
  set<RDStarRewardTrait::needStarCount>(data.getValue(RunDataTable::kStarReward, index, 0));
  set<RDStarRewardTrait::moneyType>(data.getValue(RunDataTable::kStarReward, index, 1));
  set<RDStarRewardTrait::moneyValue>(data.getValue(RunDataTable::kStarReward, index, 2));
}

}  // namespace moq
