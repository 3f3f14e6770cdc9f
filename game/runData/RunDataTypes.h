// The numbers the run data is organised by: save kinds, load kinds, the store tables and the game-data
// types the records are built from.
#pragma once

namespace moq {

// What a queued save writes (RDGameData::save).
enum class SaveType : int {
  Account = 0,
  CurrentHero = 1,
  AllHeroes = 2,
  CurrentStage = 3,  // and the next stage unless it is the last
  AllStages = 4,
  All = 5,
  Achievements = 6,
  DailyMissions = 7,
};

enum class LoadType : int { Account = 0, Heroes = 1, Stages = 2, Achievements = 3, DailyMissions = 4 };

// One store table each; key0 is the record index (always 0 for the account), key1 the member number.
enum class StorageType : int { Game = 0, Hero = 1, Level = 2, Achievement = 3, DailyMission = 4 };
inline constexpr int kStorageTypeCount = 5;
inline constexpr const char* kStorageTableNames[kStorageTypeCount] = {"Game", "Hero", "Level", "Achievement",
                                                                      "DailyMission"};

}  // namespace moq
