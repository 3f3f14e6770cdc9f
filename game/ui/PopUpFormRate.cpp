/*
 * Handles the form's one button: the rated flag is saved before the store page opens, so it stands
 * whatever the player does there.
 */
#include "game/ui/PopUpFormRate.h"

#include "component/ui/UIManager.h"
#include "game/runData/PlatformBridge.h"
#include "game/runData/RDGameData.h"

namespace moq {

void PopUpFormRate::initForm() {
  onTap("bt2", [this] {
    RDGameData* game = account();
    if (!game || isClosing()) return;
    game->set<RDGameTrait::rated>(true);
    game->save(SaveType::Account);
    PlatformBridge::get().rate();
    kx::UIManager::getInstance().callUIRefreshFunctions();
    closeForm();
  });
}

}  // namespace moq
