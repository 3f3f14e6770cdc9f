// The condition expression of one block: its conditions joined strictly left to right,
// ((c1 op1 c2) op2 c3) ..., with no precedence of AND over OR. op(i) comes from the orNext flag of
// condition i: OptOrT when it is non-zero, OptAndT when it is zero (the last condition's flag joins
// nothing). Each join runs the next condition only when it can still change the value, so a condition
// with side effects (finding a target) runs only when it is reached.
//
// The expression is a flat list evaluated in one loop rather than nested joins, so a block with
// thousands of conditions costs no stack.
#pragma once

#include <utility>
#include <vector>

namespace kx {

template <class Machine>
struct OptAndT {
  static bool join(bool soFar, typename Machine::Cond& next, Machine& machine, typename Machine::Context& context) {
    return soFar && next(machine, context);
  }
};

template <class Machine>
struct OptOrT {
  static bool join(bool soFar, typename Machine::Cond& next, Machine& machine, typename Machine::Context& context) {
    return soFar || next(machine, context);
  }
};

template <class Machine>
class CondExpressionT {
 public:
  using Cond = typename Machine::Cond;

  explicit CondExpressionT(Cond first) : first_(std::move(first)) {}

  // Joins `next` to the expression so far, by OR or by AND.
  void join(bool byOr, Cond next) { rest_.push_back({byOr, std::move(next)}); }

  bool operator()(Machine& machine, typename Machine::Context& context) {
    bool value = first_(machine, context);
    for (Term& term : rest_) {
      value = term.byOr ? OptOrT<Machine>::join(value, term.cond, machine, context)
                        : OptAndT<Machine>::join(value, term.cond, machine, context);
    }
    return value;
  }

 private:
  struct Term {
    bool byOr;
    Cond cond;
  };
  Cond first_;
  std::vector<Term> rest_;
};

}  // namespace kx
