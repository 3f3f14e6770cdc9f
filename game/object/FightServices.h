// Where the fight driver and the fight scene reach subsystems that are not built yet: the forms (the
// dialog form and the fight HUD "fm1"), the tutorial runner and the level-end screen blur. The callers
// already make these calls at the right moments; each one does nothing, or answers "none", until its
// subsystem fills it in here.
#pragma once

#include "game/script/DialogInfo.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace kx {
class BaseObject;
}  // namespace kx

namespace moq {

struct FightServices {
  // Opens the form "dialog" as a pop-up and answers its node. Content without that form: the stage
  // scripts' own dialog panel (ScriptDialogPanel) on the running scene; null without a scene.
  static engine::Node* openDialogForm();
  // Lets the open dialog form show the line (FormDialogUI::refreshByDialogInfo). False when the line
  // cannot be shown: nothing would ever let the scripts go on.
  static bool refreshDialogForm(engine::Node* form, const scriptAction::DialogInfo& line);
  // Starts the fight's UI on the scene (UIManager::initUISystem) and runs the HUD form "fm1". No forms
  // yet: nothing.
  static void runFightHud(engine::Scene* scene);
  // Whether a tutorial runs (TeachManager).
  static bool isTutorialRunning();
  // The level-end echo of the world (GameEffectManager): aimed at the hero, 10 copies, appear 60 frames
  // every other frame, scale step 0.04, hold 120, fade 60, at z-order -2 on the world root. No effect
  // manager yet: nothing.
  static void startLevelEndBlur(kx::BaseObject* hero, engine::Node* worldRoot);
  static void closeLevelEndBlur();
};

}  // namespace moq
