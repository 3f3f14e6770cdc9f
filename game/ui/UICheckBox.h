// A check box (type index 5): an unchecked and a checked look from the block's two animations, shown
// in turn or the checked one over the other, a node action when it is checked and one when it is
// unchecked (touches wait while one runs), and a delegate told of every change. Alone it toggles; in a
// group it only checks, and the group unchecks the others.
#pragma once

#include <string>

#include "component/editorData/AniPlayer.h"
#include "component/ui/UIBase.h"
#include "component/ui/UIControlData.h"

namespace moq {

class UICheckBox : public kx::UIBase {
 public:
  enum Field { Checked = 3, CheckAction = 4, UncheckAction = 5, TouchEnabled = 6, DisplayMode = 7 };
  enum Display { SwapLooks = 0, CheckedOverUnchecked = 1 };
  enum Mode { Toggle = 0, CheckOnly = 1 };
  // The tag of a running check or uncheck action.
  static constexpr int kSelectionActionTag = 102;
  static constexpr float kClickDistance = 40;

  static engine::RefPtr<kx::UIBase> create(const std::string& form, const std::string& element,
                                           const kx::UISourceControlData& record);

  bool isChecked() const { return checked_; }
  // A change runs the check or uncheck action and tells the delegate; no change, nothing.
  void setChecked(bool checked);
  // A change runs the action without telling the delegate.
  void setCheckedWithoutChangeCallFunc(bool checked);
  // Applied and told even when it is no change.
  void setCheckedForce(bool checked);
  void setCheckMode(int mode) { checkMode_ = mode; }
  int getCheckMode() const { return checkMode_; }
  // which 0: the unchecked look, 1: the checked look.
  void setAnimationID(const kx::AnimationID& id, int which);
  kx::AniPlayer* getLook(int which) const { return which == 0 ? unchecked_.get() : checked_look_.get(); }
  bool isSelectionActionRunning() const { return isRunningActionWithTag(kSelectionActionTag); }
  ControlDelegate& getChangedDelegate() { return changed_; }
  void setAnchorType(kx::UIAnchorType type) override;

 private:
  void apply(bool checked, bool tell, bool runAction);
  void showLooks();
  void placeLooks();
  void listen();

  engine::RefPtr<kx::AniPlayer> unchecked_;
  engine::RefPtr<kx::AniPlayer> checked_look_;
  bool checked_ = false;
  int display_ = SwapLooks;
  int checkMode_ = Toggle;
  int checkAction_ = -1;
  int uncheckAction_ = -1;
  bool pressed_ = false;
  engine::Vec2 start_;
  ControlDelegate changed_;
};

}  // namespace moq
