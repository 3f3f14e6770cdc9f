// The account record: currencies, energy, the current hero and stage, countdowns, counters and flags,
// kept in the "Game" table (key0 0). It owns the five store tables of the run data and the save queue:
// callers queue saves by SaveType and the queue is written on the main thread's next turn, every table
// it touched in one transaction.
//
// The account rules live next to it, one file each: RDGameDataTime.cpp (per-frame countdowns, energy,
// the time check, the daily refresh, free rewards, sign-in), RDGameDataShop.cpp (money, passive skills,
// the gold shop, hero levels for diamonds, star rewards, advert rewards, menu hints) and
// RDGameDataStage.cpp (the current hero and stage, trials, the stage flow, combo and score, the counters
// fed by play). Every time reading goes through the data source's clock; nothing here reads the wall
// clock.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "component/storage/KVStorage2D.h"
#include "component/storage/RunDataBaseT.h"
#include "engine/core/Ref.h"
#include "game/runData/LeaderBoard.h"
#include "game/runData/PlatformBridge.h"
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

class RDHeroData;
class RDStageData;
class RDDailyMissionData;
class UrlSprite;

// The values of the running stage: reset by initWhenStageStart, never stored.
struct StageRunValues {
  int score = 0;
  int combo = 0;
  int comboWindow = 0;  // frames a combo survives without a new hit
  float comboTimer = 0.0f;
  int comboDamageStep = 0;
  int comboScoreStep = 0;
  float stageTime = 0.0f;  // frames played, scaled by slow motion
  int heroHpPercent = 100;
  int stageGold = 0;  // added to the gold when the stage ends
  bool stageGoldPaid = false;
  float controlFieldTimer = 0.0f;
  // The lock field's countdown runs: a stage on a time limit (the timer may have reached 0).
  bool controlFieldOn = false;
};

class RDGameData : public kx::RunDataBaseT<RDGameData, RDGameTrait> {
 public:
  static constexpr int kEnergySeconds = 300;  // one energy point per five minutes
  // What the menus' upgrade effect last showed.
  enum UpgradeMarker : int {
    UM_None = 0,
    UM_HeroLevelByDiamond = 1,
    UM_HeroBaseProperty = 2,
    UM_HeroSkill = 3,
    UM_PassiveSkill = 4,
  };
  // What the passive-skill screen shows of one skill: its level, the price of the next one, its name and
  // description (system value 11 names the row of table 15; skill k has its name, description, value per
  // level, base cost and cost step in columns 5k to 5k + 4).
  struct PassiveSkillShowData {
    int level = 0;
    int cost = 0;
    std::string name;
    std::string description;
  };

  RDGameData() = default;
  RDGameData(RDGameData&&) = default;
  // Writes whatever the tables still hold pending, all in one transaction.
  ~RDGameData();

  // Start values, then the tables, then the platform's social-login answer.
  void init(std::shared_ptr<RunDataSource> data);
  // After every record is loaded: the passive-skill bonuses and the heroes' fighting values, the
  // achievement chains, then the daily refresh and the time check.
  void initAfterLoad();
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
  const RunDataSource* getDataSource() const { return data_.get(); }

  // Stores the current time as the time stamp of the last time check.
  void takeTimeStamp();

  // --- Money (RDGameDataShop.cpp) ---
  int getMoneyValueByType(int type) const;
  // The balance becomes max(0, balance + delta); spending gold or diamonds counts towards the
  // achievements and the daily mission of gold spent. Queues the account save.
  void changeMoneyValueByType(int type, int delta);
  // True when the balance covers the amount; otherwise, with showTips, the tips pop-up says which money
  // is missing.
  bool checkMoneyValueByType(int type, int amount, bool showTips);
  bool isStageEnergyEnough();
  bool isStageEnergyMax() const { return get<RDGameTrait::energy>() >= energyMax_; }
  int getStageEnergyMax() const { return energyMax_; }

