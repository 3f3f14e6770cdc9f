#include "component/ai/AIMachineIniter.h"

#include <algorithm>

#include "component/ai/AIReportOnce.h"
#include "component/ai/ActionMulitT.h"
#include "component/ai/OptAndT.h"
#include "engine/core/Log.h"

namespace kx {

namespace {

template <class Unit>
const Unit* findUnit(std::span<const Unit> dict, int typeId) {
  const auto found =
      std::find_if(dict.begin(), dict.end(), [&](const Unit& unit) { return unit.typeId == typeId && unit.creater; });
  return found == dict.end() ? nullptr : &*found;
}

bool always(AINameMachine&, AINameContext&) {
  return true;
}

AIMachine::ActionRet_t doNothing(AINameMachine&, AINameContext&) {
  return AIMachine::Continue;
}

}  // namespace

void AIMachineIniter::initByEditorAIID(AINameMachine& machine, int aiID) const {
  const AIType* type = data_.getAIType(aiID);
  if (!type) return;
  machine.aiID = aiID;
  for (const AIState& state : type->states) {
    const bool duplicate = std::any_of(machine.units.begin(), machine.units.end(),
                                       [&](const AINameMachine::ListUnit& unit) { return unit.name == state.name; });
    machine.namePush(state.name);
    if (duplicate) {
      // Its blocks go to the first state of the name, which then runs both lists; this one stays empty.
      if (AIReportOnce::getInstance().firstTime("state " + std::to_string(aiID) + " " + state.name)) {
        engine::log("AI type %s has two states named %s: the second one stays empty", type->name.c_str(),
                    state.name.c_str());
      }
    }
    for (const AICondActionBlock& block : state.blocks) {
      // Built one after the other, so the log names their faults in file order.
      AINameMachine::Cond cond = getCondCallsBy(state.name, block.conds);
      AINameMachine::Action action = getActionCallBy(state.name, block.actions);
      AINameMachine::Action elseAction = getActionCallBy(state.name, block.elseActions);
      machine.blockPush(state.name, std::move(cond), std::move(action), std::move(elseAction));
    }
  }
  machine.inited = true;
}

AINameMachine::Cond AIMachineIniter::getCondCallsBy(const std::string& groupName,
                                                    const std::vector<AICond>& conds) const {
  if (conds.empty()) return always;
  // A single condition needs no expression around it.
  if (conds.size() == 1) return createCond(groupName, conds.front());
  CondExpressionT<AINameMachine> expression(createCond(groupName, conds.front()));
  for (size_t i = 1; i < conds.size(); ++i) expression.join(conds[i - 1].orNext != 0, createCond(groupName, conds[i]));
  return expression;
}

AINameMachine::Action AIMachineIniter::getActionCallBy(const std::string& groupName,
                                                       const std::vector<AIAction>& actions) const {
  if (actions.empty()) return nullptr;
  // A sequence of one answers what its action answers.
  if (actions.size() == 1) return createAction(groupName, actions.front());
  ActionMulitT<AINameMachine> sequence;
  for (const AIAction& action : actions) sequence.push(createAction(groupName, action));
  return sequence;
}

AINameMachine::Cond AIMachineIniter::createCond(const std::string& groupName, const AICond& cond) const {
  const AIParams params(data_, AIParams::Table::Cond, cond);
  if (const AICondUnit* unit = findUnit(condDict_, cond.type)) return unit->creater(params);
  if (AIReportOnce::getInstance().firstTime("unknown condition " + std::to_string(cond.type))) {
    engine::log("AI condition type %d is unknown (group %s): it holds always", cond.type, groupName.c_str());
  }
  if (const AICondUnit* unit = findUnit(condDict_, 0)) return unit->creater(params);
  return always;
}

AINameMachine::Action AIMachineIniter::createAction(const std::string& groupName, const AIAction& action) const {
  if (const AIActionUnit* unit = findUnit(actionDict_, action.type)) {
    return unit->creater(AIParams(data_, AIParams::Table::Action, action));
  }
  if (AIReportOnce::getInstance().firstTime("unknown action " + std::to_string(action.type))) {
    engine::log("AI action type %d is unknown (group %s): it does nothing", action.type, groupName.c_str());
  }
  return doNothing;
}

}  // namespace kx
