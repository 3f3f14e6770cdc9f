// The account record: currencies, energy, the current hero and stage, countdowns, counters and flags,
// kept in the "Game" table (key0 0). It owns the five store tables of the run data and the save queue:
// callers queue saves by SaveType and the queue is written on the main thread's next turn, every table
// it touched in one transaction. The account rules (money, time, rewards) build on these members.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "component/storage/KVStorage2D.h"
#include "component/storage/RunDataBaseT.h"
#include "game/runData/RunDataSource.h"
#include "game/runData/RunDataTypes.h"

namespace moq {

struct RDGameTrait {
  enum Index : int {
    curHeroIndex = 0,
    curStageIndex = 1,
    gold = 2,
    diamond = 3,
    energy = 4,
    passiveSkillLevels = 12,  // PassiveSkillType 0 to 5 under keys 12 to 17
    freeGoldTime = 26,        // countdowns are in frames
    freeDiamondTime = 27,
    lastStarRewardIndex = 30,
    systemVariates = 32,     // variate index -> value, as last saved or loaded
    achievementValues = 33,  // AchievementType 0 to 17 under keys 33 to 50
    firstStart = 51,
    dailyMissionValues = 52,  // DailyMissionType 0 to 9 under keys 52 to 61
    lastRefreshDate = 62,
    currentDailyMissions = 63,  // DailyMissionType -> daily-mission record index
    adDiamondTime = 64,
    lastTimeStamp = 65,
    canSignIn = 66,
    lastSignInDate = 67,
    adGoldTime = 69,
    menuFlag1 = 71,
    menuFlag2 = 72,
    energyTime = 73,
    bannerEnabled = 74,
    rankValue = 80,
    networkText = 81,
    challengeData = 85,  // keys 85 to 90
    nickName = 91,
    revengeTime = 92,
    socialLoginRewardTaken = 95,
    languageTag = 96,
    rated = 97,
    // Rebuilt from the stages at every start, not stored.
    curMaxStageIndex = 98,
    stageStarCount = 99,
  };
  using Members = std::tuple<
      kx::RunMember<curHeroIndex, int, kx::Persist::Yes>, kx::RunMember<curStageIndex, int, kx::Persist::Yes>,
      kx::RunMember<gold, int, kx::Persist::Yes>, kx::RunMember<diamond, int, kx::Persist::Yes>,
      kx::RunMember<energy, int, kx::Persist::Yes>,
      kx::RunMember<passiveSkillLevels, std::array<int, 6>, kx::Persist::Yes>,
      kx::RunMember<freeGoldTime, int, kx::Persist::Yes>, kx::RunMember<freeDiamondTime, int, kx::Persist::Yes>,
      kx::RunMember<lastStarRewardIndex, int, kx::Persist::Yes>,
      kx::RunMember<systemVariates, std::map<int, int>, kx::Persist::Yes>,
      kx::RunMember<achievementValues, std::array<int, 18>, kx::Persist::Yes>,
      kx::RunMember<firstStart, bool, kx::Persist::Yes>,
      kx::RunMember<dailyMissionValues, std::array<int, 10>, kx::Persist::Yes>,
      kx::RunMember<lastRefreshDate, unsigned, kx::Persist::Yes>,
      kx::RunMember<currentDailyMissions, std::map<int, int>, kx::Persist::Custom>,
      kx::RunMember<adDiamondTime, int, kx::Persist::Yes>, kx::RunMember<lastTimeStamp, uint64_t, kx::Persist::Yes>,
      kx::RunMember<canSignIn, bool, kx::Persist::Yes>, kx::RunMember<lastSignInDate, int, kx::Persist::Yes>,
      kx::RunMember<adGoldTime, int, kx::Persist::Yes>, kx::RunMember<menuFlag1, bool, kx::Persist::Yes>,
      kx::RunMember<menuFlag2, bool, kx::Persist::Yes>, kx::RunMember<energyTime, int, kx::Persist::Yes>,
      kx::RunMember<bannerEnabled, bool, kx::Persist::Yes>, kx::RunMember<rankValue, int, kx::Persist::Yes>,
      kx::RunMember<networkText, std::string, kx::Persist::Yes>,
      kx::RunMember<challengeData, std::array<int, 6>, kx::Persist::Yes>,
      kx::RunMember<nickName, std::string, kx::Persist::Yes>, kx::RunMember<revengeTime, int, kx::Persist::Yes>,
      kx::RunMember<socialLoginRewardTaken, bool, kx::Persist::Yes>,
      kx::RunMember<languageTag, std::string, kx::Persist::Yes>, kx::RunMember<rated, bool, kx::Persist::Yes>,
      kx::RunMember<curMaxStageIndex, int>, kx::RunMember<stageStarCount, int>>;
};

class RDGameData : public kx::RunDataBaseT<RDGameData, RDGameTrait> {
 public:
  RDGameData() = default;
  RDGameData(RDGameData&&) = default;
  // Writes whatever the tables still hold pending, all in one transaction.
  ~RDGameData();

  // Start values, then the tables.
  void init(std::shared_ptr<RunDataSource> data);
  // Opens (creates and loads) the five tables on the game database.
  void initStorage();
  // Reads the stored members of one kind of record; absent keys keep the start values. Loading the
  // stages also rebuilds the highest unlocked stage index and the star count.
  void load(LoadType type);

  // Queues a save. Nothing is queued while everything is; the current hero (stage) is not queued while
  // all heroes (stages) are. With now the queue is written at once, else on the main thread's next turn.
  void save(SaveType type, bool now = false);
  // Writes the queued saves in ascending order in one transaction and empties the queue. False when the
  // transaction failed; the changes then stay pending in their tables for the next save.
  bool delaySave();
  // Writes what every table holds pending, in one transaction.
  bool commitAll();

  kx::KVStorage2D* getSaveMapPtr(StorageType type);

  // Stores the current time as the time stamp of the last time check.
  void takeTimeStamp();

 private:
  void loadAccount();
  void saveAccount();
  void loadCurrentDailyMissions();
  void saveCurrentDailyMissions(kx::KVStorage2D& table) const;

  std::shared_ptr<RunDataSource> data_;
  std::array<std::unique_ptr<kx::KVStorage2D>, kStorageTypeCount> storages_;
  std::set<SaveType> saveQueue_;
};

}  // namespace moq
