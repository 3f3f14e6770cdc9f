#include "game/runData/StageDifficultData.h"

namespace moq {

namespace {
constexpr int kEnergyCostColumn = 1;
constexpr int kRecommendAtkColumn = 2;
constexpr int kMapIdColumn = 3;
constexpr int kEnemyPowerUpColumn = 4;
// Mission m: a link to its mission row in column 5 + 2m (the row is the link's second value) and its
// target in column 6 + 2m.
constexpr int kFirstMissionColumn = 5;
constexpr int kFirstRewardExpColumn = 11;
constexpr int kFirstRewardGoldColumn = 12;
constexpr int kFirstRewardDiamondColumn = 13;
}  // namespace

void StageDifficultData::init(std::pair<int, int> link, const RunDataSource& data) {
  *this = StageDifficultData();
  const auto [type, row] = link;
  valid_ = type >= 0 && row >= 0;
  if (!valid_) return;
  energyCost_ = data.getValue(type, row, kEnergyCostColumn);
  recommendAtk_ = data.getValue(type, row, kRecommendAtkColumn);
  mapId_ = data.getValue(type, row, kMapIdColumn);
  enemyPowerUp_ = data.getValue(type, row, kEnemyPowerUpColumn);
  firstRewardExp_ = data.getValue(type, row, kFirstRewardExpColumn);
  firstRewardGold_ = data.getValue(type, row, kFirstRewardGoldColumn);
  firstRewardDiamond_ = data.getValue(type, row, kFirstRewardDiamondColumn);
  for (int m = 0; m < kMissionCount; ++m) {
    const int column = kFirstMissionColumn + 2 * m;
    missions_[size_t(m)].init(data.getVector(type, row, column).second, data.getValue(type, row, column + 1), data);
  }
}

}  // namespace moq
