/*
 * Passes the fight's requests for the dialog, the HUD and the tutorial state on to the UI and
 * teach managers. The node that opening the dialog returns must be handed back for each new line,
 * as it may be either the UI form or the scripts' own panel.
 */
#include "game/object/FightServices.h"

#include "component/teach/TeachManager.h"
#include "component/ui/UIManager.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "game/script/ScriptDialogPanel.h"
#include "game/ui/FormDialogUI.h"

namespace moq {

namespace {
constexpr const char* kFightHudForm = "fm1";
constexpr const char* kDialogForm = "dialog";

// The dialog is looked for only as the form's first child; a null or empty form gives null.
FormDialogUI* dialogFormOf(engine::Node* form) {
  if (!form || form->children().empty()) return nullptr;
  return dynamic_cast<FormDialogUI*>(form->children().front().get());
}
}  // namespace

engine::Node* FightServices::openDialogForm() {
  if (kx::UIBase* form = kx::UIManager::getInstance().popUpFormByName(kDialogForm, true)) return form;
  // Content without the dialog form: the scripts' own panel shows the line.
  engine::Application* app = engine::Application::instance();
  return ScriptDialogPanel::open(app ? app->runningScene() : nullptr).get();
}

// False means the node is neither kind of dialog, or that the form's own refresh returned it.
bool FightServices::refreshDialogForm(engine::Node* form, const scriptAction::DialogInfo& line) {
  if (FormDialogUI* dialog = dialogFormOf(form)) return dialog->refreshByDialogInfo(line);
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
