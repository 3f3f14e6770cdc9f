// Slider: parts laid out from the value, touches turned into values along the bar.
#include "engine/widgets/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/InputRouter.h"
#include "engine/render/TextureStore.h"
#include "engine/widgets/WidgetTouch.h"

namespace engine::ui {

// Turns touches into a whole value from 0 to max_ and places the pictures to match. A touch goes
// through touchAt to percentAt, which works out the value, then to setPercent, which stores it and
// lays the parts out again. The bar's texture sets the content size, which both the touch
// arithmetic and the layout use.
RefPtr<Slider> Slider::create(const std::string& bar, const std::string& progress, const std::string& thumb) {
  RefPtr<Slider> slider = makeRef<Slider>();
  TextureStore& store = TextureStore::shared();
  slider->setBarTexture(bar.empty() ? nullptr : store.get(bar));
  slider->setProgressTexture(progress.empty() ? nullptr : store.get(progress));
  slider->setThumbTexture(thumb.empty() ? nullptr : store.get(thumb));
  return slider;
}

Slider::Slider()
    : bar_(ImageNode::create()),
      progress_(makeRef<LoadingBar>()),
      thumb_(ImageNode::create()),
      touch_(TouchOneByOneHandler::create()) {
  bar_->setAnchorPoint({0, 0});
  addChild(bar_, 0);
  addChild(progress_, 1);
  addChild(thumb_, 2);
  touch_->swallowTouches = true;
  touch_->onBegan = [this](const Touch& touch, InputEvent&) {
    if (!touchEnabled_ || !isVisibleInTree(*this)) return false;
    // The thumb may stand out of the bar; a touch on it counts.
    const bool onThumb = thumb_->texture() != nullptr && hitTest(*thumb_, touch.location);
    if (!onThumb && !hitTest(*this, touch.location)) return false;
    touchAt(touch.location);
    return true;
  };
  // No hit test here: a finger that slides off the bar still sets the value, and percentAt holds
  // it to the ends.
  touch_->onMoved = [this](const Touch& touch, InputEvent&) { touchAt(touch.location); };
  touch_->onEnded = [this](const Touch& touch, InputEvent&) { touchAt(touch.location); };
  InputRouter::shared().add(this, touch_);
}

Slider::~Slider() {
  // The callbacks hold a plain pointer to this slider, so the handler must leave the router before
  // the slider goes.
  InputRouter::shared().remove(touch_.get());
}

void Slider::setBarTexture(RefPtr<Texture> texture) {
  bar_->setTexture(texture);
  setContentSize(texture ? texture->size() : Size());
  layoutParts();
}

void Slider::setProgressTexture(RefPtr<Texture> texture) {
  progress_->setTexture(std::move(texture));
  layoutParts();
}

void Slider::setThumbTexture(RefPtr<Texture> texture) {
  thumb_->setTexture(std::move(texture));
  layoutParts();
}

void Slider::setPercent(int percent) {
  percent_ = std::clamp(percent, 0, max_);
  layoutParts();
}

void Slider::setMaxPercent(int maximum) {
  // layoutParts divides by max_, so it must not reach 0. A value of 40 drops to 10 when the
  // maximum becomes 10.
  max_ = std::max(1, maximum);
  setPercent(percent_);
}

int Slider::percentAt(Vec2 world) const {
  const float width = contentSize().width;
  if (width <= 0) return 0;
  const float ratio = std::clamp(toLocal(world).x / width, 0.0f, 1.0f);
  // Rounds to the nearest step: on a bar 300 wide with a maximum of 3, x = 140 gives 1.4 and so 1,
  // x = 160 gives 1.6 and so 2.
  return static_cast<int>(std::lround(ratio * static_cast<float>(max_)));
}

void Slider::touchAt(Vec2 world) {
  const int value = percentAt(world);
  // Movement within one step ends here, so the callback runs only on a change, after the new value
  // is stored.
  if (value == percent_) return;
  setPercent(value);
  if (onValueChanged) onValueChanged(percent_);
}

void Slider::layoutParts() {
  const Size size = contentSize();
  const float ratio = static_cast<float>(percent_) / static_cast<float>(max_);
  // The progress picture lies centred on the bar and is shown up to the value.
  const Size progress = progress_->contentSize();
  progress_->setPosition((size.width - progress.width) / 2, (size.height - progress.height) / 2);
  progress_->setPercent(ratio * 100.0f);
  thumb_->setPosition(size.width * ratio, size.height / 2);
}

}  // namespace engine::ui
