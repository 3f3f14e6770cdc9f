#include "game/ui/PopUpFormHeroTryUI.h"

#include "engine/core/TaskQueue.h"
#include "game/runData/RDGameData.h"
#include "game/runData/RDStageData.h"

namespace moq {

void PopUpFormHeroTryUI::initForm() {
  onTap("bt1", [this] { tryHero(); });
  onTap("bt2", [this] { closeForm(); });
}

bool PopUpFormHeroTryUI::tryHero() {
  RDGameData* game = account();
  const RDStageData* stage = game ? game->getCurrentStageData() : nullptr;
  if (!stage || isClosing()) return false;
  game->startHeroTrial(stage->getTrialHeroIndex(), game->get<RDGameTrait::curStageIndex>());
  if (!game->isHeroTrialRunning()) return false;
  closeForm();
  // The stage starts again from the engine's next turn, not from inside the touch handler.
  engine::TaskQueue::main().post([] {
    if (RDGameData* account = GameFormBase::account()) account->replayStageWithoutCostEnergy();
  });
  return true;
}

}  // namespace moq
