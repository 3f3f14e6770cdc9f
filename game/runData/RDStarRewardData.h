// A star reward: how many stars it needs and what it pays, read from its game-data row. Not stored; the
// account keeps the number of the last reward taken.
#pragma once

#include <tuple>

#include "component/storage/RunDataBaseT.h"
#include "game/runData/RunDataSource.h"

namespace moq {

struct RDStarRewardTrait {
  enum Index : int { index = 0, needStarCount = 1, moneyType = 2, moneyValue = 3 };
  using Members = std::tuple<kx::RunMember<index, int>, kx::RunMember<needStarCount, int>,
                             kx::RunMember<moneyType, int>, kx::RunMember<moneyValue, int>>;
};

class RDStarRewardData : public kx::RunDataBaseT<RDStarRewardData, RDStarRewardTrait> {
 public:
  void init(int index, const RunDataSource& data);
  int getIndex() const { return get<RDStarRewardTrait::index>(); }
  // Pays the reward's amount of its money type to the account.
  void doGetRewardLogic() const;
};

}  // namespace moq
