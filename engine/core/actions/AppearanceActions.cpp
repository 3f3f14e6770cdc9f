/*
 * Each action reads the node's look in start and derives every later value from that reading and
 * the progress alone, so uneven frames build up no error. Another change to the same property
 * during the run is overwritten at the next update.
 */
#include "engine/core/actions/AppearanceActions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace engine {

namespace {

// The ends are ints so that a signed change may aim outside the byte range. From 200 with +100,
// progress 0.5 gives 250, while 0.75 gives 275 and is held at 255.
uint8_t channelAt(int from, int to, float t) {
  const float value = static_cast<float>(from) + static_cast<float>(to - from) * t;
  return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f));
}

}  // namespace

void FadeTo::start(Node* target) {
  Action::start(target);
  start_ = target->opacity();
}

void FadeTo::update(float t) {
  if (target_) target_->setOpacity(channelAt(start_, end_, t));
}

void TintTo::start(Node* target) {
  Action::start(target);
  start_ = target->color();
}

void TintTo::update(float t) {
  if (!target_) return;
  target_->setColor({channelAt(start_.r, end_.r, t), channelAt(start_.g, end_.g, t), channelAt(start_.b, end_.b, t)});
}

void TintBy::start(Node* target) {
  Action::start(target);
  start_ = target->color();
}

void TintBy::update(float t) {
  if (!target_) return;
  target_->setColor({channelAt(start_.r, start_.r + red_, t), channelAt(start_.g, start_.g + green_, t),
                     channelAt(start_.b, start_.b + blue_, t)});
}

void Blink::start(Node* target) {
  Action::start(target);
  wasVisible_ = target->isVisible();
}

void Blink::update(float t) {
  if (!target_ || times_ <= 0 || !active_) return;
  const float slice = 1.0f / static_cast<float>(times_);
  // With times_ 2 a slice is 0.5: hidden up to 0.25, shown until 0.5, and so on. Progress 1 falls
  // on a slice start and hides the node, so stop has to restore it.
  target_->setVisible(std::fmod(t, slice) > slice / 2.0f);
}

void Blink::stop() {
  if (active_ && target_) target_->setVisible(wasVisible_);
  Action::stop();
}

}  // namespace engine
