// The manager side of the run-data templates: a manager trait declares one member per record vector
// (a RunMember<number, std::vector<Record>>); RunManagerT<Trait, N> holds vector N as a chain like the
// record members do, and RunDataManagerT gives the vectors by Index and creates their records.
#pragma once

#include <vector>

#include "component/storage/RunDataBaseT.h"

namespace kx {

template <class Trait, int N>
using RunManagerT = RunMemberT<Trait, N>;

template <class Mgr, class Trait>
class RunDataManagerT : protected RunManagerT<Trait, kRunMemberCount<Trait> - 1> {
 public:
  using Index = typename Trait::Index;

  template <Index I>
  auto& get() {
    constexpr int position = detail::positionOf<Trait>(int(I));
    static_assert(position >= 0, "the manager trait declares no vector with this number");
    return static_cast<RunManagerT<Trait, position>&>(*this).value;
  }
  template <Index I>
  const auto& get() const {
    return const_cast<RunDataManagerT*>(this)->template get<I>();
  }

  // Replaces vector I by count default records (none for a negative count).
  template <Index I>
  void init(int count) {
    auto& records = get<I>();
    records.clear();
    records.resize(count > 0 ? size_t(count) : 0);
  }
};

}  // namespace kx
