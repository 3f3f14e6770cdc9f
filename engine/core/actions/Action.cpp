/*
 * Turns elapsed seconds into progress for update(), ending on exactly 1.
 */
#include "engine/core/actions/Action.h"

namespace engine {

void Action::start(Node* target) {
  target_ = target;
  elapsed_ = 0.0;
  done_ = false;
  active_ = true;
}

void Action::step(float dt) {
  if (done_) return;
  elapsed_ += dt;
  // Testing the duration first keeps an instant action from dividing by zero.
  if (duration_ <= 0.0f || elapsed_ >= duration_) {
    done_ = true;
    update(1.0f);
  } else {
    update(static_cast<float>(elapsed_ / duration_));
  }
}

void Action::stop() {
  active_ = false;
}

}  // namespace engine
