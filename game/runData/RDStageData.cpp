#include "game/runData/RDStageData.h"

#include <algorithm>

#include "game/runData/RDGameData.h"
#include "game/runData/RunDataManager.h"

namespace moq {

void RDStageData::init(int index) {
  set<RDStageTrait::index>(index);
  set<RDStageTrait::unlocked>(index < 2);
}

void RDStageData::save(kx::KVStorage2D& table, bool commitNow) const {
  saveMembers(table, uint16_t(getIndex()), commitNow);
}

void RDStageData::load(const kx::KVStorage2D& table) {
  loadMembers(table, uint16_t(getIndex()));
}

void RDStageData::setUnlock(bool unlocked, bool remember) {
  const bool wasLocked = !isUnlock();
  set<RDStageTrait::unlocked>(unlocked);
  if (unlocked && remember && wasLocked) set<RDStageTrait::newUnlock>(true);
  if (!unlocked) return;
  if (RDGameData* account = RunDataManager::getInstance().getGameData()) {
    int& highest = account->get<RDGameTrait::curMaxStageIndex>();
    highest = std::max(highest, getIndex());
  }
}

int RDStageData::getStarCount() const {
  const auto& results = get<RDStageTrait::difficultResults>();
  int stars = 0;
  for (int difficulty = 0; difficulty < kDifficultyCount; ++difficulty) {
    for (int mission = 0; mission < kMissionCount; ++mission) {
      auto done = results.find(resultCode(difficulty, kResultMissionDone + mission));
      if (done != results.end() && done->second != 0) ++stars;
    }
  }
  return stars;
}

}  // namespace moq
