/*
 * Counts achievement progress in the account record and measures it against one current goal per
 * type, held as an index into the run data's records. Until init has filled that map no type has a
 * goal, so counters still move but nothing can be claimed. An update compares the percent before
 * and after to post a notice; a claim pays, saves and then moves the index along the chain.
 */
#include "game/runData/AchievementManager.h"

#include "game/runData/GoalNotices.h"
#include "game/runData/RunDataManager.h"
#include "game/runData/SaturatedInt.h"

namespace moq {

namespace {
std::vector<RDAchievementData>& records() {
  return RunDataManager::getInstance().getAchievementDatas();
}

bool hasCounter(int type) {
  return type >= 0 && type < kAchievementTypeCount;
}
}  // namespace

void AchievementManager::init() {
  currentAchievements_.clear();
  auto& all = records();
  for (const RDAchievementData& record : all) {
    if (!hasCounter(record.getType())) continue;
    // A record's index is used as its position in the vector, here and in getAchievementData, so
    // the two must agree.
    auto [current, first] = currentAchievements_.try_emplace(record.getType(), record.getIndex());
    if (first) continue;
    const RDAchievementData& chosen = all[size_t(current->second)];
    // With targets 10 (claimed), 50 and 100, the 10 is chosen first, 50 replaces it because it is
    // claimed, and 100 does not replace the open 50. With all three claimed the choice ends at
    // 100.
    const bool replaces = chosen.isRewardTaken() ? record.getTarget() > chosen.getTarget()
                                                 : !record.isRewardTaken() && record.getTarget() <= chosen.getTarget();
    if (replaces) current->second = record.getIndex();
  }
}

void AchievementManager::updateAchievementValue(int type, int value, bool set) {
  RDGameData* account = RunDataManager::getInstance().getGameData();
  if (!account || !hasCounter(type)) return;
  // Has to be read before the counter changes, or the step over the goal could not be seen.
  const float before = getAchievementCompleteCondition(type).second;
  int& counter = account->get<RDGameTrait::achievementValues>()[size_t(type)];
  if (type == AT_BestCombo) {
    if (set || value > counter) counter = value;
  } else {
    counter = set ? value : addSaturated(counter, value);
  }
  const auto [taken, after] = getAchievementCompleteCondition(type);
  if (isGoalJustCompleted(before, taken, after))
    GoalNotices::getInstance().post({GoalNotice::Kind::Achievement, type, getAchievementData(type)->getIndex()});
}

RDAchievementData* AchievementManager::getAchievementData(int type) {
  auto found = currentAchievements_.find(type);
  if (found == currentAchievements_.end()) return nullptr;
  auto& all = records();
  return found->second >= 0 && found->second < int(all.size()) ? &all[size_t(found->second)] : nullptr;
}

std::pair<bool, float> AchievementManager::getAchievementCompleteCondition(int type) {
  const RDAchievementData* goal = getAchievementData(type);
  const RDGameData* account = RunDataManager::getInstance().getGameData();
  if (!goal || !account) return {false, -1.0f};
  // Keys of the map have passed hasCounter, so a type with a goal is within the counters.
  return goal->getCompleteCondition(account->get<RDGameTrait::achievementValues>()[size_t(type)]);
}

std::vector<RDAchievementData*> AchievementManager::getAchievementDatas() {
  std::vector<std::pair<RDAchievementData*, std::pair<bool, float>>> entries;
  for (const auto& [type, index] : currentAchievements_)
    if (RDAchievementData* goal = getAchievementData(type))
      entries.push_back({goal, getAchievementCompleteCondition(type)});
  return orderGoals(std::move(entries), true);
}

bool AchievementManager::doGetAchievementRewardLogic(int type) {
  const auto [taken, percent] = getAchievementCompleteCondition(type);
  // A type without a goal or account gives -1 percent and stops here, which is why both can be
  // dereferenced below.
  if (taken || percent < 100.0f) return false;
  RDGameData& account = *RunDataManager::getInstance().getGameData();
  RDAchievementData& goal = *getAchievementData(type);
  goal.doGetRewardLogic();
  if (kx::KVStorage2D* table = account.getSaveMapPtr(StorageType::Achievement)) goal.save(*table, false);
  const int next = goal.get<RDAchievementTrait::nextIndex>();
  const auto& all = records();
  // A next index of 0 or less, out of range or of another type ends the chain: the claimed goal
  // stays current.
  const bool moved = next >= 1 && next < int(all.size()) && all[size_t(next)].getType() == type;
  if (moved) currentAchievements_[type] = next;
  // The paid reward and the taken flag reach the file in one transaction, or neither does.
  account.save(SaveType::Account, true);
  // False after a payment too, when the claimed goal was the last of its chain.
  return moved;
}

bool AchievementManager::isCanGetReward() {
  for (const auto& entry : currentAchievements_) {
    const auto [taken, percent] = getAchievementCompleteCondition(entry.first);
    if (!taken && percent >= 100.0f) return true;
  }
  return false;
}

}  // namespace moq
