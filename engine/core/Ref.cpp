/*
 * Creates the weak record on first request and clears its object pointer when the object dies.
 */
#include "engine/core/Ref.h"

namespace engine {

WeakControl* Ref::weakControl() {
  if (!weak_) {
    weak_ = new WeakControl;
    weak_->object = this;
    weak_->holders = 1;
  }
  return weak_;
}

Ref::~Ref() {
  if (weak_) {
    weak_->object = nullptr;
    if (--weak_->holders == 0) delete weak_;
  }
}

}  // namespace engine
