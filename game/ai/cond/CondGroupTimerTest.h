// Condition 2 (op, frames): op(runs in the current group, frames). With op 7 it holds every `frames`-th run.
#pragma once

#include "component/ai/AIMachineT.h"
#include "component/ai/AIParams.h"
#include "game/ai/OptSymbol.h"

namespace moq {

class CondGroupTimerTest {
 public:
  explicit CondGroupTimerTest(const kx::AIParams& params) : op(params.getInt(0)), frames(params.getInt(1)) {}
  bool operator()(kx::AINameMachine&, kx::AINameContext& context) const {
    return getValueByOptSymbol(op, context.groupFrames, frames);
  }

  int op;
  int frames;
};

}  // namespace moq