  // --- Time (RDGameDataTime.cpp) ---
  // One frame of the account: the seconds played, the countdowns, energy regeneration and, in a fight
  // that is not paused, the stage's own frame.
  void doLogic(bool inStage);
  // Credits the time since the last time stamp to the countdowns and the energy (unless stampOnly),
  // then takes a new stamp. A clock that went back, a stamp from the future and a stamp that is no date
  // credit nothing.
  bool checkTimeThenRefreshData(bool stampOnly);
  // The daily refresh, on the first check of a later day than the last one: at start, on coming back
  // to the foreground and, while no stage runs, once a played second in the per-frame logic. A stage
  // that runs across midnight is finished on the day it began; the way back to the menus checks again.
  // True when the day was refreshed.
  bool checkDateTimeThenRefreshData();
  std::string getFreeGoldTime() const;
  std::string getFreeDiamondTime() const;
  std::string getRevengeTime() const;
  int getFreeEnergyResetTime() const;
  bool isCanGetFreeGold() const { return get<RDGameTrait::freeGoldTime>() < 1; }
  bool isCanGetFreeDiamond() const { return get<RDGameTrait::freeDiamondTime>() < 1; }
  bool isHaveFreeGiftCanGet() const { return isCanGetFreeGold() || isCanGetFreeDiamond(); }
  int getCanGetFreeGoldValue() const;
  int getCanGetFreeDiamondValue() const;
  bool doGetFreeGoldLogic();
  bool doGetFreeDiamondLogic();
  bool doGetSignRewardLogic();

  // --- Passive skills, shop, rewards, hints (RDGameDataShop.cpp) ---
  int getPassiveSkillLv(int type) const;
  int getPassiveSkillLvUpNeedDiamond(int type) const;
  bool levelUpPassiveSkillByCostDiamond(int type);
  void refreshPassiveSkillValue();
  // (level - 1) x value per level.
  int getPassiveSkillValue(int type) const;
  PassiveSkillShowData getPassiveSkillLvUpShowData(int type) const;
  bool canShowLvUpPassiveSkillHint(int type) const;

  // (gold, diamond price) of row i of the gold shop; zeros out of range.
  std::pair<int, int> getGoldShopInfo(int i) const;
  bool doGetGoldInShopLogic(int i);

  // Hero levels bought with diamonds, for the current hero. The cost from level c to t > c is the sum of
  // base + step * (k - 1) over k = c .. t - 1; for t <= c it is the price of the next level alone.
  int getCurHeroLvUpCost(int targetLevel);
  // (cost, diamonds left after paying it).
  std::pair<int, int> getCurHeroCanLvUpDiamondInfo(int targetLevel);
  // How many levels in a row the diamonds pay for.
  int getCurHeroCanLvUpMaxValue();
  // Only upwards: a target at or below the current level spends nothing and answers false.
  bool doCurHeroLvUpByCostDiamond(int targetLevel);

  int getStageStarCount() const { return get<RDGameTrait::stageStarCount>(); }
  void changeStageStarCount(int delta);
  bool isStarRewardCanGetByStarRewardIndex(int i);
  bool isStarRewardGettedByStarRewardIndex(int i) const { return i <= get<RDGameTrait::lastStarRewardIndex>(); }
  bool doGetStarRewardLogicByIndex(int i);
  bool isStarRewardCanGetReward();

  // Advert and social rewards. The reward callback runs once, on the main thread, with the platform's
  // answer; a watched advert counts towards the daily mission before the callback runs.
  using RewardCallback = std::function<void(bool ok)>;
  void showRewardAD(const std::string& placement, RewardCallback callback);
  void showNormalAD(const std::string& placement);
  void showBanner(bool show, int position);
  std::pair<bool, int> doGetFreeADGoldLogic();
  std::pair<bool, int> doGetFreeADDiamonLogic();
  bool doGetFreeADStageEnergyLogic();
  void resetFreeADGetGoldTimer();
  void resetFreeADGetDiamondTimer();
  // Once per account (key 95).
  bool doGetFBLoginReward();

