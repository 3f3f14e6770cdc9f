/*
 * Sets one badge per upgrade page from the account at every refresh; without an account all three
 * are hidden.
 */
#include "game/ui/FormUpgradeUI.h"

#include "game/runData/RDGameData.h"

namespace moq {

void FormUpgradeUI::initForm() {
  addRefresh([this] {
    RDGameData* game = account();
    setShown("or2", game && game->isHaveHeroBasePropertyCanLvUp());
    setShown("or3", game && game->isHaveSkillCanLvUp());
    setShown("or4", game && game->isHavePassiveSkillCanLvUp());
  });
}

}  // namespace moq
