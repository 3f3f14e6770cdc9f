// Condition 9 (button, state code): the control table has that button and its record for the state is
// active. Code 1 is the press of the frame before, 3 the hold (see CondJoyStateTest for the codes).
#pragma once

#include "component/ai/AIMachineT.h"
#include "component/ai/AIParams.h"
#include "component/control/ControlManager.h"
#include "game/ai/AIReads.h"

namespace moq {

class CondKeyStateTest {
 public:
  explicit CondKeyStateTest(const kx::AIParams& params)
      : button(params.getInt(0)), state(controlStateOfCode(params.getInt(1))) {}
  bool operator()(kx::AINameMachine&, kx::AINameContext&) const {
    return isButtonIndex(button) && kx::ControlManager::getInstance().testButtonState(button, state);
  }

  int button;
  kx::ControlManager::ControlState state;
};

}  // namespace moq
