/*
 * Turns a parameter's position into a pool index for the typed getters, checking it against the
 * record's length and the kinds its schema declares.
 */
#include "component/ai/AIParams.h"

#include "component/ai/AIReportOnce.h"
#include "engine/core/Log.h"

namespace kx {

int AIParams::index(size_t k, AIValuePool wanted) const {
  if (k >= record_.params.size()) {
    reportOnce("reads parameter " + std::to_string(k) + " but the data gives it " +
               std::to_string(record_.params.size()));
    return -1;
  }
  const AIBaseType* type = table_ == Table::Cond ? data_.getCondType(record_.type) : data_.getActionType(record_.type);
  // A record with parameters always has its schema entry, and one parameter per value kind of it.
  if (type && k < type->valueKinds.size() && poolOfElement(type->valueKinds[k]) != wanted) {
    reportOnce("reads parameter " + std::to_string(k) + " as " + poolName(wanted) + " but the data gives it kind " +
               std::to_string(int(type->valueKinds[k])));
  }
  return record_.params[k];
}

// The key holds the type but not the fault: once condition type 7 was logged for a missing
// parameter 2, a wrong kind in its parameter 0 goes unlogged. Condition 7 and action 7 have
// separate keys.
void AIParams::reportOnce(const std::string& fault) const {
  const std::string what =
      std::string(table_ == Table::Cond ? "AI condition type " : "AI action type ") + std::to_string(record_.type);
  if (AIReportOnce::getInstance().firstTime("parameters of " + what)) engine::log("%s %s", what.c_str(), fault.c_str());
}

}  // namespace kx
