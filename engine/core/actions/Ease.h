// Easing curves and the action that plays another action along one. The curves are the usual ones:
// power (in, out, in-out by a rate), sine, exponential, back (overshoot 1.70158), elastic (period 0.3)
// and bounce, each in, out and in-out. Every curve maps 0 to 0 and 1 to 1.
#pragma once

#include <memory>

#include "engine/core/actions/Action.h"

namespace engine {

enum class EaseType {
  In,
  Out,
  InOut,
  SineIn,
  SineOut,
  SineInOut,
  ExponentialIn,
  ExponentialOut,
  ExponentialInOut,
  BackIn,
  BackOut,
  BackInOut,
  ElasticIn,
  ElasticOut,
  ElasticInOut,
  BounceIn,
  BounceOut,
  BounceInOut,
};

// The eased progress; rate is the power of In, Out and InOut and unused by the others.
float ease(EaseType type, float t, float rate = 2.0f);

class EaseAction : public ActionClone<EaseAction> {
 public:
  EaseAction(std::unique_ptr<Action> inner, EaseType type, float rate);
  EaseAction(const EaseAction& other);
  // nullptr without an action; an action that never ends has no progress to ease and comes back as it is.
  static std::unique_ptr<Action> create(std::unique_ptr<Action> inner, EaseType type, float rate = 2.0f);

  void start(Node* target) override;
  void update(float t) override;
  void stop() override;

 private:
  std::unique_ptr<Action> inner_;
  EaseType type_;
  float rate_;
};

}  // namespace engine
