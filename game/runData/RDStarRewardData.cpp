/*
 * Fills a star reward from its game-data row, where fields 0, 1 and 2 give the star count, the
 * money type and the amount, and pays it out through the account record.
 */
#include "game/runData/RDStarRewardData.h"

#include "game/data/GameDataId.h"
#include "game/runData/RunDataManager.h"
#include "game/runData/RunDataTypes.h"

namespace moq {

void RDStarRewardData::init(int index, const RunDataSource& data) {
  set<RDStarRewardTrait::index>(index);
  set<RDStarRewardTrait::needStarCount>(data.getValue(GDT_StarReward, index, 0));
  set<RDStarRewardTrait::moneyType>(data.getValue(GDT_StarReward, index, 1));
  set<RDStarRewardTrait::moneyValue>(data.getValue(GDT_StarReward, index, 2));
}

void RDStarRewardData::doGetRewardLogic() const {
  // Without an account record nothing is paid, and the star count is not checked here.
  if (RDGameData* account = RunDataManager::getInstance().getGameData())
    account->changeMoneyValueByType(get<RDStarRewardTrait::moneyType>(), get<RDStarRewardTrait::moneyValue>());
}

}  // namespace moq
