// A skill button (type index 9): a button (built from the same record) that also shows the skill's
// icon, a cover animation while the skill cannot be used and a number (its cool-down, shown in whole
// seconds). The fight screen fills in what to show through the show-data function, once a frame; the
// button touches its nodes only when that changed. The first icon stays: later icon changes are noted
// and not shown.
#pragma once

#include <cstdint>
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
  // From a block alone: the button of the block (touch mode 1: multi-touch, else single), the block's
  // second animation as the cover, the number in that bitmap font (white); no skill index (-1).
  static engine::RefPtr<UISkillButton> createWith(int formIndex, int blockIndex, const std::string& numberFont,
                                                  int touchMode);
  // From animations alone: a button with no look of its own that shows the icon at once (the first icon,
  // so the show-data function's icons are noted, not shown), the cover while the skill waits and the
  // number in `numberFont` (`font` when that is ""). It has no block: the code that makes it places and
  // sizes it (setContentSize sizes the button too).
  static engine::RefPtr<UISkillButton> createWith(const std::string& numberFont, int skillIndex,
                                                  const kx::AnimationID& icon, const kx::AnimationID& cover,
                                                  const std::string& font, int touchMode);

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
  // The button at this control's origin, taking the touches.
  void holdButton(engine::RefPtr<UIButton> button);
  // Over the button's look, hidden until needed; nothing without a player or a font that loads.
  void holdCover(engine::RefPtr<kx::AniPlayer> cover);
  void makeNumberLabel(const std::string& font, uint32_t argb);
  void attachIcon(const kx::AnimationID& icon);
  // Where the pictures of the button go: its block's centre.
  engine::Vec2 pictureOffset() const;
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
