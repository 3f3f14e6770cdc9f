// What one difficulty of a stage is, read from the row the stage links to: its three missions, the
// energy a start costs, the recommended attack, the map played, the enemies' power-up and the reward for
// the first completion. A stage whose link holds no row has no such difficulty.
#pragma once

#include <array>
#include <utility>

#include "game/runData/RunDataSource.h"
#include "game/runData/StageMissionData.h"

namespace moq {

class StageDifficultData {
 public:
  static constexpr int kMissionCount = 3;

  // link: (game-data type, row) of the difficulty row.
  void init(std::pair<int, int> link, const RunDataSource& data);

  bool isValid() const { return valid_; }
  int getEnergyCost() const { return energyCost_; }
  int getRecommendATK() const { return recommendAtk_; }
  int getMapId() const { return mapId_; }
  int getEnemyPowerUpPercent() const { return enemyPowerUp_; }
  int getFirstRewardExp() const { return firstRewardExp_; }
  int getFirstRewardGold() const { return firstRewardGold_; }
  int getFirstRewardDiamond() const { return firstRewardDiamond_; }
  std::array<StageMissionData, kMissionCount>& getMissions() { return missions_; }
  const std::array<StageMissionData, kMissionCount>& getMissions() const { return missions_; }

 private:
  bool valid_ = false;
  int energyCost_ = 0;
  int recommendAtk_ = 0;
  int mapId_ = 0;
  int enemyPowerUp_ = 0;
  int firstRewardExp_ = 0;
  int firstRewardGold_ = 0;
  int firstRewardDiamond_ = 0;
  std::array<StageMissionData, kMissionCount> missions_{};
};

}  // namespace moq
