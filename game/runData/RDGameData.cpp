/*
 * Brings the account from start values to stored ones and back. init fills the members and opens
 * the tables, load lays one kind of stored record over them at a time, and initAfterLoad derives
 * what depends on the loaded records. In the other direction save only collects SaveTypes in a
 * set; delaySave turns that set into table writes, and commitAll puts the pending changes of the
 * tables into one transaction. The hero, stage, achievement and mission records belong to
 * RunDataManager, so its lists must be filled before load runs.
 */
#include "game/runData/RDGameData.h"

#include "component/common/Tools.h"
#include "engine/core/Log.h"
#include "engine/core/TaskQueue.h"
#include "game/data/GameDataId.h"
#include "game/runData/AchievementManager.h"
#include "game/runData/DailyMissionManager.h"
#include "game/runData/PlatformBridge.h"
#include "game/runData/RunDataGameHooks.h"
#include "game/runData/RunDataManager.h"

namespace moq {

namespace {
constexpr int kEnergyStart = 10;
constexpr int kEnergyMax = 10;
// Table 30, row 0: the gold and the diamonds of the social-login reward.
constexpr int kSocialLoginRewardType = 30;
// The social platform's answer kind of a completed login.
constexpr int kSocialLoginKind = 1;
constexpr const char* kStartNickName = "tovik";

// The fallback is returned unchecked: with a count of 0 the result 0 is still no valid index.
int indexOr(int index, int count, int fallback) {
  return index >= 0 && index < count ? index : fallback;
}
}  // namespace

RDGameData::~RDGameData() {
  commitAll();
}

// The data source must not be null and is stored first, because the reward amounts below are read
// through it.
void RDGameData::init(std::shared_ptr<RunDataSource> data) {
  data_ = std::move(data);
  set<RDGameTrait::curHeroIndex>(0);
  set<RDGameTrait::curStageIndex>(1);
  set<RDGameTrait::energy>(kEnergyStart);
  set<RDGameTrait::energyTime>(getFreeEnergyResetTime());
  // Level 1 is the floor: the bonus is (level - 1) x value per level, so a new account starts with
  // 0.
  get<RDGameTrait::passiveSkillLevels>().fill(1);
  restartFreeRewards();
  resetFreeADGetGoldTimer();
  resetFreeADGetDiamondTimer();
  // Rewards up to and including this index count as taken, so -1 leaves row 0 open while 0 would
  // already close it.
  set<RDGameTrait::lastStarRewardIndex>(-1);
  set<RDGameTrait::firstStart>(true);
  set<RDGameTrait::bannerEnabled>(true);
  set<RDGameTrait::nickName>(kStartNickName);
  energyMax_ = kEnergyMax;
  socialLoginGold_ = data_->getValue(kSocialLoginRewardType, 0, 0);
  socialLoginDiamond_ = data_->getValue(kSocialLoginRewardType, 0, 1);
  upgradeMarker_ = UM_None;
  initStorage();
  installPlatformCallbacks();
}

void RDGameData::initAfterLoad() {
  refreshPassiveSkillValue();
  for (RDHeroData& hero : RunDataManager::getInstance().getHeroDatas()) hero.refresh(false);
  AchievementManager::getInstance().init();
  DailyMissionManager::getInstance().init();
  checkDateTimeThenRefreshData();
  checkTimeThenRefreshData(false);
}

// A completed social login pays its one-time reward and gives the leaderboard the new profile; the screens
// then show the new balances.
void RDGameData::installPlatformCallbacks() {
  // The platform may answer after this record is gone, so the hook tests the watch first and then
  // asks the manager for the account.
  PlatformCallbacks::getInstance().setSocialHook([alive = watch()](int, bool ok, int kind) {
    if (alive.expired()) return;
    RDGameData* account = RunDataManager::getInstance().getGameData();
    if (!account) return;
    if (ok && kind == kSocialLoginKind) {
      account->doGetFBLoginReward();
      if (RDNetWorkData* net = RunDataManager::getInstance().getNetWorkData()) net->initUserData();
    }
    // Also reached by a failed login, which pays nothing but still refreshes the screens.
    RunDataGameHooks::get().callUIRefreshFunctions();
  });
}

int RDGameData::fps() const {
  return data_ ? data_->getFps() : 0;
}

void RDGameData::initStorage() {
  // Anything the old tables still hold goes out before they are replaced.
  commitAll();
  // The StorageType value picks both the slot and the table name, so the order of the names must
  // follow the enum.
  for (int type = 0; type < kStorageTypeCount; ++type)
    storages_[size_t(type)] = std::make_unique<kx::KVStorage2D>(kStorageTableNames[type]);
}

// Null for a type out of range and for each type before initStorage has run.
kx::KVStorage2D* RDGameData::getSaveMapPtr(StorageType type) {
  const int slot = int(type);
  return slot >= 0 && slot < kStorageTypeCount ? storages_[size_t(slot)].get() : nullptr;
}

void RDGameData::load(LoadType type) {
  RunDataManager& manager = RunDataManager::getInstance();
  switch (type) {
    case LoadType::Account:
      loadAccount();
      break;
    case LoadType::Heroes:
      if (const kx::KVStorage2D* table = getSaveMapPtr(StorageType::Hero))
        for (RDHeroData& hero : manager.getHeroDatas()) hero.load(*table, *data_);
      break;
    case LoadType::Stages:
      if (const kx::KVStorage2D* table = getSaveMapPtr(StorageType::Level)) {
        for (RDStageData& stage : manager.getStageDatas()) {
          stage.load(*table);
          if (stage.isUnlock())
            get<RDGameTrait::curMaxStageIndex>() = std::max(get<RDGameTrait::curMaxStageIndex>(), stage.getIndex());
          // Adds to the running count without resetting it: stages with 3, 2 and 0 stars add 5,
          // and loading the stages twice on one account would add 10.
          get<RDGameTrait::stageStarCount>() += stage.getStarCount();
        }
      }
      break;
    case LoadType::Achievements:
      if (const kx::KVStorage2D* table = getSaveMapPtr(StorageType::Achievement))
        for (RDAchievementData& achievement : manager.getAchievementDatas()) achievement.load(*table);
      break;
    case LoadType::DailyMissions:
      if (const kx::KVStorage2D* table = getSaveMapPtr(StorageType::DailyMission))
        for (RDDailyMissionData& mission : manager.getDailyMissionDatas()) mission.load(*table);
      break;
  }
}

// Needs the hero, stage and daily-mission lists already filled, since their sizes and kinds check
// what was stored. Stored variates beyond the data source's present count are not applied.
void RDGameData::loadAccount() {
  const kx::KVStorage2D* table = getSaveMapPtr(StorageType::Game);
  if (!table) return;
  loadMembers(*table, 0);
  const int variateCount = data_->getSystemVariateCount();
  for (const auto& [index, value] : get<RDGameTrait::systemVariates>())
    if (index >= 0 && index < variateCount) data_->setSystemVariate(index, value);
  loadCurrentDailyMissions();
  // A stored index outside today's game data would leave every caller without a hero or a stage.
  RunDataManager& manager = RunDataManager::getInstance();
  const int heroCount = int(manager.getHeroDatas().size());
  const int stageCount = int(manager.getStageDatas().size());
  set<RDGameTrait::curHeroIndex>(indexOr(get<RDGameTrait::curHeroIndex>(), heroCount, 0));
  // With 10 stages a stored 12 becomes 1, the start value; with a single stage it becomes 0.
  set<RDGameTrait::curStageIndex>(indexOr(get<RDGameTrait::curStageIndex>(), stageCount, stageCount > 1 ? 1 : 0));
}

// Stored as pairs (position, daily-mission record index); each record is filed under its own kind.
void RDGameData::loadCurrentDailyMissions() {
  std::string packed;
  if (!getSaveMapPtr(StorageType::Game)->get(0, RDGameTrait::currentDailyMissions, packed)) return;
  const auto& missions = RunDataManager::getInstance().getDailyMissionDatas();
  auto& current = get<RDGameTrait::currentDailyMissions>();
  current.clear();
  for (const auto& [position, record] : kx::RunMemberCodec::unpack(packed)) {
    // A record index outside the present mission list is dropped, and its kind then has no current
    // mission.
    if (record < 0 || record >= int(missions.size())) continue;
    const int type = missions[size_t(record)].getType();
    // A kind without a counter could never be done.
    if (type < 0 || type >= kDailyMissionTypeCount) continue;
    // The stored position is ignored; of two records of the same kind the later one wins.
    current[type] = record;
  }
}

// Only the record indices matter, as loading takes the kind from the record: a draw of {2: 14, 5:
// 31} is packed as (0, 14), (1, 31).
void RDGameData::saveCurrentDailyMissions(kx::KVStorage2D& table) const {
  std::string packed;
  int position = 0;
  for (const auto& entry : get<RDGameTrait::currentDailyMissions>())
    kx::Tools::encode(packed, position++, entry.second);
  table.set(0, RDGameTrait::currentDailyMissions, packed);
}

// While the app is in the background the earlier stamp is kept, so the time check can still credit
// the time away.
void RDGameData::saveAccount() {
  kx::KVStorage2D* table = getSaveMapPtr(StorageType::Game);
  if (!table) return;
  // The stamp goes out with the countdowns it belongs to: after a kill in the foreground the next start
  // must not credit the time between the last check and this save a second time.
  if (!RunDataManager::getInstance().isWentToBackground()) takeTimeStamp();
  auto& variates = get<RDGameTrait::systemVariates>();
  variates.clear();
  for (int index = 0; index < data_->getSystemVariateCount(); ++index) variates[index] = data_->getSystemVariate(index);
  // Must come before the trial line below, which overwrites the stage index just written under the
  // same key.
  saveMembers(*table, 0);
  // A trial stage is current only while the trial runs; a restart comes back to the player's own stage.
  if (isHeroTrialRunning()) table->set(0, RDGameTrait::curStageIndex, trialKeptStageIndex_);
  saveCurrentDailyMissions(*table);
}

void RDGameData::takeTimeStamp() {
  if (data_) set<RDGameTrait::lastTimeStamp>(data_->getCurrentTimeStamp());
}

// A narrower save already queued stays in the set when a wider one joins it; delaySave still
// writes each group once.
void RDGameData::save(SaveType type, bool now) {
  const bool covered = saveQueue_.count(SaveType::All) ||
                       (type == SaveType::CurrentHero && saveQueue_.count(SaveType::AllHeroes)) ||
                       (type == SaveType::CurrentStage && saveQueue_.count(SaveType::AllStages));
  if (!covered) saveQueue_.insert(type);
  if (now) {
    delaySave();
    return;
  }
  // Several saves in one turn post several tasks; the first writes the whole queue and the others
  // find it empty.
  engine::TaskQueue::main().post([this, alive = watch()] {
    if (!alive.expired()) delaySave();
  });
}

bool RDGameData::delaySave() {
  if (saveQueue_.empty()) return true;
  // initStorage creates the tables together, so the first slot stands for all of them. Without
  // tables the queued saves are dropped.
  if (!storages_[0]) {
    saveQueue_.clear();
    return false;
  }
  // Works on a local copy, so a save queued while the records are written goes into the next
  // queue; clear gives the moved-from set a defined empty state.
  const std::set<SaveType> queue = std::move(saveQueue_);
  saveQueue_.clear();
  RunDataManager& manager = RunDataManager::getInstance();
  auto& heroes = manager.getHeroDatas();
  auto& stages = manager.getStageDatas();
  kx::KVStorage2D* heroTable = getSaveMapPtr(StorageType::Hero);
  kx::KVStorage2D* stageTable = getSaveMapPtr(StorageType::Level);
  kx::KVStorage2D* achievementTable = getSaveMapPtr(StorageType::Achievement);
  kx::KVStorage2D* missionTable = getSaveMapPtr(StorageType::DailyMission);
  const auto has = [&](SaveType type) { return queue.count(type) || queue.count(SaveType::All); };

  if (has(SaveType::Account)) saveAccount();
  // Read when the queue is written, not when it was filled: CurrentHero and CurrentStage mean
  // whichever is current by then.
  const int hero = get<RDGameTrait::curHeroIndex>();
  if (has(SaveType::AllHeroes)) {
    for (RDHeroData& record : heroes) record.save(*heroTable, false);
  } else if (has(SaveType::CurrentHero) && hero >= 0 && hero < int(heroes.size())) {
    heroes[size_t(hero)].save(*heroTable, false);
  }
  const int stage = get<RDGameTrait::curStageIndex>();
  if (has(SaveType::AllStages)) {
    for (const RDStageData& record : stages) record.save(*stageTable, false);
  } else if (has(SaveType::CurrentStage) && stage >= 0 && stage < int(stages.size())) {
    stages[size_t(stage)].save(*stageTable, false);
    // The following stage goes along because finishing a stage can unlock it: stage 4 of 10 writes
    // 4 and 5, stage 9 only itself.
    if (stage + 1 < int(stages.size())) stages[size_t(stage) + 1].save(*stageTable, false);
  }
  if (has(SaveType::Achievements))
    for (const RDAchievementData& record : manager.getAchievementDatas()) record.save(*achievementTable, false);
  if (has(SaveType::DailyMissions))
    for (const RDDailyMissionData& record : manager.getDailyMissionDatas()) record.save(*missionTable, false);
  // Up to here the records have only been put into their tables; this call writes them to the
  // database.
  return commitAll();
}

// Without tables there is nothing to write, which counts as success; a moved-from account ends
// here when it is destroyed.
bool RDGameData::commitAll() {
  if (!storages_[0]) return true;
  // The slots are listed by hand, so a new StorageType has to be added here too, or this call
  // leaves its table out.
  const bool ok = kx::KVStorage2D::saveAll(
      {storages_[0].get(), storages_[1].get(), storages_[2].get(), storages_[3].get(), storages_[4].get()});
  if (!ok) engine::log("RDGameData: saving the run data failed; it stays pending for the next save");
  return ok;
}

}  // namespace moq