  bool isHaveNewHeroCanUnlock();
  bool isHaveUpgradeCanLvUp();
  bool isHaveHeroBasePropertyCanLvUp();
  bool isHaveSkillCanLvUp();
  bool isHavePassiveSkillCanLvUp() const;
  bool isHeroBasePropertyCanLvUp(int type);
  bool isHeroSkillCanLvUp(int skillNumber);
  bool isPassiveSkillCanLvUp(int type) const { return canShowLvUpPassiveSkillHint(type); }
  bool isDailyMissionCanGetReward();
  bool isAchievementCanGetReward();

  // --- Heroes, stages and the stage flow (RDGameDataStage.cpp) ---
  // The hero lent for a trial while one runs, else the current hero; none out of range.
  RDHeroData* getCurrentHeroData();
  RDStageData* getCurrentStageData();
  RDHeroData* getHeroDataByIndex(int i);
  RDStageData* getStageDataByIndex(int i);
  int getHeroCount() const;
  int getStageCount() const;
  // A choice of an existing hero or stage; queues the account save.
  void setCurrentHeroIndex(int i);
  void setCurrentStageIndex(int i);
  int getCurMaxStageIndex() const { return get<RDGameTrait::curMaxStageIndex>(); }
  void refreshCurMaxStageIndex();
  // Queues the save that covers this hero: the current hero alone, or every hero.
  void saveHero(const RDHeroData& hero);

  // A hero trial: the hero is lent (its fighting values use the stage's trial level) and the trial stage
  // becomes current; ending it brings back the stage that was current before.
  void startHeroTrial(int heroIndex, int stageIndex);
  void endHeroTrial();
  bool isHeroTrialRunning() const { return trialHeroIndex_ > 0; }
  // From initWhenStageStart until the way back to the menus (leaveStage): the goal notices are
  // collected, and a new day waits for the stage to end.
  bool isStageRunning() const { return stageRunning_; }
  void leaveStage();
  int getTrialHeroIndex() const { return trialHeroIndex_; }

  void initWhenStageStart();
  void updateWhenPlayStage();
  void initBeforeStageEnd();
  void initAfterStageEnd();
  void unlockNextStage();
  bool startNewStageWithOutCheckEnergy();
  bool replayStageWithCheckEnergy();
  bool replayStageWithoutCostEnergy();
  // The way back from a stage to the hub: level 0 is loaded, and the hub opens the main menu (the stage
  // selection).
  void returnToGameMainMenuUI();
  void returnToGameStageUI();
  int getReplayCount() const { return replayCount_; }
  // The stage failed: failed attempts + 1, saved at once, and the hero trial offered when due.
  void doStageFailedCountAndPopUpHeroTryUILogic();

  void addLevelScore(int points);
  void addGameCombo();
  void doGameComboLogic();
  int getGameComboDamage() const;
  int getGameComboScore() const;
  void addStageGold(int gold);
  void setControlFieldTimer(bool on, int frames);
  const StageRunValues& getStageRun() const { return run_; }

  // What blows feed into the counters: a fighter other than the hero killed (object kind 2 is a boss),
  // damage dealt to others, damage taken by the hero.
  void countEnemyKilled(int victimObjectKind);
  void countDamageDealt(int damage);
  void countDamageTaken(int damage);
  // A fight was lost (the failure or hero-death screen opened); queues the account save.
  void countFightLost();

  std::string getCurrentStageDifficultUMString();
  std::string getCurrentStageDifficultUMStringShort();

  // --- Daily missions (RDGameDataStage.cpp) ---
  // The daily draw: zeroes the ten counters and picks, per kind, the mission of the most advanced stage
  // the player has opened. Queues the account and the daily missions for saving.
  void refreshCurrentDailyMissionData();
  RDDailyMissionData* getCurrentDailyMission(int type);

