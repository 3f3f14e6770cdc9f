// Content faults the AI code meets again and again: every fighter built from the same AI type trips over
// the same unknown type id, and a machine whose group is missing is asked for it on every hit. Each such
// fault is logged the first time it is met, so the log names it once instead of flooding.
#pragma once

#include <set>
#include <string>

#include "component/common/SingletonT.h"

namespace kx {

class AIReportOnce : public SingletonT<AIReportOnce> {
 public:
  // True the first time `key` is seen in this process (since the last reset).
  bool firstTime(std::string key) { return seen_.insert(std::move(key)).second; }

 private:
  friend class SingletonT<AIReportOnce>;
  AIReportOnce() = default;

  std::set<std::string> seen_;
};

}  // namespace kx
