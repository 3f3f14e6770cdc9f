// Where the fight driver and the fight scene reach the subsystems around the fight: the forms (the
// dialog form and the fight HUD "fm1") and the tutorial runner. The callers
// already make these calls at the right moments; each one does nothing, or answers "none", until its
// subsystem fills it in here.
#pragma once

#include "game/script/DialogInfo.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace moq {

struct FightServices {
  // Opens the form "dialog" as a pop-up and answers its node. Content without that form: the stage
  // scripts' own dialog panel (ScriptDialogPanel) on the running scene; null without a scene.
  static engine::Node* openDialogForm();
  // Lets the open dialog form show the line (FormDialogUI::refreshByDialogInfo). False when the line
  // cannot be shown: nothing would ever let the scripts go on.
  static bool refreshDialogForm(engine::Node* form, const scriptAction::DialogInfo& line);
  // Starts the fight's UI on the scene (UIManager::initUISystem) and runs the HUD form "fm1".
  static void runFightHud(engine::Scene* scene);
  // Whether a tutorial runs (TeachManager).
  static bool isTutorialRunning();
};

}  // namespace moq
