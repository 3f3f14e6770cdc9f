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

namespace moq {

// The account's balances (RDGameData::getMoneyValueByType).
enum MoneyType : int { MT_Gold = 0, MT_Diamond = 1, MT_Energy = 2 };
inline constexpr int kMoneyTypeCount = 3;

// The passive skills bought with diamonds, in the order of their stored levels.
enum PassiveSkillType : int {
  PST_BurstTime = 0,
  PST_BurstDamage = 1,
  PST_MoreGold = 2,
  PST_ComboTime = 3,
  PST_ComboDamage = 4,
  PST_StageScore = 5,
};
inline constexpr int kPassiveSkillCount = 6;

// A hero's base properties bought with gold, in the order of their stored levels.
enum HeroBasePropertyType : int {
  HBPT_Hp = 0,
  HBPT_Sp = 1,
  HBPT_SpRegen = 2,
  HBPT_Atk = 3,
  HBPT_Cri = 4,
  HBPT_CriD = 5,
};
inline constexpr int kHeroBasePropertyCount = 6;

enum StageDiffcultType : int { SDT_Easy = 0, SDT_Normal = 1, SDT_Hard = 2 };
inline constexpr int kStageDiffcultCount = 3;

// The achievement counters of the account (store keys 33 + type). The best combo is a maximum and the
// sign-in streak is set; every other counter grows.
enum AchievementType : int {
  AT_HeroLevelsGained = 0,
  AT_SignInStreak = 1,
  AT_SignIns = 2,
  AT_SecondsPlayed = 3,
  AT_NewStagesClearedEasy = 4,
  AT_StagesWon = 5,
  AT_EnemiesKilled = 6,
  AT_HeroPropertyUpgrades = 7,
  AT_HeroSkillUpgrades = 8,
  AT_PassiveSkillUpgrades = 9,
  AT_HeroesUnlocked = 10,
  AT_GoldSpent = 11,
  AT_DiamondsSpent = 12,
  AT_ComboHits = 13,
  AT_BestCombo = 14,
  AT_DamageDealt = 15,
  AT_DamageTaken = 16,
  AT_FightsLost = 17,
};
inline constexpr int kAchievementTypeCount = 18;

// The daily-mission counters (store keys 52 + type), set to 0 by every daily draw. The best combo of the
// day is a maximum; every other counter grows.
enum DailyMissionType : int {
  DMT_HeroLevelsGained = 0,
  DMT_StagesWon = 1,
  DMT_BestCombo = 2,
  DMT_DamageDealt = 3,
  DMT_EnemiesKilled = 4,
  DMT_HeroPropertyUpgrades = 5,
  DMT_PassiveSkillUpgrades = 6,
  DMT_GoldSpent = 7,
  DMT_BossesKilled = 8,
  DMT_RewardAdsWatched = 9,
};
inline constexpr int kDailyMissionTypeCount = 10;

}  // namespace moq