  int getUpgradeMarker() const { return upgradeMarker_; }
  void setUpgradeMarker(int marker) { upgradeMarker_ = marker; }

  // --- The flow between the scenes (not stored) ---
  // The stage load's progress: its step counter after each frame, 0 when it starts. The loading form
  // shows it and moves on once it reaches 100.
  int getStageLoadProgress() const { return stageLoadProgress_; }
  void setStageLoadProgress(int progress) { stageLoadProgress_ = progress; }
  // Which menu the hub opens after the way back from a stage, when system variate 11 leaves it open:
  // RT_MainMenu, RT_StageSelect or RT_None.
  enum ReturnTarget : int { RT_None = -1, RT_MainMenu = 0, RT_StageSelect = 1 };
  int getReturnTarget() const { return returnTarget_; }
  void setReturnTarget(int target) { returnTarget_ = target; }
  // The hub tab (1 to 4) the main menu checks when its entrance ends; 0 when none is asked for.
  int getRequestedHubTab() const { return requestedHubTab_; }
  void setRequestedHubTab(int tab) { requestedHubTab_ = tab; }
  // The hero the showcase "heroshow" presents: chosen on the hub's hero list or by the end of a trial.
  int getHeroToShow() const { return heroToShow_; }
  void setHeroToShow(int hero) { heroToShow_ = hero; }

  // --- Pictures by URL (RDGameDataUrlSprite.cpp) ---
  // The live url sprites by key (a decimal tag or a local path), held weakly: a sprite that is gone is
  // no longer found. A key holds one sprite; listing another under it replaces the first.
  void addUrlSprite(const std::string& key, UrlSprite* sprite);
  UrlSprite* getUrlSprite(const std::string& key);
  // Takes the entry out only while it lists this very sprite.
  void removeUrlSprite(const std::string& key, const UrlSprite* sprite);
  // Installs the platform's picture hook (tagged pictures cached by the platform layer).
  void registerUrlCacheCallback(PlatformCallbacks::PictureHook hook);
  // The board row the rank showcase shows, its shown hero set by whoever opened it; none before.
  void setRankShowPlayer(const LeaderBoard::PlayerData& player) { rankShowPlayer_ = player; }
  const std::optional<LeaderBoard::PlayerData>& getRankShowPlayer() const { return rankShowPlayer_; }

 private:
  void loadAccount();
  void saveAccount();
  void loadCurrentDailyMissions();
  void saveCurrentDailyMissions(kx::KVStorage2D& table) const;
  void installPlatformCallbacks();

  // Both free-reward chains from their first rows, with those rows' countdowns.
  void restartFreeRewards();
  int freeRewardCountdown(int row) const;
  bool takeFreeReward(int& row, int& countdown, int moneyType);
  void refreshMenus();
  void refreshMenusIfHome();
  int fps() const;

  std::shared_ptr<RunDataSource> data_;
  std::array<std::unique_ptr<kx::KVStorage2D>, kStorageTypeCount> storages_;
  std::set<SaveType> saveQueue_;

  int energyMax_ = 10;
  int freeGoldRow_ = 0;
  int freeDiamondRow_ = 1;
  std::array<int, kPassiveSkillCount> passiveSkillBonus_{};
  StageRunValues run_;
  int replayCount_ = 0;
  int trialHeroIndex_ = 0;
  bool stageRunning_ = false;
  int trialKeptStageIndex_ = 0;
  int socialLoginGold_ = 0;
  int socialLoginDiamond_ = 0;
  int secondCounter_ = 0;
  int upgradeMarker_ = UM_None;
  int stageLoadProgress_ = 0;
  int returnTarget_ = RT_None;
  int requestedHubTab_ = 0;
  int heroToShow_ = 0;
  std::map<std::string, engine::WeakRef<UrlSprite>> urlSprites_;
  std::optional<LeaderBoard::PlayerData> rankShowPlayer_;
};

}  // namespace moq
