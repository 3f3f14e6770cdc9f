// Condition 5 (name, op, reference): op(observed, reference). Three names stand for owner state:
// "_landTest" the height above the ground, "_atkedObj" 1 when the current attack has struck something,
// "_catchedObj" 1 while the owner holds a caught object. Any other name is the machine's named value,
// and the condition is false while nothing is stored under it.
#pragma once

#include <string>

#include "component/ai/AIMachineT.h"
#include "component/ai/AIParams.h"

namespace moq {

class CondContextDataInGameTest {
 public:
  explicit CondContextDataInGameTest(const kx::AIParams& params);
  bool operator()(kx::AINameMachine& machine, kx::AINameContext& context) const;

  enum class Observed { NamedValue, LandTest, AtkedObj, CatchedObj };

  std::string name;
  int op;
  int reference;
  // Which of the above the name stands for, settled once when the condition is built.
  Observed observed;
};

}  // namespace moq
