// A boss stage as the boss-stage screen reads it from its game-data row: a name, three links and one
// extra value. Not stored.
#pragma once

#include <array>
#include <string>
#include <tuple>
#include <utility>

#include "component/storage/RunDataBaseT.h"
#include "game/runData/RunDataSource.h"

namespace moq {

struct RDBossStageTrait {
  enum Index : int { index = 0, name = 1, links = 2, extraValue = 5 };
  using Members = std::tuple<kx::RunMember<index, int>, kx::RunMember<name, std::string>,
                             kx::RunMember<links, std::array<std::pair<int, int>, 3>>, kx::RunMember<extraValue, int>>;
};

class RDBossStageData : public kx::RunDataBaseT<RDBossStageData, RDBossStageTrait> {
 public:
  // Name from column 0, the links from columns 1 to 3, the extra value is the second of column 4.
  void init(int index, const RunDataSource& data);
  int getIndex() const { return get<RDBossStageTrait::index>(); }
};

}  // namespace moq
