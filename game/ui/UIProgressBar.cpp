/*
 * Shows a percent as a bar and lets an optional trail catch up with it. setPercent moves the bar
 * at once, notes where the trail stands and loads a step counter; each update then counts down and
 * moves the trail a share of the way. Both ways of making a bar add the pictures first, then set
 * direction and percent, and finally put the trail level with the bar so that a new control does
 * not start by trailing. Bar, trail and animation may each be null.
 */
#include "game/ui/UIProgressBar.h"

#include <algorithm>
#include <cmath>

#include "component/ui/UIManager.h"
#include "engine/widgets/LoadingBar.h"
#include "engine/widgets/RadialBar.h"
#include "game/ui/UIPlacement.h"

namespace moq {

namespace {

float clampPercent(float percent) {
  // NaN would pass through std::clamp unchanged, so it is caught first. Infinity becomes 0 as
  // well, not 100.
  return std::isfinite(percent) ? std::clamp(percent, 0.0f, 100.0f) : 0.0f;
}

}  // namespace

engine::RefPtr<engine::ui::ProgressPicture> UIProgressBar::makeBar(const std::string& image, bool radial) {
  const std::string path = UIPlacement::picturePath(image);
  if (path.empty()) return nullptr;
  if (radial) return engine::ui::RadialBar::create(path);
  return engine::ui::LoadingBar::create(path);
}

engine::RefPtr<kx::UIBase> UIProgressBar::create(const std::string& form, const std::string& element,
                                                 const kx::UISourceControlData& record) {
  const kx::UIManager& ui = kx::UIManager::getInstance();
  engine::RefPtr<UIProgressBar> control = engine::makeRef<UIProgressBar>();
  control->setUIElementName(form, element);
  UIPlacement::placeOnBlock(*control);
  const std::string image = ui.fieldString(record, Image);
  // radial_ also decides the kind of the trail, so a record without a main picture gets a linear
  // trail even when it asks for a radial bar.
  control->radial_ = ui.fieldInt(record, Radial) != 0 && !image.empty();
  control->barOffset_ = {float(ui.fieldInt(record, BarX)), float(ui.fieldInt(record, BarY))};
  control->addBar(makeBar(image, control->radial_), ui.fieldUInt(record, Colour), 0);
  if (ui.fieldInt(record, Trail) == 1) {
    control->addTrail(ui.fieldString(record, TrailImage), ui.fieldUInt(record, TrailColour),
                      ui.fieldInt(record, TrailDelay));
  }
  if ((control->animation_ = UIPlacement::createBlockAnimation(*control))) {
    const bool behind = ui.fieldInt(record, AnimationBehind) == 1;
    control->addChild(control->animation_, behind ? kAnimationBehindZOrder : kAnimationInFrontZOrder);
  }
  // Comes after the bars are added, because setDirection reaches only the bars that exist when it
  // is called.
  control->setDirection(ui.fieldInt(record, Direction));
  // Storing the anchor type runs this class's setAnchorType, which moves the control and calls
  // layoutInner; the pictures, the animation and barOffset_ must be in place by now.
  UIPlacement::readCommonFields(*control, record);
  control->setPercent(float(ui.fieldInt(record, Percent)));
  // setPercent has just started a trail from the new picture's own percent. These lines cancel it,
  // so the trail first moves at the next change.
  control->trailStart_ = control->percent_;
  control->trailCounter_ = 0;
  if (control->trail_) control->trail_->setPercent(control->percent_);
  return control;
}

engine::RefPtr<UIProgressBar> UIProgressBar::createWith(const std::string& image, int trailDelay, float percent,
                                                        uint32_t barColour, uint32_t trailColour, int direction) {
  engine::RefPtr<UIProgressBar> control = engine::makeRef<UIProgressBar>();
  control->addBar(makeBar(image, false), barColour, 0);
  if (trailDelay > 0) control->addTrail(image, trailColour, trailDelay);
  control->setDirection(direction);
  control->setPercent(percent);
  control->trailCounter_ = 0;
  if (control->trail_) control->trail_->setPercent(control->percent_);
  // No anchor type is set on this path, so the layout that setAnchorType would bring has to be
  // asked for.
  control->layoutInner();
  control->scheduleUpdate();
  return control;
}

void UIProgressBar::addBar(engine::RefPtr<engine::ui::ProgressPicture> bar, uint32_t argb, int zOrder) {
  if (!bar) return;
  bar->setAnchorPoint({0.5f, 0.5f});
  UIPlacement::tint(*bar, argb);
  addChild(bar, zOrder);
  // The draw order also tells which member keeps the bar. The child is added before the move,
  // since the move leaves bar empty.
  if (zOrder == kTrailZOrder) {
    trail_ = std::move(bar);
  } else {
    bar_ = std::move(bar);
  }
}

void UIProgressBar::addTrail(const std::string& image, uint32_t argb, int delay) {
  trailDelay_ = delay;
  addBar(makeBar(image, radial_), argb, kTrailZOrder);
}

void UIProgressBar::setAnchorType(kx::UIAnchorType type) {
  kx::UIBase::setAnchorType(type);
  UIPlacement::moveToAnchor(*this);
  layoutInner();
}

void UIProgressBar::layoutInner() {
  const engine::Vec2 centre = UIPlacement::anchorOffset(getAnchorType(), contentSize());
  // The record's offset shifts bar and trail together; the animation stays on the block's centre.
  if (bar_) bar_->setPosition(centre + barOffset_);
  if (trail_) trail_->setPosition(centre + barOffset_);
  if (animation_) animation_->setPosition(centre);
}

void UIProgressBar::setPercent(float percent) {
  percent_ = clampPercent(percent);
  if (bar_) bar_->setPercent(percent_);
  if (!trail_) return;
  // Taken from the trail itself, so a second change in the middle of a run goes on from where the
  // trail is, with the full delay again.
  trailStart_ = trail_->percent();
  trailCounter_ = trailDelay_;
  // Without a delay there is nothing to follow: the trail is where the bar is.
  if (trailDelay_ <= 0) trail_->setPercent(percent_);
}

void UIProgressBar::setDirection(int direction) {
  direction_ = direction;
  const auto fill = direction == 0 ? engine::ui::BarDirection::LeftToRight : engine::ui::BarDirection::RightToLeft;
  for (engine::ui::ProgressPicture* bar : {bar_.get(), trail_.get()}) {
    // A radial bar or a null pointer fails the cast and is passed over; direction_ is still
    // stored.
    if (auto* linear = dynamic_cast<engine::ui::LoadingBar*>(bar)) linear->setDirection(fill);
  }
}

float UIProgressBar::getTrailPercent() const {
  return trail_ ? trail_->percent() : percent_;
}

void UIProgressBar::update(float) {
  // Runs before the trail's checks, so a setPercent made inside it already counts in this step,
  // and it runs for bars without a trail too.
  if (updateFunction_) updateFunction_();
  if (!trail_ || trailCounter_ < 1 || trailDelay_ <= 0) return;
  --trailCounter_;
  // From 80 to 40 with a delay of 4, the trail shows 70, 60, 50 and 40. At counter 0 the second
  // term vanishes, so it ends exactly on percent_.
  trail_->setPercent(percent_ + (trailStart_ - percent_) * float(trailCounter_) / float(trailDelay_));
}

}  // namespace moq
