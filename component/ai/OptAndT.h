// The condition expression of one block: its conditions joined strictly left to right,
// ((c1 op1 c2) op2 c3) ..., with no precedence of AND over OR. op(i) comes from the orNext flag of
// condition i: OptOrT when it is non-zero, OptAndT when it is zero (the last condition's flag joins
// nothing). Each join runs the next condition only when it can still change the value, so a condition
// with side effects (finding a target) runs only when it is reached.
//
// The expression is a flat array evaluated in one loop rather than nested joins, so a block with
// thousands of conditions costs no stack. The array lies in the machine's store next to the conditions.
#pragma once

#include <cstddef>

namespace kx {

template <class Machine>
struct OptAndT {
  static bool join(bool soFar, const typename Machine::Cond& next, Machine& machine,
                   typename Machine::Context& context) {
    return soFar && next(machine, context);
  }
};

template <class Machine>
struct OptOrT {
  static bool join(bool soFar, const typename Machine::Cond& next, Machine& machine,
                   typename Machine::Context& context) {
    return soFar || next(machine, context);
  }
};

template <class Machine>
class CondExpressionT {
 public:
  using Cond = typename Machine::Cond;

  struct Term {
    bool byOr = false;  // how this term joins the value of the terms before it
    Cond cond;
  };

  // `terms[0].byOr` is not used: the first term is the start value.
  CondExpressionT(const Term* terms, size_t count) : terms_(terms), count_(count) {}

  bool operator()(Machine& machine, typename Machine::Context& context) const {
    bool value = terms_[0].cond(machine, context);
    for (size_t i = 1; i < count_; ++i) {
      value = terms_[i].byOr ? OptOrT<Machine>::join(value, terms_[i].cond, machine, context)
                             : OptAndT<Machine>::join(value, terms_[i].cond, machine, context);
    }
    return value;
  }

 private:
  const Term* terms_;
  size_t count_;
};

}  // namespace kx
