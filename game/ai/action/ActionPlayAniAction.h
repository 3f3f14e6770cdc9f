// Action 4 (action, play mode): plays an action of the owner's clip. The action is the pair (class,
// action) of the AI data; a list shorter than two names none and the action does nothing, as it does
// for an owner without a clip. The clip switches only when it plays another action; then, by play mode:
// 0 once, 1 looping, 3 stopped, 4 looping in reverse, 5 once in reverse, 2 and others leave the state.
// Every change restarts the clip. Modes 0, 1 and 3 leave the direction as it is.
//
// The AI data plays a group's clip under CondOnEnterGroup: run on every frame it would restart the clip.
#pragma once

#include "component/ai/AIMachineT.h"
#include "component/ai/AIParams.h"

namespace moq {

class ActionPlayAniAction {
 public:
  explicit ActionPlayAniAction(const kx::AIParams& params);
  kx::AIMachine::ActionRet_t operator()(kx::AINameMachine& machine, kx::AINameContext& context) const;

  bool hasAction;
  int actionID;
  int playMode;
};

}  // namespace moq
