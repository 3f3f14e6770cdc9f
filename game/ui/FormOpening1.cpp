/*
 * Starts the intro level from one button, setting the level's data before the game state changes
 * to Load.
 */
#include "game/ui/FormOpening1.h"

#include "game/runData/RDGameData.h"
#include "game/runData/RunDataGameHooks.h"
#include "game/scene/GameStateManager.h"

namespace moq {

void FormOpening1::initForm() {
  onTap("bt1", [this] {
    const RDGameData* game = account();
    const RunDataSource* data = game ? game->getDataSource() : nullptr;
    if (started_ || !data) return;
    // Set only once the data is there, so a tap without it can be repeated.
    started_ = true;
    RunDataGameHooks& hooks = RunDataGameHooks::get();
    hooks.initNewLevelInfo(data->getSystemValue(kIntroLevelValue), engine::Vec2(), 0);
    hooks.setGameState(GameStateManager::Load);
  });
}

}  // namespace moq
