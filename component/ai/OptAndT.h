// The condition expression of one block: its conditions joined strictly left to right,
// ((c1 op1 c2) op2 c3) ..., with no precedence of AND over OR. op(i) comes from the orNext flag of
// condition i: OptOrT when it is non-zero, OptAndT when it is zero (the last condition's flag joins
// nothing). Each join runs the next condition only when it can still change the value, so a condition
// with side effects (finding a target) runs only when it is reached. An expression of no conditions
// holds.
//
// The expression is a flat array evaluated in one loop rather than nested joins, so a block with
// thousands of conditions costs no stack. The machine holds it by value in the block and calls it
// directly; the array lies in the machine's store next to the conditions it calls.
#pragma once

#include <cstddef>

namespace kx {

template <class Machine>
struct OptAndT {
  template <class Cond, class Context>
  static bool join(bool soFar, const Cond& next, Machine& machine, Context& context) {
    return soFar && next(machine, context);
  }
};

template <class Machine>
struct OptOrT {
  template <class Cond, class Context>
  static bool join(bool soFar, const Cond& next, Machine& machine, Context& context) {
    return soFar || next(machine, context);
  }
};

template <class Cond>
class CondExpressionT {
 public:
  struct Term {
    bool byOr = false;  // how this term joins the value of the terms before it; unused for the first
    Cond cond;
  };

  CondExpressionT() = default;
  CondExpressionT(const Term* terms, size_t count) : terms_(terms), count_(count) {}

  size_t size() const { return count_; }
  const Term& operator[](size_t index) const { return terms_[index]; }

  template <class Machine, class Context>
  bool operator()(Machine& machine, Context& context) const {
    if (count_ == 0) return true;
    bool value = terms_[0].cond(machine, context);
    for (size_t i = 1; i < count_; ++i) {
      value = terms_[i].byOr ? OptOrT<Machine>::join(value, terms_[i].cond, machine, context)
                             : OptAndT<Machine>::join(value, terms_[i].cond, machine, context);
    }
    return value;
  }

 private:
  const Term* terms_ = nullptr;
  size_t count_ = 0;
};

}  // namespace kx
