#include "game/object/FightServices.h"

#include "component/teach/TeachManager.h"

namespace moq {

engine::Node* FightServices::openDialogForm() {
  return nullptr;
}

void FightServices::refreshDialogForm(engine::Node*, const scriptAction::DialogInfo&) {}

void FightServices::runFightHud(engine::Scene*) {}

bool FightServices::isTutorialRunning() {
  return kx::TeachManager::getInstance().isTeachRunning();
}

void FightServices::startLevelEndBlur(kx::BaseObject*, engine::Node*) {}

void FightServices::closeLevelEndBlur() {}

}  // namespace moq
