// A bar showing a percent (type index 4): a loading bar (or, asked for, a radial one) from the record's
// picture, with an optional trail behind it that follows the bar over a number of update steps (the
// health lost showing for a moment), and the block's animation behind or in front of it. A bar built
// from the data does not update by itself: its form schedules update(); one built in code does.
#pragma once

#include <functional>
#include <string>

#include "component/editorData/AniPlayer.h"
#include "component/ui/UIBase.h"
#include "component/ui/UIControlData.h"
#include "engine/widgets/ProgressPicture.h"

namespace moq {

class UIProgressBar : public kx::UIBase {
 public:
  enum Field {
    Image = 3,
    Percent = 4,
    Colour = 5,
    Direction = 6,
    BarX = 7,
    BarY = 8,
    Trail = 9,
    TrailImage = 10,
    TrailColour = 11,
    TrailDelay = 12,
    AnimationBehind = 13,
    Radial = 14,
  };
  static constexpr int kTrailZOrder = -1;
  static constexpr int kAnimationBehindZOrder = -2;
  static constexpr int kAnimationInFrontZOrder = 1;

  static engine::RefPtr<kx::UIBase> create(const std::string& form, const std::string& element,
                                           const kx::UISourceControlData& record);
  // A bar made in code: a trail when the delay is above 0, update() run every frame.
  static engine::RefPtr<UIProgressBar> createWith(const std::string& image, int trailDelay, float percent,
                                                  uint32_t barColour, uint32_t trailColour, int direction);

  // The bar to p (kept to 0..100) at once; the trail starts following from where it stands.
  void setPercent(float percent);
  float getPercent() const { return percent_; }
  // 0 fills from the left, anything else from the right.
  void setDirection(int direction);
  int getDirection() const { return direction_; }
  float getTrailPercent() const;
  // Called first in every update step.
  void setUpdateFunction(std::function<void()> function) { updateFunction_ = std::move(function); }
  // The update function, then one step of the trail.
  void update(float dt) override;

  engine::ui::ProgressPicture* getBar() const { return bar_.get(); }
  engine::ui::ProgressPicture* getTrail() const { return trail_.get(); }
  kx::AniPlayer* getAniPlayer() const { return animation_.get(); }
  void setAnchorType(kx::UIAnchorType type) override;

 private:
  static engine::RefPtr<engine::ui::ProgressPicture> makeBar(const std::string& image, bool radial);
  void addBar(engine::RefPtr<engine::ui::ProgressPicture> bar, uint32_t argb, int zOrder);
  void addTrail(const std::string& image, uint32_t argb, int delay);
  void layoutInner();

  engine::RefPtr<engine::ui::ProgressPicture> bar_;
  engine::RefPtr<engine::ui::ProgressPicture> trail_;
  engine::RefPtr<kx::AniPlayer> animation_;
  engine::Vec2 barOffset_;
  bool radial_ = false;
  float percent_ = 0;
  int direction_ = 0;
  float trailStart_ = 0;
  int trailDelay_ = 0;
  int trailCounter_ = 0;
  std::function<void()> updateFunction_;
};

}  // namespace moq
