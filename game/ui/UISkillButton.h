// A skill button (type index 9): a button (built from the same record) that also shows the skill's
// icon, a cover animation while the skill cannot be used and a number (its cool-down, shown in whole
// seconds). The fight screen fills in what to show through the show-data function, once a frame; the
// button touches its nodes only when that changed. The first icon stays: later icon changes are noted
// and not shown.
#pragma once

#include <functional>
#include <string>

#include "component/editorData/AniPlayer.h"
#include "engine/text/BitmapFontLabel.h"
#include "game/ui/UIButton.h"

namespace moq {

struct UISkillShowData {
  kx::AnimationID icon{-1, -1, 0, true, kx::AniPlayStateLoop, kx::AniPlayTypeForward};  // class -1: none
  bool ready = true;
  int number = 0;  // frames of cool-down left
  bool operator==(const UISkillShowData&) const = default;
};

class UISkillButton : public kx::UIBase {
 public:
  enum Field { NumberFont = 9, Unused = 10, NumberColour = 11, SkillIndex = 12 };
  static constexpr int kCoverZOrder = 1;
  using ShowDataFunction = std::function<void(UISkillButton* button, UISkillShowData& wanted, int skillIndex)>;

  static engine::RefPtr<kx::UIBase> create(const std::string& form, const std::string& element,
                                           const kx::UISourceControlData& record);

  void setShowDataFunction(ShowDataFunction function) { showData_ = std::move(function); }
  int getSkillIndex() const { return skillIndex_; }
  UIButton* getButton() const { return button_.get(); }
  kx::AniPlayer* getCover() const { return cover_.get(); }
  engine::BitmapFontLabel* getNumberLabel() const { return number_.get(); }
  kx::AniPlayer* getIcon() const { return icon_.get(); }
  const UISkillShowData& getShownData() const { return applied_; }

  // Passed on to the button.
  void setTouchEnterCallback(Callback callback) override { button_->setTouchEnterCallback(std::move(callback)); }
  void setTouchingCallback(Callback callback) override { button_->setTouchingCallback(std::move(callback)); }
  void setTouchEndCallback(Callback callback) override { button_->setTouchEndCallback(std::move(callback)); }
  void setTouchDoubleCallback(Callback callback) override { button_->setTouchDoubleCallback(std::move(callback)); }
  void setTouchCancelCallback(Callback callback) override { button_->setTouchCancelCallback(std::move(callback)); }
  void setTouchEnable(bool enable) override { button_->setTouchEnable(enable); }
  bool isTouchEnable() const override { return button_->isTouchEnable(); }
  void setEnableUserTouch(bool enable) override;
  void setContentSize(engine::Size size) override;
  void update(float dt) override;

 private:
  void show(const UISkillShowData& wanted);

  engine::RefPtr<UIButton> button_;
  engine::RefPtr<kx::AniPlayer> cover_;
  engine::RefPtr<engine::BitmapFontLabel> number_;
  engine::RefPtr<kx::AniPlayer> icon_;
  bool iconPending_ = false;
  int skillIndex_ = -1;
  UISkillShowData wanted_;
  UISkillShowData applied_;
  ShowDataFunction showData_;
};

}  // namespace moq
