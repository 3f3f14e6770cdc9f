// Where the condition and action catalogues plug into the machine builder. A catalogue is a table of
// units, each a type id and the creater that turns one record of that type into its callable:
//
//   const kx::AICondUnit conds[] = {kx::AICondUnit::of<CondAlways>(0), kx::AICondUnit::of<CondOnEnterGroup>(1)};
//
// A type is one small class built from the record's parameters (read through AIParams and kept as plain
// fields) and called as the machine's Cond (bool) or Action (ActionRet_t) with the machine and its
// context. The object is made in the machine's store and called in place on every run, so an action may
// keep state of its own between runs.
#pragma once

#include "component/ai/AIMachineT.h"
#include "component/ai/AIParams.h"

namespace kx {

struct AICondUnit {
  using Creater = AINameMachine::Cond (*)(const AIParams& params, AINameMachine& machine);

  int typeId = 0;
  Creater creater = nullptr;

  template <class T>
  static AINameMachine::Cond create(const AIParams& params, AINameMachine& machine) {
    return AINameMachine::Cond::emplace<T>(machine.callStore, params);
  }
  template <class T>
  static constexpr AICondUnit of(int typeId) {
    return {typeId, &create<T>};
  }
};

struct AIActionUnit {
  using Creater = AINameMachine::Action (*)(const AIParams& params, AINameMachine& machine);

  int typeId = 0;
  Creater creater = nullptr;

  template <class T>
  static AINameMachine::Action create(const AIParams& params, AINameMachine& machine) {
    return AINameMachine::Action::emplace<T>(machine.callStore, params);
  }
  template <class T>
  static constexpr AIActionUnit of(int typeId) {
    return {typeId, &create<T>};
  }
};

}  // namespace kx
