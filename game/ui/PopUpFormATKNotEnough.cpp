/*
 * Wires two buttons, each of which acts only if closeForm() returns true.
 */
#include "game/ui/PopUpFormATKNotEnough.h"

#include "component/ui/UIManager.h"
#include "game/runData/RDGameData.h"

namespace moq {

void PopUpFormATKNotEnough::initForm() {
  onTap("bt3", [this] {
    if (!closeForm()) return;
    // Set before the main menu is run, so the request is already in place.
    if (RDGameData* game = account()) game->setRequestedHubTab(kUpgradeTab);
    kx::UIManager::getInstance().runWithFormByName("mainmenu");
  });
  onTap("bt4", [this] {
    // goOn_ may be empty; the button then only closes.
    if (closeForm() && goOn_) goOn_();
  });
}

}  // namespace moq
