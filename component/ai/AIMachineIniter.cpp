/*
 * Turns the records of one AI type into a machine that can run. initByEditorAIID walks the states
 * and their blocks; for each block getCondCallsBy and getActionCallBy pass single records to
 * createCond and createAction, which find the catalogue entry and let it make the callable. The
 * arrays and sequences made on the way lie in the machine's callStore and the blocks only refer to
 * them. The group name handed down serves the log alone.
 */
#include "component/ai/AIMachineIniter.h"

#include <algorithm>

#include "component/ai/AIReportOnce.h"
#include "component/ai/ActionMulitT.h"
#include "engine/core/Log.h"

namespace kx {

namespace {

// Takes the first entry of that id, so an earlier entry shadows a later one. An entry with an
// empty creater is passed over as if the id were unknown, which lets callers use creater without
// testing it.
template <class Unit>
const Unit* findUnit(std::span<const Unit> dict, int typeId) {
  const auto found =
      std::find_if(dict.begin(), dict.end(), [&](const Unit& unit) { return unit.typeId == typeId && unit.creater; });
  return found == dict.end() ? nullptr : &*found;
}

// Objects rather than functions, so that calling them is one call and not a call through a pointer.
struct Always {
  bool operator()(AINameMachine&, AINameContext&) const { return true; }
};

struct DoNothing {
  AIMachine::ActionRet_t operator()(AINameMachine&, AINameContext&) const { return AIMachine::Continue; }
};

}  // namespace

void AIMachineIniter::initByEditorAIID(AINameMachine& machine, int aiID) const {
  const AIType* type = data_.getAIType(aiID);
  if (!type) return;
  machine.aiID = aiID;
  machine.units.reserve(machine.units.size() + type->states.size());
  for (const AIState& state : type->states) {
    // Tested before namePush, since afterwards the state would match itself. Groups the machine
    // already had count too.
    const bool duplicate = std::any_of(machine.units.begin(), machine.units.end(),
                                       [&](const AINameMachine::ListUnit& unit) { return unit.name == state.name; });
    machine.namePush(state.name);
    if (duplicate) {
      // Its blocks go to the first state of the name, which then runs both lists; this one stays empty.
      if (AIReportOnce::getInstance().firstTime("state " + std::to_string(aiID) + " " + state.name)) {
        engine::log("AI type %s has two states named %s: the second one stays empty", type->name.c_str(),
                    state.name.c_str());
      }
    } else {
      // The blocks first, then what they call, so that a group lies in one stretch of the store.
      machine.units.back().blocks.reserve(machine.callStore, state.blocks.size());
    }
    for (const AICondActionBlock& block : state.blocks) {
      // Built one after the other, so the log names their faults in file order.
      const AINameMachine::CondExpression cond = getCondCallsBy(machine, state.name, block.conds);
      const AINameMachine::Action action = getActionCallBy(machine, state.name, block.actions);
      const AINameMachine::Action elseAction = getActionCallBy(machine, state.name, block.elseActions);
      machine.blockPush(state.name, cond, action, elseAction);
    }
  }
  // Also reached for a type without states, whose machine is then inited but has no groups.
  machine.inited = true;
}

AINameMachine::CondExpression AIMachineIniter::getCondCallsBy(AINameMachine& machine, const std::string& groupName,
                                                              const std::vector<AICond>& conds) const {
  using Expression = AINameMachine::CondExpression;
  if (conds.empty()) return Expression();
  // The expression keeps just this pointer and a count, so the array must live in the store as
  // long as the block does.
  Expression::Term* terms = machine.callStore.makeArray<Expression::Term>(conds.size());
  for (size_t i = 0; i < conds.size(); ++i) {
    // The data keeps the operator on the condition before it, the term on the one after it, hence
    // the shift by one. Flags 1, 0, 0 on c0, c1, c2 give byOr false, true, false, which is (c0 or
    // c1) and c2: a true c0 skips c1, and c2 decides.
    terms[i].byOr = i > 0 && conds[i - 1].orNext != 0;
    terms[i].cond = createCond(machine, groupName, conds[i]);
  }
  return Expression(terms, conds.size());
}

AINameMachine::Action AIMachineIniter::getActionCallBy(AINameMachine& machine, const std::string& groupName,
                                                       const std::vector<AIAction>& actions) const {
  if (actions.empty()) return nullptr;
  // A sequence of one answers what its action answers.
  if (actions.size() == 1) return createAction(machine, groupName, actions.front());
  AINameMachine::Action* sequence = machine.callStore.makeArray<AINameMachine::Action>(actions.size());
  for (size_t i = 0; i < actions.size(); ++i) sequence[i] = createAction(machine, groupName, actions[i]);
  return machine.makeAction(ActionMulitT<AINameMachine>(sequence, actions.size()));
}

AINameMachine::Cond AIMachineIniter::createCond(AINameMachine& machine, const std::string& groupName,
                                                const AICond& cond) const {
  const AIParams params(data_, AIParams::Table::Cond, cond);
  if (const AICondUnit* unit = findUnit(condDict_, cond.type)) return unit->creater(params, machine);
  // The key leaves the group out, so the log names just the first group that met this type.
  if (AIReportOnce::getInstance().firstTime("unknown condition " + std::to_string(cond.type))) {
    engine::log("AI condition type %d is unknown (group %s): it holds always", cond.type, groupName.c_str());
  }
  // Entry 0 is given the params of the unknown record. When cond.type is itself 0, this search
  // fails like the first one and Always is used.
  if (const AICondUnit* unit = findUnit(condDict_, 0)) return unit->creater(params, machine);
  return machine.makeCond(Always());
}

AINameMachine::Action AIMachineIniter::createAction(AINameMachine& machine, const std::string& groupName,
                                                    const AIAction& action) const {
  if (const AIActionUnit* unit = findUnit(actionDict_, action.type)) {
    return unit->creater(AIParams(data_, AIParams::Table::Action, action), machine);
  }
  if (AIReportOnce::getInstance().firstTime("unknown action " + std::to_string(action.type))) {
    engine::log("AI action type %d is unknown (group %s): it does nothing", action.type, groupName.c_str());
  }
  // Answering Continue keeps the later blocks running, where Break would end the run.
  return machine.makeAction(DoNothing());
}

}  // namespace kx
