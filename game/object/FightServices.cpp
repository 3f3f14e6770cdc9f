#include "game/object/FightServices.h"

#include "component/teach/TeachManager.h"
#include "component/ui/UIManager.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "game/script/ScriptDialogPanel.h"

namespace moq {

namespace {
constexpr const char* kFightHudForm = "fm1";
}  // namespace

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

void FightServices::runFightHud(engine::Scene* scene) {
  if (!scene) return;
  kx::UIManager& ui = kx::UIManager::getInstance();
  ui.initUISystem(scene);
  ui.runWithFormByName(kFightHudForm);
}

bool FightServices::isTutorialRunning() {
  return kx::TeachManager::getInstance().isTeachRunning();
}

}  // namespace moq
