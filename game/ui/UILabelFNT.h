// Text in a bitmap font (type index 3), styled from its record, that can roll numbers: set to a new
// number, it counts there from the number shown over a fixed number of frames, with a sound every few
// steps growing louder (a score or gold counter). Without its font file it shows nothing and takes no
// text.
#pragma once

#include <functional>
#include <string>

#include "component/ui/UIControlData.h"
#include "engine/text/BitmapFontLabel.h"
#include "game/ui/UILabelBase.h"

namespace moq {

class UILabelFNT : public UILabelBase {
 public:
  enum Field {
    Text = 3,
    FontFile = 4,
    FontSize = 5,
    Colour = 6,
    Italic = 7,
    Shadow = 8,
    ShadowColour = 9,
    ShadowX = 10,
    ShadowY = 11,
    ShadowBlur = 12,
    Strike = 13,
    Underline = 14,
    Wrap = 15,
    Kerning = 16,
    LineSpacing = 17,
    RollingSteps = 18,
    RollingSound = 19,
    SoundInterval = 20,
    StartVolume = 21,
    VolumeStep = 22,
  };
  // The interval that sounds every step.
  static constexpr int kEveryStep = -1;

  static engine::RefPtr<kx::UIBase> create(const std::string& form, const std::string& element,
                                           const kx::UISourceControlData& record);

  using UILabelBase::setString;
  // Without rolling, shows the number; with it, rolls from the number shown to this one (a roll under
  // way starts again from where it stands).
  void setString(int value) override;

  bool isRolling() const { return rolling_; }
  int getRollingSteps() const { return steps_; }
  const std::string& getRollingSound() const { return sound_; }
  // Called with the step's change after each step, the last included.
  void setRollingStepFunction(std::function<void(float delta)> function) { stepFunction_ = std::move(function); }
  // Called when the roll has run its steps and the extra steps after them; the roll then ends.
  void setRollingFinishFunction(std::function<void()> function) { finishFunction_ = std::move(function); }
  void setRollingExtraSteps(int steps) { extraSteps_ = steps < 0 ? 0 : steps; }
  float getCurrentVolume() const { return volume_; }

  void update(float dt) override;

 private:
  void readRecord(const kx::UISourceControlData& record);
  void rollStep();
  void playRollingSound();

  int steps_ = 0;
  std::string sound_;
  int interval_ = kEveryStep;
  float startVolume_ = 1;
  float volumeStep_ = 0;

  bool rolling_ = false;
  int from_ = 0;
  int to_ = 0;
  int counter_ = 0;
  int shown_ = 0;
  float value_ = 0;
  float volume_ = 1;
  int extraSteps_ = 0;
  std::function<void(float)> stepFunction_;
  std::function<void()> finishFunction_;
};

}  // namespace moq
