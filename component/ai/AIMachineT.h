// An AI machine: named groups (the states of an AI type, in file order), each an ordered list of
// condition/action blocks. Once per frame the owner runs it: starting at the current group and going on
// through every later group, each block tests its condition and runs its then- or else-actions, until an
// action answers Break. Actions may change the group; the change takes effect from the next run.
//
// The conditions and actions are built once (AIMachineIniter, or blockPush with any callable) into the
// machine's own store and called in place through AICallRefs on every run, so an action can keep state
// of its own between runs and a run allocates nothing. Conditions and actions must not add groups or
// blocks while the machine runs.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "component/ai/AICallRef.h"
#include "component/ai/AICallStore.h"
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
  using Cond = AICallRef<bool(AIMachineT&, Ctx&)>;
  using Action = AICallRef<ActionRet_t(AIMachineT&, Ctx&)>;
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
  // group bears is dropped and logged. Each part is a Cond or Action already made (makeCond,
  // makeAction), any other callable over (machine, context), which is moved into the store, or nullptr:
  // an absent condition holds always, an absent action runs nothing.
  template <class C, class A, class E = std::nullptr_t>
  void blockPush(const std::string& name, C&& cond, A&& action, E&& elseAction = nullptr) {
    const size_t unit = findUnit(name);
    if (unit == kNoGroup) {
      aimachine::reportBlockWithoutGroup(name);
      return;
    }
    Cond madeCond = makeCond(std::forward<C>(cond));
    if (!madeCond) madeCond = makeCond([](AIMachineT&, Ctx&) { return true; });
    units[unit].blocks.push_back(
        {madeCond, makeAction(std::forward<A>(action)), makeAction(std::forward<E>(elseAction))});
  }

  // Moves a callable over (machine, context) into the store and refers to it.
  template <class F>
  Cond makeCond(F&& call) {
    return make<Cond>(std::forward<F>(call));
  }
  template <class F>
  Action makeAction(F&& call) {
    return make<Action>(std::forward<F>(call));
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

  // Owns every condition and action of the blocks; declared first so that it goes last.
  AICallStore callStore;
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
  template <class Call, class F>
  Call make(F&& call) {
    using Stored = std::decay_t<F>;
    if constexpr (std::is_same_v<Stored, Call>) {
      return call;
    } else if constexpr (std::is_same_v<Stored, std::nullptr_t>) {
      return Call();
    } else {
      return Call::to(*callStore.make<Stored>(std::forward<F>(call)));
    }
  }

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
