// An AI machine: named groups (the states of an AI type, in file order), each an ordered list of
// condition/action blocks. Once per frame the owner runs it: starting at the current group and going on
// through every later group, each block tests its condition and runs its then- or else-actions, until an
// action answers Break. Actions may change the group; the change takes effect from the next run.
//
// The callables are built once (AIMachineIniter) and called in place by reference on every run, so an
// action can keep state of its own between runs and a run allocates nothing. Conditions and actions
// must not add groups or blocks while the machine runs.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "component/ai/AIContext.h"
#include "component/ai/AIMachine.h"

namespace kx {

class BaseObject;

// Logs of the machine that do not depend on its context type.
namespace aimachine {
// "AI group not found: <name>", once per AI type and name.
void reportGroupNotFound(int aiID, const std::string& name);
void reportBlockWithoutGroup(const std::string& name);
}  // namespace aimachine

template <class Ctx>
class AIMachineT : public AIMachine {
 public:
  using Context = Ctx;
  using Cond = std::function<bool(AIMachineT&, Ctx&)>;
  using Action = std::function<ActionRet_t(AIMachineT&, Ctx&)>;
  using ChangeGroupCall = std::function<void()>;
  static constexpr size_t kNoGroup = SIZE_MAX;

  struct CondActionBlock {
    Cond cond;          // always set: a block pushed without one holds always
    Action action;      // run when cond is true; absent runs nothing
    Action elseAction;  // run when cond is false; absent runs nothing
  };

  struct ListUnit {
    std::string name;
    std::vector<CondActionBlock> blocks;
  };

  explicit AIMachineT(BaseObject* owner = nullptr) { context.owner = owner; }
  // A machine is moved (every member, the current group included), never copied: actions may hold state.
  AIMachineT(AIMachineT&&) = default;
  AIMachineT& operator=(AIMachineT&&) = default;
  AIMachineT(const AIMachineT&) = delete;
  AIMachineT& operator=(const AIMachineT&) = delete;

  // Appends a group with no blocks. Names are not checked for duplicates: blocks go to the first group
  // of a name, so a second group of the same name stays empty.
  void namePush(std::string name) { units.push_back({std::move(name), {}}); }

  // Appends a block to the first group of that name, which must have been pushed; a block for a name no
  // group bears is dropped and logged.
  void blockPush(const std::string& name, Cond cond, Action action, Action elseAction = {}) {
    const size_t unit = findUnit(name);
    if (unit == kNoGroup) {
      aimachine::reportBlockWithoutGroup(name);
      return;
    }
    if (!cond) cond = [](AIMachineT&, Ctx&) { return true; };
    units[unit].blocks.push_back({std::move(cond), std::move(action), std::move(elseAction)});
  }

  // Called in registration order at every group change, before the switch. A callback must not
  // register callbacks.
  void addChangeGroupCallFunc(ChangeGroupCall call) { changeGroupCalls.push_back(std::move(call)); }

  // Makes the first group of that name current. A change to the current group is a full change. A
  // name no group bears leaves the machine without a current group (it then does nothing) until a
  // change to a name that exists.
  void changeGroup(const std::string& name) override {
    if (units.empty()) return;
    for (ChangeGroupCall& call : changeGroupCalls) call();
    context.preGroupName = current < units.size() ? units[current].name : std::string();
    current = findUnit(name);
    if (current == kNoGroup) aimachine::reportGroupNotFound(aiID, name);
    context.groupFrames = 0;
  }

  // Empty when there is no current group.
  std::string getCurGroupName() const { return current < units.size() ? units[current].name : std::string(); }

  void run() {
    context.target = nullptr;
    if (context.groupFrames < INT_MAX) ++context.groupFrames;
    // Local indices: a group change made by an action does not redirect the run in progress.
    for (size_t u = current; u < units.size(); ++u) {
      for (CondActionBlock& block : units[u].blocks) {
        if (block.cond(*this, context)) {
          if (block.action && block.action(*this, context) == Break) return;
        } else if (block.elseAction && block.elseAction(*this, context) == Break) {
          return;
        }
      }
    }
  }

  std::vector<ChangeGroupCall> changeGroupCalls;
  Ctx context;
  std::vector<ListUnit> units;
  // Position of the current group in units, or kNoGroup.
  size_t current = kNoGroup;
  // Set once the machine was built from data; the owner runs only an inited machine.
  bool inited = false;
  // The AI type the machine was built from (-1 for one built by hand); names it in the log.
  int aiID = -1;

 private:
  // The first group of that name, or kNoGroup.
  size_t findUnit(const std::string& name) const {
    for (size_t u = 0; u < units.size(); ++u) {
      if (units[u].name == name) return u;
    }
    return kNoGroup;
  }
};

extern template class AIMachineT<AINameContext>;
// The machine every fighter owns.
using AINameMachine = AIMachineT<AINameContext>;

}  // namespace kx
