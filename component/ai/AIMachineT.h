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

#include <algorithm>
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
#include "component/ai/OptAndT.h"

namespace kx {

class BaseObject;

// Logs of the machine that do not depend on its context type.
namespace aimachine {
// "AI group not found: <name>", once per AI type and name.
void reportGroupNotFound(int aiID, const std::string& name);
void reportBlockWithoutGroup(const std::string& name);
}  // namespace aimachine

template <class Ctx>
class alignas(64) AIMachineT : public AIMachine {
 public:
  using Context = Ctx;
  // One condition or action, as a catalogue makes it.
  using Cond = AICallRef<bool(AIMachineT&, Ctx&)>;
  using Action = AICallRef<ActionRet_t(AIMachineT&, Ctx&)>;
  // The conditions of a block joined into one test.
  using CondExpression = CondExpressionT<Cond>;
  using ChangeGroupCall = std::function<void()>;
  static constexpr size_t kNoGroup = SIZE_MAX;

  struct CondActionBlock {
    CondExpression cond;  // holds when it has no conditions
    Action action;        // run when cond is true; absent runs nothing
    Action elseAction;    // run when cond is false; absent runs nothing
  };

  // The blocks of one group, side by side in the machine's store. A group built from data reserves its
  // blocks before their conditions and actions are made, so a run reads one stretch of memory.
  class BlockList {
   public:
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    CondActionBlock* begin() const { return data_; }
    CondActionBlock* end() const { return data_ + size_; }
    CondActionBlock& operator[](size_t index) const { return data_[index]; }

    // Room for `count` blocks in all, so that pushing up to that many moves nothing.
    void reserve(AICallStore& store, size_t count) {
      if (count <= capacity_) return;
      CondActionBlock* grown = store.makeArray<CondActionBlock>(count);
      std::copy(data_, data_ + size_, grown);
      data_ = grown;
      capacity_ = count;
    }
    void push(AICallStore& store, const CondActionBlock& block) {
      if (size_ == capacity_) reserve(store, capacity_ < 4 ? 4 : capacity_ * 2);
      data_[size_++] = block;
    }

   private:
    CondActionBlock* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
  };

  struct ListUnit {
    std::string name;
    BlockList blocks;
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
  // group bears is dropped and logged. The condition is a CondExpression, a single Cond, any other
  // callable over (machine, context) returning bool, or nullptr (the block holds always). Each action is
  // an Action, any other callable returning ActionRet_t, or nullptr (it runs nothing). Callables are
  // moved into the store.
  template <class C, class A, class E = std::nullptr_t>
  void blockPush(const std::string& name, C&& cond, A&& action, E&& elseAction = nullptr) {
    const size_t unit = findUnit(name);
    if (unit == kNoGroup) {
      aimachine::reportBlockWithoutGroup(name);
      return;
    }
    units[unit].blocks.push(callStore, {makeExpression(std::forward<C>(cond)), makeAction(std::forward<A>(action)),
                                        makeAction(std::forward<E>(elseAction))});
    if (unit == current) noteCurrentBlocks();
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
    noteCurrentBlocks();
    context.groupFrames = 0;
  }

  // Empty when there is no current group.
  std::string getCurGroupName() const { return current < units.size() ? units[current].name : std::string(); }

  void run() {
    context.target = nullptr;
    if (context.groupFrames < INT_MAX) ++context.groupFrames;
    if (current == kNoGroup) return;
    // Local positions: a group change made by an action does not redirect the run in progress.
    const size_t first = current;
    CondActionBlock* const end = currentBlocksEnd_;
    for (CondActionBlock* block = currentBlocks_; block != end; ++block) {
      if (runBlock(*block) == Break) return;
    }
    for (size_t u = first + 1; u < units.size(); ++u) {
      for (CondActionBlock& block : units[u].blocks) {
        if (runBlock(block) == Break) return;
      }
    }
  }

  // The members a run reads come first and the machine is aligned to a cache line, so that a run
  // starting in the current group reads one line of the machine: the current group's blocks, its
  // position, the frame count and the target.
 private:
  // The blocks of the current group where the store keeps them (they stay there when the machine
  // moves), so that a run starts without looking the group up.
  CondActionBlock* currentBlocks_ = nullptr;
  CondActionBlock* currentBlocksEnd_ = nullptr;

 public:
  // Position of the current group in units, or kNoGroup; set by changeGroup only.
  size_t current = kNoGroup;
  Ctx context;
  std::vector<ListUnit> units;
  std::vector<ChangeGroupCall> changeGroupCalls;
  // Set once the machine was built from data; the owner runs only an inited machine.
  bool inited = false;
  // The AI type the machine was built from (-1 for one built by hand); names it in the log.
  int aiID = -1;
  // Owns every condition and action of the blocks, and the blocks themselves.
  AICallStore callStore;

 private:
  ActionRet_t runBlock(CondActionBlock& block) {
    if (block.cond(*this, context)) return block.action ? block.action(*this, context) : Continue;
    return block.elseAction ? block.elseAction(*this, context) : Continue;
  }

  void noteCurrentBlocks() {
    currentBlocks_ = current < units.size() ? units[current].blocks.begin() : nullptr;
    currentBlocksEnd_ = current < units.size() ? units[current].blocks.end() : nullptr;
  }

  template <class C>
  CondExpression makeExpression(C&& cond) {
    using Given = std::decay_t<C>;
    if constexpr (std::is_same_v<Given, CondExpression>) {
      return cond;
    } else if constexpr (std::is_same_v<Given, std::nullptr_t>) {
      return CondExpression();
    } else {
      typename CondExpression::Term* term = callStore.makeArray<typename CondExpression::Term>(1);
      term->cond = makeCond(std::forward<C>(cond));
      return CondExpression(term, 1);
    }
  }

  template <class Call, class F>
  Call make(F&& call) {
    using Stored = std::decay_t<F>;
    if constexpr (std::is_same_v<Stored, Call>) {
      return call;
    } else if constexpr (std::is_same_v<Stored, std::nullptr_t>) {
      return Call();
    } else {
      return Call::template emplace<Stored>(callStore, std::forward<F>(call));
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
