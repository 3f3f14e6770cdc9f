// Action 11 (skill): starts the owner's skill of that number and ends the run when it started; the
// skill then switches the machine to "skill" and back to "stand" or "activeAirDown" when it ends.
#pragma once

#include "component/ai/AIMachineT.h"
#include "component/ai/AIParams.h"
#include "game/ai/AIFighterHooks.h"

namespace moq {

class ActionUseSkill {
 public:
  explicit ActionUseSkill(const kx::AIParams& params) : skill(params.getInt(0)) {}
  kx::AIMachine::ActionRet_t operator()(kx::AINameMachine&, kx::AINameContext& context) const {
    const bool started = context.owner && AIFighterHooks::get().useSkill(*context.owner, skill);
    return started ? kx::AIMachine::Break : kx::AIMachine::Continue;
  }

  int skill;
};

}  // namespace moq
