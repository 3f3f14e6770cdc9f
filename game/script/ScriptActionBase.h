// One step of a stage script, ready to run: the runner turns a firing script step into these, in block
// order, and hands them to the fight driver's queue (GameManager), which runs the front one each turn
// and reads its result: 0 go on with the next action in the same frame, 1 stop for this frame, 2 hold
// the scripts until a form or the tutorial runner lets them go on.
//
// getType is the grouping kind the driver looks at: 0 plain, 1 dialog (a dialog waits for the player
// while it is the front action), 2 animation change (every one at the front runs at once), 3 walk (a walk
// followed by another walk starts both in the same frame).
#pragma once

#include <cstdint>
#include <vector>

namespace moq::scriptAction {

class ScriptActionBase {
 public:
  virtual ~ScriptActionBase() = default;

  // Runs the action; answers its result.
  virtual int32_t operator()() = 0;
  virtual int32_t getType() const { return 0; }

  void pushData(int32_t value) { parameters.push_back(value); }
  // The parameter at that place, 0 when the action was given fewer.
  int32_t param(size_t index) const { return index < parameters.size() ? parameters[index] : 0; }

  std::vector<int32_t> parameters;
  int32_t type = 0;
  int32_t result = 0;
};

}  // namespace moq::scriptAction
