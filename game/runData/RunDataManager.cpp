/*
 * Builds the player's records from the game data, loads the stored progress into them, and ties
 * saving and time-based refreshes to the switches between background and foreground. Both switches
 * check inited_, so records that are not fully built are neither saved nor refreshed. The account
 * and network records sit in one-element vectors, and their getters answer null while those are
 * empty.
 */
#include "game/runData/RunDataManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/data/GameDataId.h"
#include "game/runData/RunDataGameHooks.h"

namespace moq {

namespace {
// System value: how many stages are open from the start.
constexpr int kOpenStagesValue = 22;
}  // namespace

// Makes one record per row of the given type's table and hands each its own row number, so a
// record's index is also its row.
template <RDManagerTrait::Index I>
void RunDataManager::initRecords(int type) {
  init<I>(data_->getDataCountByType(type));
  auto& records = get<I>();
  for (int i = 0; i < int(records.size()); ++i) records[size_t(i)].init(i, *data_);
}

bool RunDataManager::initDatas() {
  // Cleared first, so a failed or repeated build does not count as ready before its last step.
  inited_ = false;
  if (!data_) {
    engine::log("RunDataManager: no game data to build the run data from");
    return false;
  }
  init<RDManagerTrait::gameData>(1);
  getGameData()->init(data_);
  initRecords<RDManagerTrait::heroDatas>(GDT_Hero);
  init<RDManagerTrait::stageDatas>(data_->getDataCountByType(GDT_Stage));
  for (int i = 0; i < int(getStageDatas().size()); ++i) getStageDatas()[size_t(i)].init(i);
  initRecords<RDManagerTrait::starRewardDatas>(GDT_StarReward);
  initRecords<RDManagerTrait::achievementDatas>(GDT_Achievement);
  init<RDManagerTrait::netWorkDatas>(1);
  getNetWorkData()->init();
  initRecords<RDManagerTrait::dailyMissionDatas>(GDT_DailyMission);
  initRecords<RDManagerTrait::bossStageDatas>(GDT_BossStage);

  RDGameData& account = *getGameData();
  for (LoadType type :
       {LoadType::Account, LoadType::Heroes, LoadType::Stages, LoadType::Achievements, LoadType::DailyMissions})
    account.load(type);
  account.initAfterLoad();

  // Capped by the number of stages: a system value of 5 with 3 stages unlocks 0, 1 and 2, and a
  // value of 0 or less unlocks none.
  const int open = std::min(data_->getSystemValue(kOpenStagesValue), int(getStageDatas().size()));
  for (int i = 0; i < open; ++i) getStageDatas()[size_t(i)].setUnlock(true, true);
  inited_ = true;
  return true;
}

void RunDataManager::gameDidEnterBackground() {
  if (inited_) {
    RDGameData& account = *getGameData();
    // Stamped before the save, so what is written can already hold the time of leaving.
    account.takeTimeStamp();
    account.save(SaveType::All, true);
  }
  wentToBackground_ = true;
}

void RunDataManager::gameWillEnterForeground() {
  wentToBackground_ = false;
  if (!inited_) return;
  RDGameData& account = *getGameData();
  // A night in the background brings the new day; a stage paused there finishes on its own day.
  const bool newDay = !account.isStageRunning() && account.checkDateTimeThenRefreshData();
  account.checkTimeThenRefreshData(false);
  // Comes after both updates, so the screens are refreshed from the final values.
  if (newDay) RunDataGameHooks::get().callUIRefreshFunctions();
}

RDGameData* RunDataManager::getGameData() {
  auto& records = get<RDManagerTrait::gameData>();
  return records.empty() ? nullptr : &records.front();
}

RDNetWorkData* RunDataManager::getNetWorkData() {
  auto& records = get<RDManagerTrait::netWorkDatas>();
  return records.empty() ? nullptr : &records.front();
}

}  // namespace moq
