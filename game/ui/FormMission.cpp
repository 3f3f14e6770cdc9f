/*
 * Keeps two reward marks in step with the account at every refresh, hiding both without an
 * account.
 */
#include "game/ui/FormMission.h"

#include "game/runData/RDGameData.h"

namespace moq {

void FormMission::initForm() {
  addRefresh([this] {
    RDGameData* game = account();
    setShown("or2", game && game->isDailyMissionCanGetReward());
    setShown("or3", game && game->isAchievementCanGetReward());
  });
}

}  // namespace moq
