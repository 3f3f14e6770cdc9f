/*
 * Shows text in a bitmap font and can count from one number to another frame by frame. create
 * reads the record, shows its text at once and schedules updates when rolling steps are set. From
 * then on setString with a number only prepares a roll, and update drives rollStep until the steps
 * and any extra steps are over. shown_ holds the number on display and is where the next roll
 * starts.
 */
#include "game/ui/UILabelFNT.h"

#include <cmath>
#include <cstdlib>

#include "component/editorData/SoundManager.h"
#include "component/ui/UIManager.h"
#include "engine/audio/AudioOut.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/text/FontLibrary.h"
#include "game/ui/UIPlacement.h"

namespace moq {

engine::RefPtr<kx::UIBase> UILabelFNT::create(const std::string& form, const std::string& element,
                                              const kx::UISourceControlData& record) {
  engine::RefPtr<UILabelFNT> control = engine::makeRef<UILabelFNT>();
  // The names come first: readRecord needs them to look up the block's width and for its log
  // message.
  control->setUIElementName(form, element);
  control->readRecord(record);
  UIPlacement::placeOnBlock(*control);
  UIPlacement::readCommonFields(*control, record);
  control->setString(kx::UIManager::getInstance().fieldString(record, Text));
  // Takes the leading number of the text as the start of the first roll: "12/30" gives 12, and
  // text without a leading number gives 0.
  control->shown_ = int(std::strtol(control->getString().c_str(), nullptr, 10));
  if (control->steps_ > 0) control->scheduleUpdate();
  return control;
}

void UILabelFNT::readRecord(const kx::UISourceControlData& record) {
  const kx::UIManager& ui = kx::UIManager::getInstance();
  auto on = [&](int field) { return ui.fieldInt(record, field) == 1; };
  const std::string font = ui.fieldString(record, FontFile);
  // No font, no label: the control takes no text rather than showing boxes.
  if (!font.empty() && engine::FontLibrary::shared().bitmapFont(font)) {
    engine::RefPtr<engine::BitmapFontLabel> label =
        engine::BitmapFontLabel::create("", font, float(ui.fieldInt(record, FontSize)));
    label->setTextColor(UIPlacement::colorOf(ui.fieldUInt(record, Colour)));
    label->enableItalic(on(Italic));
    if (on(Shadow)) {
      label->enableShadow(UIPlacement::colorOf(ui.fieldUInt(record, ShadowColour)),
                          {float(ui.fieldInt(record, ShadowX)), float(ui.fieldInt(record, ShadowY))},
                          ui.fieldInt(record, ShadowBlur));
    }
    const bool underline = on(Underline);
    label->enableUnderline(underline);
    // Underline wins when the record asks for both.
    label->enableStrikethrough(on(Strike) && !underline);
    if (on(Wrap))
      label->setWrapWidth(float(ui.getBlockDataByType(getFormName(), getElementName(), kx::FormDataType::Width)));
    label->setAdditionalKerning(std::trunc(ui.fieldFloat(record, Kerning)));
    label->setLineSpacing(std::trunc(ui.fieldFloat(record, LineSpacing)));
    setLabel(label);
  }
  steps_ = ui.fieldInt(record, RollingSteps);
  sound_ = ui.fieldString(record, RollingSound);
  // A missing sound file leaves the roll silent instead of being requested at its steps.
  if (!sound_.empty() && !engine::Assets::shared().exists(sound_)) sound_.clear();
  interval_ = ui.fieldInt(record, SoundInterval);
  if (interval_ == 0 && steps_ > 0 && !sound_.empty()) {
    static bool logged = false;
    if (!logged) {
      logged = true;
      engine::log("UILabelFNT %s/%s: a rolling sound interval of 0 plays no sound", getFormName().c_str(),
                  getElementName().c_str());
    }
  }
  startVolume_ = ui.fieldFloat(record, StartVolume);
  volumeStep_ = ui.fieldFloat(record, VolumeStep);
  volume_ = startVolume_;
}

void UILabelFNT::setString(int value) {
  if (!label_) return;
  if (steps_ <= 0) {
    shown_ = value;
    UILabelBase::setString(std::to_string(value));
    return;
  }
  // Starting from shown_ lets a new value take over smoothly: a roll from 0 to 100 that stands at
  // 60 goes on from 60.
  from_ = shown_;
  to_ = value;
  value_ = float(shown_);
  counter_ = 0;
  volume_ = startVolume_;
  rolling_ = true;
}

void UILabelFNT::update(float) {
  if (rolling_) rollStep();
}

void UILabelFNT::playRollingSound() {
  if (sound_.empty() || !kx::SoundManager::getInstance().isSoundCanPlay()) return;
  engine::AudioOut::shared()->playEffect(sound_, false, 1.0f, 0.0f, volume_);
}

void UILabelFNT::rollStep() {
  const float delta = float(to_ - from_) / float(steps_);
  const int step = counter_++;
  if (step < steps_ && delta != 0) {
    // The first step plays without raising the volume, so steps 0 and 1 sound equally loud when
    // every step sounds. With an interval of 3, steps 2, 5 and 8 play, each raising the volume for
    // the next.
    if (step == 0 && interval_ == kEveryStep) {
      playRollingSound();
    } else if (interval_ == kEveryStep || (interval_ > 0 && (step + 1) % interval_ == 0)) {
      playRollingSound();
      volume_ += volumeStep_;
    }
  }
  // From 0 to 10 in 4 steps delta is 2.5, and the label shows 2, 5, 7 and then 10. The last step
  // writes to_ itself, so rounding in value_ cannot miss the goal.
  if (counter_ < steps_) {
    value_ += delta;
    shown_ = int(value_);
    UILabelBase::setString(std::to_string(shown_));
    if (stepFunction_) stepFunction_(delta);
  } else if (counter_ == steps_) {
    shown_ = to_;
    UILabelBase::setString(std::to_string(to_));
    if (stepFunction_) stepFunction_(delta);
    volume_ = startVolume_;
  }
  if (counter_ >= steps_ + extraSteps_) {
    // Cleared before the callback, so a new roll started from within it is not cancelled.
    rolling_ = false;
    if (finishFunction_) finishFunction_();
  }
}

}  // namespace moq
