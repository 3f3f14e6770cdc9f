// Actions on how a node looks: opacity (fade to, in, out), colour (tint to, by), blinking, and the wait
// that changes nothing. Channel values are truncated to whole steps and kept within 0..255.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/actions/Action.h"

namespace engine {

class FadeTo : public ActionClone<FadeTo> {
 public:
  FadeTo(float duration, uint8_t opacity) : ActionClone(duration), end_(opacity) {}
  static std::unique_ptr<FadeTo> create(float duration, uint8_t opacity) {
    return std::make_unique<FadeTo>(duration, opacity);
  }
  void start(Node* target) override;
  void update(float t) override;

 private:
  uint8_t start_ = 255;
  uint8_t end_;
};

// Fade in: to fully opaque. Fade out: to fully transparent. Both from the opacity at the start.
inline std::unique_ptr<FadeTo> fadeIn(float duration) {
  return FadeTo::create(duration, 255);
}
inline std::unique_ptr<FadeTo> fadeOut(float duration) {
  return FadeTo::create(duration, 0);
}

class TintTo : public ActionClone<TintTo> {
 public:
  TintTo(float duration, Color3B color) : ActionClone(duration), end_(color) {}
  static std::unique_ptr<TintTo> create(float duration, Color3B color) {
    return std::make_unique<TintTo>(duration, color);
  }
  void start(Node* target) override;
  void update(float t) override;

 protected:
  Color3B start_;
  Color3B end_;
};

// Adds signed changes to the colour the node has at the start.
class TintBy : public ActionClone<TintBy> {
 public:
  TintBy(float duration, int16_t red, int16_t green, int16_t blue)
      : ActionClone(duration), red_(red), green_(green), blue_(blue) {}
  static std::unique_ptr<TintBy> create(float duration, int16_t red, int16_t green, int16_t blue) {
    return std::make_unique<TintBy>(duration, red, green, blue);
  }
  void start(Node* target) override;
  void update(float t) override;

 private:
  Color3B start_;
  int16_t red_, green_, blue_;
};

// Hides and shows the node times times; the visibility it had at the start comes back when it stops.
class Blink : public ActionClone<Blink> {
 public:
  Blink(float duration, int times) : ActionClone(duration), times_(times) {}
  static std::unique_ptr<Blink> create(float duration, int times) { return std::make_unique<Blink>(duration, times); }
  void start(Node* target) override;
  void update(float t) override;
  void stop() override;

 private:
  int times_;
  bool wasVisible_ = true;
};

class DelayTime : public ActionClone<DelayTime> {
 public:
  explicit DelayTime(float duration) : ActionClone(duration) {}
  static std::unique_ptr<DelayTime> create(float duration) { return std::make_unique<DelayTime>(duration); }
};

}  // namespace engine
