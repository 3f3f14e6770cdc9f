#include "game/object/FightServices.h"

#include "component/teach/TeachManager.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "game/script/ScriptDialogPanel.h"

namespace moq {

engine::Node* FightServices::openDialogForm() {
  engine::Application* app = engine::Application::instance();
  return ScriptDialogPanel::open(app ? app->runningScene() : nullptr).get();
}

bool FightServices::refreshDialogForm(engine::Node* form, const scriptAction::DialogInfo& line) {
  auto* panel = dynamic_cast<ScriptDialogPanel*>(form);
  if (!panel) return false;
  panel->refreshByDialogInfo(line);
  return true;
}

void FightServices::runFightHud(engine::Scene*) {}

bool FightServices::isTutorialRunning() {
  return kx::TeachManager::getInstance().isTeachRunning();
}

}  // namespace moq
