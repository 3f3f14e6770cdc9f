// One achievement goal of a chain (game-data table 17); its reward-taken flag is kept in the
// "Achievement" table.
#pragma once

#include "game/runData/RDGoalDataT.h"

namespace moq {

struct RDAchievementTrait : RDGoalTrait {
  static constexpr Index nextIndex = link;
};

class RDAchievementData : public RDGoalDataT<RDAchievementData, RDAchievementTrait> {
 public:
  // Achievements of seconds played (kind 3) are authored in minutes.
  static constexpr int kSecondsPlayedType = 3;

  void init(int index, const RunDataSource& data);
};

}  // namespace moq
