/*
 * The curves map linear progress to eased progress, and EaseAction feeds the result to the action
 * it owns. The inner action keeps its own start state and is started and stopped together with the
 * wrapper. Back and elastic curves leave the 0..1 range on the way, so an inner update must cope
 * with progress below 0 and above 1.
 */
#include "engine/core/actions/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;

// Four parabolas of the same steepness, each shifted to its own low point: 0, 0.75, 0.9375 and
// 0.984375. Since 7.5625 is 2.75 squared, each piece meets the next at exactly 1, for example at t
// = 1 / 2.75.
float bounceOut(float t) {
  if (t < 1.0f / 2.75f) return 7.5625f * t * t;
  if (t < 2.0f / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

// The quarter-period shift makes the wave -1 at t = 0, which is what lets ElasticOut begin at 1 *
// -1 + 1 = 0.
float elasticWave(float t) {
  const float s = kElasticPeriod / 4.0f;
  return std::sin((t - s) * 2.0f * kPi / kElasticPeriod);
}

}  // namespace

float ease(EaseType type, float t, float rate) {
  switch (type) {
    case EaseType::In:
      return std::pow(t, rate);
    case EaseType::Out:
      return std::pow(t, 1.0f / rate);
    case EaseType::InOut:
      // Doubling t gives each half its own curve, mirrored about the middle. With rate 2, 0.25
      // gives 0.125 and 0.75 gives 0.875.
      t *= 2.0f;
      return t < 1.0f ? 0.5f * std::pow(t, rate) : 1.0f - 0.5f * std::pow(2.0f - t, rate);
    case EaseType::SineIn:
      return 1.0f - std::cos(t * kPi / 2.0f);
    case EaseType::SineOut:
      return std::sin(t * kPi / 2.0f);
    case EaseType::SineInOut:
      return -0.5f * (std::cos(kPi * t) - 1.0f);
    case EaseType::ExponentialIn:
      // The power alone would give about 0.001 at t = 0, so the start is set to 0 outright;
      // ExponentialOut does the same at its end.
      return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case EaseType::ExponentialOut:
      return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case EaseType::ExponentialInOut:
      if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
      t *= 2.0f;
      return t < 1.0f ? 0.5f * std::pow(2.0f, 10.0f * (t - 1.0f)) : 0.5f * (2.0f - std::pow(2.0f, -10.0f * (t - 1.0f)));
    case EaseType::BackIn:
      // Dips below zero before rising: t = 0.5 gives about -0.088. BackOut mirrors this and
      // reaches about 1.088 at the same point.
      return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
    case EaseType::BackOut:
      t -= 1.0f;
      return t * t * ((kBackOvershoot + 1.0f) * t + kBackOvershoot) + 1.0f;
    case EaseType::BackInOut: {
      const float s = kBackOvershoot * 1.525f;
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * t * t * ((s + 1.0f) * t - s);
      t -= 2.0f;
      return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
    }
    case EaseType::ElasticIn:
      if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
      return -std::pow(2.0f, 10.0f * (t - 1.0f)) * elasticWave(t - 1.0f);
    case EaseType::ElasticOut:
      // At t = 1 the damped wave is still about 0.0005 away from rest, so both ends are returned
      // directly.
      if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
      return std::pow(2.0f, -10.0f * t) * elasticWave(t) + 1.0f;
    case EaseType::ElasticInOut:
      if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
      // Now runs from -1 to 1; the growing and the fading half meet at 0.5 when it is 0.
      t = t * 2.0f - 1.0f;
      return t < 0.0f ? -0.5f * std::pow(2.0f, 10.0f * t) * elasticWave(t)
                      : 0.5f * std::pow(2.0f, -10.0f * t) * elasticWave(t) + 1.0f;
    case EaseType::BounceIn:
      return 1.0f - bounceOut(1.0f - t);
    case EaseType::BounceOut:
      return bounceOut(t);
    case EaseType::BounceInOut:
      return t < 0.5f ? 0.5f * (1.0f - bounceOut(1.0f - 2.0f * t)) : 0.5f * bounceOut(2.0f * t - 1.0f) + 0.5f;
  }
  return t;
}

// The base is initialised before the members, so the duration is read while inner still holds the
// action.
EaseAction::EaseAction(std::unique_ptr<Action> inner, EaseType type, float rate)
    : ActionClone(inner->duration()), inner_(std::move(inner)), type_(type), rate_(rate) {}

EaseAction::EaseAction(const EaseAction& other)
    : ActionClone(other), inner_(other.inner_->clone()), type_(other.type_), rate_(other.rate_) {}

std::unique_ptr<Action> EaseAction::create(std::unique_ptr<Action> inner, EaseType type, float rate) {
  if (!inner || inner->isForever()) return inner;
  return std::make_unique<EaseAction>(std::move(inner), type, rate);
}

void EaseAction::start(Node* target) {
  Action::start(target);
  inner_->start(target);
}

// The end is exact whatever rounding the curve has, so an eased action lands on its end state.
void EaseAction::update(float t) {
  inner_->update(t >= 1.0f ? 1.0f : ease(type_, t, rate_));
}

void EaseAction::stop() {
  if (active_) inner_->stop();
  Action::stop();
}

}  // namespace engine
