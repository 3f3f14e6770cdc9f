// The action sequence of one block: every action runs, in order, even after one answered Break (the
// others still act); the sequence answers Break when at least one did, and an empty one Continue.
#pragma once

#include <utility>
#include <vector>

#include "component/ai/AIMachine.h"

namespace kx {

template <class Machine>
class ActionMulitT {
 public:
  using Action = typename Machine::Action;

  void push(Action action) { actions_.push_back(std::move(action)); }
  size_t size() const { return actions_.size(); }

  AIMachine::ActionRet_t operator()(Machine& machine, typename Machine::Context& context) {
    AIMachine::ActionRet_t result = AIMachine::Continue;
    for (Action& action : actions_) {
      if (action(machine, context) == AIMachine::Break) result = AIMachine::Break;
    }
    return result;
  }

 private:
  std::vector<Action> actions_;
};

}  // namespace kx
