// Builds a fighter's machine from its AI type in AIDataManager: one group per state, one block per
// condition/action block, each condition and action made by the catalogues plugged in here.
//
// A type id a catalogue does not know is not fatal: an unknown condition is built as the condition
// catalogue's entry 0 (always true; always true itself when the catalogue has no entry 0), an unknown
// action as an action that does nothing and answers Continue. Both are logged once per type id.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "component/ai/AICatalogue.h"
#include "component/ai/AIDataManager.h"

namespace kx {

class AIMachineIniter {
 public:
  AIMachineIniter(std::span<const AICondUnit> condDict, std::span<const AIActionUnit> actionDict,
                  const AIDataManager& data = AIDataManager::getInstance())
      : condDict_(condDict), actionDict_(actionDict), data_(data) {}

  // Builds the machine from the AI type at that position and marks it inited. An AI id outside the data
  // leaves the machine as it was (not inited). The current group is left to the owner to choose.
  void initByEditorAIID(AINameMachine& machine, int aiID) const;

  // The condition expression of one block (AND/OR left to right), its conditions made in the machine's
  // store; always true for a block without conditions, so its else-actions never run.
  AINameMachine::CondExpression getCondCallsBy(AINameMachine& machine, const std::string& groupName,
                                               const std::vector<AICond>& conds) const;
  // The action sequence of one block (ActionMulitT), made in the machine's store. An empty sequence is
  // an absent action: the machine runs nothing for it, which is what running an empty sequence answers
  // (Continue).
  AINameMachine::Action getActionCallBy(AINameMachine& machine, const std::string& groupName,
                                        const std::vector<AIAction>& actions) const;

  // One record through its catalogue, with the rules for unknown type ids.
  AINameMachine::Cond createCond(AINameMachine& machine, const std::string& groupName, const AICond& cond) const;
  AINameMachine::Action createAction(AINameMachine& machine, const std::string& groupName,
                                     const AIAction& action) const;

 private:
  std::span<const AICondUnit> condDict_;
  std::span<const AIActionUnit> actionDict_;
  const AIDataManager& data_;
};

}  // namespace kx
