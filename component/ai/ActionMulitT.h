// The action sequence of one block: every action runs, in order, even after one answered Break (the
// others still act); the sequence answers Break when at least one did, and an empty one Continue.
// The actions lie side by side in the machine's store.
#pragma once

#include <cstddef>

#include "component/ai/AIMachine.h"

namespace kx {

template <class Machine>
class ActionMulitT {
 public:
  using Action = typename Machine::Action;

  ActionMulitT(const Action* actions, size_t count) : actions_(actions), count_(count) {}

  AIMachine::ActionRet_t operator()(Machine& machine, typename Machine::Context& context) const {
    AIMachine::ActionRet_t result = AIMachine::Continue;
    for (size_t i = 0; i < count_; ++i) {
      if (actions_[i](machine, context) == AIMachine::Break) result = AIMachine::Break;
    }
    return result;
  }

 private:
  const Action* actions_;
  size_t count_;
};

}  // namespace kx
