/*
 * Measures a goal's progress in percent and pays its reward into the account, or pays nothing when
 * there is no account.
 */
#include "game/runData/RDGoalDataT.h"

#include "game/runData/RunDataManager.h"

namespace moq {

float goalPercent(int counter, int target) {
  if (counter >= target || target <= 0) return 100.0f;
  // Counter 1 of target 3 gives 33.
  return float(int64_t(counter) * 100 / target);
}

void payGoalReward(int gold, int diamonds) {
  RDGameData* account = RunDataManager::getInstance().getGameData();
  if (!account) return;
  if (gold >= 1) {
    account->changeMoneyValueByType(MT_Gold, gold);
  } else {
    account->changeMoneyValueByType(MT_Diamond, diamonds);
  }
}

}  // namespace moq
