// The base of the fight's pop-ups (pause, the result screens, the reward offer): while one is on the
// scene it holds the fight paused, each pop-up its own hold, so the fight goes on only once the last of
// them has gone and never behind one that is still open. A pop-up closes itself through its out action
// and then leaves the pop-up stack by identity, whatever the content's own actions do.
//
// Also the tools the fight's forms share for showing and hiding their groups with their editor actions,
// and the rule that only one result screen ("die", "failed", "count") opens per fight.
#pragma once

#include <string>
#include <string_view>

#include "component/ui/UICustomBase.h"

namespace moq {

class FightPopUpForm : public kx::UICustomBase {
 public:
  // The form's root on the pop-up stack (the plain control the form was built below), else this.
  kx::UIBase* getFormRoot();
  // Runs the out action of the whole form; once every out action of the form has ended, the form leaves
  // the pop-up stack (nothing more when a node action of the content took it away already).
  void closeWithOutAction();

  void onEnter() override;
  void onExit() override;

  // --- Showing and hiding with the editor's actions; nothing for a null control.
  static void show(kx::UIBase* control, bool runEnterAction);
  // Runs the control's out action, and hides it when that has ended.
  static void hideWithOutAction(kx::UIBase* control);
  static void setShown(kx::UIBase* control, bool shown);
  // Whether the control or one below it runs its out action.
  static bool isOutActionRunning(const engine::Node* node);

  // --- Result screens.
  static bool isResultForm(std::string_view name);
  // A result screen is on the pop-up stack.
  static bool isResultFormOpen();
  // Opens the result screen unless one is open already (a time-out while the hero dies gives one screen,
  // not two). Null when it was not opened.
  static kx::UIBase* popUpResultForm(const std::string& name);

 protected:
  // Pop-ups that do not pause the fight say so before they enter the scene.
  void setPausesFight(bool pauses) { pausesFight_ = pauses; }

 private:
  bool pausesFight_ = true;
  bool holding_ = false;
  bool closing_ = false;
};

}  // namespace moq
