/*
 * Counts daily mission progress, posts a notice when a mission is completed and pays its reward on
 * a claim. Both the counters and the current missions live in the account record, so without an
 * account updates do nothing, queries find no mission and claims are refused. Unlike an
 * achievement, a claimed mission has no successor to move to.
 */
#include "game/runData/DailyMissionManager.h"

#include <algorithm>

#include "game/runData/GoalNotices.h"
#include "game/runData/RunDataManager.h"
#include "game/runData/SaturatedInt.h"

namespace moq {

namespace {
RDGameData* account() {
  return RunDataManager::getInstance().getGameData();
}

bool hasCounter(int type) {
  return type >= 0 && type < kDailyMissionTypeCount;
}
}  // namespace

void DailyMissionManager::updateDailyMissionValue(int type, int value) {
  RDGameData* game = account();
  if (!game || !hasCounter(type)) return;
  // Taken before the counter is changed through the reference below; the notice depends on the
  // difference between the two percents.
  const float before = getDailyMissionCompleteCondition(type).second;
  int& counter = game->get<RDGameTrait::dailyMissionValues>()[size_t(type)];
  if (type == DMT_BestCombo) {
    // The best combo is a maximum, the others are sums: 12 after 30 leaves 30 here but makes 42 in
    // the other branch.
    counter = std::max(counter, value);
  } else {
    counter = addSaturated(counter, value);
  }
  const auto [taken, after] = getDailyMissionCompleteCondition(type);
  if (isGoalJustCompleted(before, taken, after))
    GoalNotices::getInstance().post({GoalNotice::Kind::DailyMission, type, getDailyMissionData(type)->getIndex()});
}

RDDailyMissionData* DailyMissionManager::getDailyMissionData(int type) {
  RDGameData* game = account();
  return game && hasCounter(type) ? game->getCurrentDailyMission(type) : nullptr;
}

std::pair<bool, float> DailyMissionManager::getDailyMissionCompleteCondition(int type) {
  const RDDailyMissionData* mission = getDailyMissionData(type);
  if (!mission) return {false, -1.0f};
  // A mission was found, so the account exists and the type is within the counters.
  return mission->getCompleteCondition(account()->get<RDGameTrait::dailyMissionValues>()[size_t(type)]);
}

std::vector<RDDailyMissionData*> DailyMissionManager::getDailyMissionDatas() {
  std::vector<std::pair<RDDailyMissionData*, std::pair<bool, float>>> entries;
  if (RDGameData* game = account())
    for (const auto& entry : game->get<RDGameTrait::currentDailyMissions>())
      if (RDDailyMissionData* mission = getDailyMissionData(entry.first))
        entries.push_back({mission, getDailyMissionCompleteCondition(entry.first)});
  return orderGoals(std::move(entries), false);
}

bool DailyMissionManager::doGetDailyMissionRewardLogic(int type) {
  const auto [taken, percent] = getDailyMissionCompleteCondition(type);
  // The -1 percent of a type without a mission is refused here, so the account and mission below
  // are not null.
  if (taken || percent < 100.0f) return false;
  RDGameData& game = *account();
  RDDailyMissionData& mission = *getDailyMissionData(type);
  mission.doGetRewardLogic();
  if (kx::KVStorage2D* table = game.getSaveMapPtr(StorageType::DailyMission)) mission.save(*table, false);
  // The paid reward and the taken flag reach the file in one transaction, or neither does.
  game.save(SaveType::Account, true);
  return true;
}

bool DailyMissionManager::isCanGetReward() {
  RDGameData* game = account();
  if (!game) return false;
  // Stops at the first mission that could be claimed now, by the same test as the claim itself.
  for (const auto& entry : game->get<RDGameTrait::currentDailyMissions>()) {
    const auto [taken, percent] = getDailyMissionCompleteCondition(entry.first);
    if (!taken && percent >= 100.0f) return true;
  }
  return false;
}

}  // namespace moq
