// A stage's progress: unlocked, the per-difficulty results and the failed attempts, kept in the "Level"
// table under the stage's index; and what the stage is, from its game-data row (table 11): its name, the
// three difficulties, the special flag and the hero-trial offer.
#pragma once

#include <array>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "component/storage/KVStorage2D.h"
#include "component/storage/RunDataBaseT.h"
#include "game/runData/RunDataTypes.h"
#include "game/runData/StageDifficultData.h"

namespace moq {

struct RDStageTrait {
  enum Index : int {
    index = 0,
    unlocked = 4,
    // Per-difficulty results by code = difficulty * 100 + field (kResult... below).
    difficultResults = 6,
    failedCount = 10,
    newUnlock = 13,  // unlocked during this run and not yet shown; not stored
  };
  using Members = std::tuple<kx::RunMember<index, int>,                                              //
                             kx::RunMember<unlocked, bool, kx::Persist::Yes>,                        //
                             kx::RunMember<difficultResults, std::map<int, int>, kx::Persist::Yes>,  //
                             kx::RunMember<failedCount, int, kx::Persist::Yes>,                      //
                             kx::RunMember<newUnlock, bool>>;
};

class RDStageData : public kx::RunDataBaseT<RDStageData, RDStageTrait> {
 public:
  // Fields of the per-difficulty results.
  static constexpr int kResultCompletedNow = 0;
  static constexpr int kResultCompleted = 1;
  static constexpr int kResultMissionDone = 2;  // missions 0, 1, 2 under fields 2, 3, 4
  static constexpr int kResultBestScore = 5;
  static constexpr int kResultFirstRewardTaken = 6;
  static constexpr int kDifficultyCount = kStageDiffcultCount;
  static constexpr int kMissionCount = StageDifficultData::kMissionCount;
  static int resultCode(int difficulty, int field) { return difficulty * 100 + field; }

  // Start values (stages 0 and 1 unlocked) and the stage's row from the run data's game data.
  void init(int index);
  void save(kx::KVStorage2D& table, bool commitNow) const;
  void load(const kx::KVStorage2D& table);

  // Unlocks or locks the stage. Unlocking raises the account's highest unlocked stage index; with remember
  // a stage that was locked is also marked as newly unlocked (one already open is not shown again).
  void setUnlock(bool unlocked, bool remember);

  // Missions done over all difficulties: the stars this stage gives.
  int getStarCount() const;

  int getIndex() const { return get<RDStageTrait::index>(); }
  const std::string& getName() const { return name_; }
  bool isUnlock() const { return get<RDStageTrait::unlocked>(); }
  bool isNewUnlock() const { return get<RDStageTrait::newUnlock>(); }
  bool isSpecial() const { return special_; }

  // --- Difficulties ---
  int getCurrentDifficult() const { return currentDifficult_; }
  // Easy, Normal or Hard; other values are ignored.
  void setCurrentDifficult(int difficulty);
  // None for a difficulty outside 0..2 or one the stage's row does not link.
  const StageDifficultData* getDifficultData(int difficulty) const;
  int getResult(int difficulty, int field) const;
  void setResult(int difficulty, int field, int value);

  int getNeedStageEnergy() const;
  int getRecommendATK() const;
  int getEnemyPowerUpPercentByCurrentDifficult() const;
  int getFirstCompleteRewardExp() const;
  int getFirstCompleteRewardGold() const;
  int getFirstCompleteRewardDiamond() const;
  int getCurrentDifficultMaxScore() const { return getResult(currentDifficult_, kResultBestScore); }
  // This run completed the current difficulty for the first time.
  bool isFirstComplete() const { return getResult(currentDifficult_, kResultCompletedNow) != 0; }
  // The difficulty (the current one when negative) was completed at least once.
  bool isFirstCompleted(int difficulty = -1) const;
  // Easy was completed, so the harder difficulties may be chosen.
  bool isHigherDifficultUnlock() const { return isFirstCompleted(SDT_Easy); }
  bool isMissionDone(int difficulty, int mission) const;
  // The missions of the current difficulty (empty without difficulty data).
  std::vector<const StageMissionData*> getMissionVec() const;

  // --- First-completion reward of the current difficulty ---
  bool isCanGetFirstRewardByCurrentDifficult() const;
  void setCanGetFirstRewardByCurrentDifficult(bool can);
  // Pays the diamonds, or the gold when there are none, once; the stage and the account are written at
  // once in one transaction.
  bool doGetFirstRewardByCurrentDifficultLogic();
  // Opens the pop-up that offers the reward, when it can be taken. True when opened.
  bool showGetFirstRewardPopupFormByCurrentDifficult();

  // --- Playing the stage ---
  // Pays the energy (refused when it does not suffice) and sends the fight driver to the map.
  bool translateToStage(bool payEnergy);
  void initWhenStageStart();
  void updateWhenPlayStage();
  // The stage was won: counters, completion, best score and the missions this run met.
  void initBeforeStageEnd();
  // Missions met for the first time become done and give a star each; queues the saves.
  void initAfterStageEnd();
  bool isEnded() const { return ended_; }

  // --- Hero trial ---
  int getTrialThreshold() const { return trialThreshold_; }
  const std::string& getTrialFormName() const { return trialFormName_; }
  int getTrialHeroIndex() const { return trialHeroIndex_; }
  int getTrialHeroLevel() const { return trialHeroLevel_; }

 private:
  StageDifficultData* currentDifficultData();

  std::string name_;
  bool special_ = false;
  std::array<StageDifficultData, kDifficultyCount> difficulties_{};
  int currentDifficult_ = SDT_Easy;
  bool ended_ = false;
  int trialThreshold_ = 0;
  std::string trialFormName_;
  int trialHeroIndex_ = -1;
  int trialHeroLevel_ = 0;
};

}  // namespace moq
