/*
 * Pays the sign-in reward and closes the form, refusing while it is already closing.
 */
#include "game/ui/FormSign.h"

#include "component/ui/UIManager.h"
#include "game/runData/RDGameData.h"
#include "game/ui/RewardEffects.h"

namespace moq {

void FormSign::initForm() {
  onTap("bt1", [this] { signIn(); });
}

bool FormSign::signIn() {
  RDGameData* game = account();
  if (!game || isClosing() || !game->doGetSignRewardLogic()) return false;
  kx::UIManager::getInstance().callUIRefreshFunctions();
  // The mark's place is read before the form starts to close.
  if (kx::UIBase* mark = element("or4")) RewardEffects::burstAt(mark->toWorld(engine::Vec2()));
  closeForm();
  return true;
}

}  // namespace moq
