/*
 * Takes a stage from its game-data row through play to its reward, and turns the outcome into
 * stored progress. init must come before load and save, which use the index it sets. Results sit
 * in one map keyed by difficulty and field, and most queries read it for the current difficulty.
 * Play runs through translateToStage, initWhenStageStart and repeated updateWhenPlayStage; a win
 * then calls initBeforeStageEnd before initAfterStageEnd, because the second turns the missions'
 * done-now flags, settled by the first, into stars. Money, the star total and saving go through
 * the shared account record.
 */
#include "game/runData/RDStageData.h"

#include <algorithm>

#include "game/data/GameDataId.h"
#include "game/runData/AchievementManager.h"
#include "game/runData/DailyMissionManager.h"
#include "game/runData/PlatformBridge.h"
#include "game/runData/RDGameData.h"
#include "game/runData/RunDataGameHooks.h"
#include "game/runData/RunDataManager.h"

namespace moq {

namespace {
// Columns of the stage row (table 11).
constexpr int kNameColumn = 0;
constexpr int kFirstDifficultColumn = 4;  // Easy, Normal and Hard links in columns 4, 5 and 6
constexpr int kSpecialColumn = 7;
constexpr int kTrialThresholdColumn = 8;
// A link to a row whose column 0 names the trial form and whose link of type 1 names the trial hero
// (its index) and the trial level (its first value).
constexpr int kTrialColumn = 9;
constexpr int kTrialHeroLinkType = 1;
// The stage-load state of the game-state manager.
constexpr int kLoadState = 3;

// May be null, which the methods below test before they use it.
RDGameData* account() {
  return RunDataManager::getInstance().getGameData();
}
}  // namespace

void RDStageData::init(int index) {
  set<RDStageTrait::index>(index);
  // Set before the data source is looked up, so a stage without game data still has its index and
  // start state.
  set<RDStageTrait::unlocked>(index < 2);
  const RunDataSource* data = RunDataManager::getInstance().getDataSource();
  if (!data) return;
  name_ = data->getString(GDT_Stage, index, kNameColumn);
  special_ = data->getValue(GDT_Stage, index, kSpecialColumn) == 1;
  // Difficulty d is linked from column 4 + d, so Hard (2) comes from column 6.
  for (int d = 0; d < kDifficultyCount; ++d)
    difficulties_[size_t(d)].init(data->getVector(GDT_Stage, index, kFirstDifficultColumn + d), *data);
  trialThreshold_ = data->getValue(GDT_Stage, index, kTrialThresholdColumn);
  const auto [trialType, trialRow] = data->getVector(GDT_Stage, index, kTrialColumn);
  // A negative type or row means there is no trial, and the trial hero index stays -1.
  if (trialType >= 0 && trialRow >= 0) {
    trialFormName_ = data->getString(trialType, trialRow, 0);
    for (const RunDataSource::Link& link : data->getLinks(trialType, trialRow)) {
      // The first link of the hero type decides; later ones are not looked at.
      if (link.type != kTrialHeroLinkType) continue;
      trialHeroIndex_ = link.index;
      trialHeroLevel_ = link.value1;
      break;
    }
  }
}

void RDStageData::save(kx::KVStorage2D& table, bool commitNow) const {
  // The key has 16 bits, so indexes must lie in 0 to 65535 for stages to keep separate rows.
  saveMembers(table, uint16_t(getIndex()), commitNow);
}

void RDStageData::load(const kx::KVStorage2D& table) {
  loadMembers(table, uint16_t(getIndex()));
}

void RDStageData::setUnlock(bool unlocked, bool remember) {
  // Read before the flag is overwritten; afterwards an unlock could no longer be told from a
  // repeat.
  const bool wasLocked = !isUnlock();
  set<RDStageTrait::unlocked>(unlocked);
  if (unlocked && remember && wasLocked) set<RDStageTrait::newUnlock>(true);
  if (!unlocked) return;
  if (RDGameData* game = account()) {
    int& highest = game->get<RDGameTrait::curMaxStageIndex>();
    // The account's value can rise but not fall here: with 5 stored, unlocking stage 3 leaves 5,
    // and locking a stage returns before this point.
    highest = std::max(highest, getIndex());
  }
}

int RDStageData::getStarCount() const {
  int stars = 0;
  for (int difficulty = 0; difficulty < kDifficultyCount; ++difficulty)
    for (int mission = 0; mission < kMissionCount; ++mission) stars += isMissionDone(difficulty, mission);
  // A done mission adds 1 and an open one 0, so three difficulties of three missions give at most
  // 9.
  return stars;
}

// --- Difficulties and results ---

void RDStageData::setCurrentDifficult(int difficulty) {
  if (difficulty >= 0 && difficulty < kDifficultyCount) currentDifficult_ = difficulty;
}

const StageDifficultData* RDStageData::getDifficultData(int difficulty) const {
  if (difficulty < 0 || difficulty >= kDifficultyCount || !difficulties_[size_t(difficulty)].isValid()) return nullptr;
  return &difficulties_[size_t(difficulty)];
}

StageDifficultData* RDStageData::currentDifficultData() {
  // Dropping const is allowed because this method runs on a non-const object, whose own array the
  // pointer leads into.
  return const_cast<StageDifficultData*>(getDifficultData(currentDifficult_));
}

int RDStageData::getResult(int difficulty, int field) const {
  const auto& results = get<RDStageTrait::difficultResults>();
  // Looked up with find, so that asking for a result adds no entry to the stored map; a missing
  // one reads 0. The best score on Normal (1) has code 1 * 100 + 5 = 105.
  auto found = results.find(resultCode(difficulty, field));
  return found == results.end() ? 0 : found->second;
}

void RDStageData::setResult(int difficulty, int field, int value) {
  get<RDStageTrait::difficultResults>()[resultCode(difficulty, field)] = value;
}

bool RDStageData::isMissionDone(int difficulty, int mission) const {
  // The mission must be 0, 1 or 2: a 3 would reach field 5, the best score.
  return getResult(difficulty, kResultMissionDone + mission) != 0;
}

bool RDStageData::isFirstCompleted(int difficulty) const {
  return getResult(difficulty < 0 ? currentDifficult_ : difficulty, kResultCompleted) != 0;
}

namespace {
// Reads one figure of the difficulty, or 0 when the stage has no data for it, so the getters below
// need no null test.
template <class Get>
int ofCurrent(const StageDifficultData* data, Get get) {
  return data ? (data->*get)() : 0;
}
}  // namespace

int RDStageData::getNeedStageEnergy() const {
  return ofCurrent(getDifficultData(currentDifficult_), &StageDifficultData::getEnergyCost);
}
int RDStageData::getRecommendATK() const {
  return ofCurrent(getDifficultData(currentDifficult_), &StageDifficultData::getRecommendATK);
}
int RDStageData::getEnemyPowerUpPercentByCurrentDifficult() const {
  return ofCurrent(getDifficultData(currentDifficult_), &StageDifficultData::getEnemyPowerUpPercent);
}
int RDStageData::getFirstCompleteRewardExp() const {
  return ofCurrent(getDifficultData(currentDifficult_), &StageDifficultData::getFirstRewardExp);
}
int RDStageData::getFirstCompleteRewardGold() const {
  return ofCurrent(getDifficultData(currentDifficult_), &StageDifficultData::getFirstRewardGold);
}
int RDStageData::getFirstCompleteRewardDiamond() const {
  return ofCurrent(getDifficultData(currentDifficult_), &StageDifficultData::getFirstRewardDiamond);
}

std::vector<const StageMissionData*> RDStageData::getMissionVec() const {
  std::vector<const StageMissionData*> missions;
  if (const StageDifficultData* data = getDifficultData(currentDifficult_))
    for (const StageMissionData& mission : data->getMissions()) missions.push_back(&mission);
  return missions;
}

// --- First-completion reward ---

bool RDStageData::isCanGetFirstRewardByCurrentDifficult() const {
  const bool completed =
      getResult(currentDifficult_, kResultCompleted) != 0 || getResult(currentDifficult_, kResultCompletedNow) != 0;
  return completed && getResult(currentDifficult_, kResultFirstRewardTaken) == 0;
}

// Passing true just removes the taken mark; the reward still needs a completed difficulty.
void RDStageData::setCanGetFirstRewardByCurrentDifficult(bool can) {
  setResult(currentDifficult_, kResultFirstRewardTaken, can ? 0 : 1);
}

bool RDStageData::doGetFirstRewardByCurrentDifficultLogic() {
  RDGameData* game = account();
  // A second tap finds the reward taken and pays nothing.
  if (!game || !isCanGetFirstRewardByCurrentDifficult()) return false;
  // Diamonds win over gold: a row with 5 diamonds and 100 gold pays the 5 diamonds. With neither,
  // nothing is paid but the reward still counts as taken.
  if (getFirstCompleteRewardDiamond() >= 1) {
    game->changeMoneyValueByType(MT_Diamond, getFirstCompleteRewardDiamond());
  } else if (getFirstCompleteRewardGold() >= 1) {
    game->changeMoneyValueByType(MT_Gold, getFirstCompleteRewardGold());
  }
  setResult(currentDifficult_, kResultFirstRewardTaken, 1);
  // Passing false holds the commit back, leaving it to the account save that follows.
  if (kx::KVStorage2D* table = game->getSaveMapPtr(StorageType::Level)) save(*table, false);
  // The reward and the taken mark reach the file in one transaction, or neither does.
  game->save(SaveType::Account, true);
  return true;
}

bool RDStageData::showGetFirstRewardPopupFormByCurrentDifficult() {
  if (!isCanGetFirstRewardByCurrentDifficult()) return false;
  // This pays nothing; the payment is made by doGetFirstRewardByCurrentDifficultLogic.
  RunDataGameHooks::get().popUpFirstReward(getIndex(), currentDifficult_);
  return true;
}

// --- Playing the stage ---

bool RDStageData::translateToStage(bool payEnergy) {
  RDGameData* game = account();
  const StageDifficultData* data = currentDifficultData();
  // Tested before the payment, so no energy is spent on a difficulty the stage does not have.
  if (!game || !data) return false;
  if (payEnergy) {
    const int cost = data->getEnergyCost();
    // With a cost of 5, an energy of 4 is refused and an energy of 5 is enough.
    if (game->getMoneyValueByType(MT_Energy) < cost) return false;
    // Through the account, so the energy spent is saved before the stage is played.
    game->changeMoneyValueByType(MT_Energy, -cost);
  }
  RunDataGameHooks& hooks = RunDataGameHooks::get();
  // The map is handed over before the state changes, so loading begins with the new level already
  // set.
  hooks.initNewLevelInfo(data->getMapId(), engine::Vec2(), 0);
  hooks.setGameState(kLoadState);
  return true;
}

void RDStageData::initWhenStageStart() {
  ended_ = false;
  // Clears the flags of all difficulties, not just the current one, so nothing from an earlier run
  // can earn a star.
  for (StageDifficultData& data : difficulties_)
    for (StageMissionData& mission : data.getMissions()) mission.setDoneNow(false);
}

void RDStageData::updateWhenPlayStage() {
  RDGameData* game = account();
  StageDifficultData* data = currentDifficultData();
  // After the win, ended_ stops further refreshes, which would otherwise replace the final verdict
  // of initBeforeStageEnd with a provisional one.
  if (ended_ || !game || !data) return;
  // While the stage runs, "done now" shows whether the missions are still within reach.
  const int fps = RunDataManager::getInstance().getDataSource()->getFps();
  for (StageMissionData& mission : data->getMissions()) mission.refresh(false, game->getStageRun(), fps);
}

void RDStageData::initBeforeStageEnd() {
  RDGameData* game = account();
  if (!game) return;
  ended_ = true;
  PlatformBridge::get().UM_finishLevel(game->getCurrentStageDifficultUMString());
  AchievementManager::getInstance().updateAchievementValue(AT_StagesWon, 1, false);
  DailyMissionManager::getInstance().updateDailyMissionValue(DMT_StagesWon, 1);
  const int d = currentDifficult_;
  // The first win sets both marks. A later win finds the lasting one and clears "completed now",
  // so isFirstComplete turns false. That mark is part of the stored results and holds until the
  // next win on this difficulty.
  if (getResult(d, kResultCompleted) == 0) {
    setResult(d, kResultCompletedNow, 1);
    setResult(d, kResultCompleted, 1);
    // Being inside the first-win branch, this counts a stage once however often Easy is replayed.
    if (d == SDT_Easy) AchievementManager::getInstance().updateAchievementValue(AT_NewStagesClearedEasy, 1, false);
  } else {
    setResult(d, kResultCompletedNow, 0);
  }
  // A weaker replay does not lower the record: a best of 900 and a run of 700 leave 900.
  setResult(d, kResultBestScore, std::max(getResult(d, kResultBestScore), game->getStageRun().score));
  if (StageDifficultData* data = currentDifficultData()) {
    const int fps = RunDataManager::getInstance().getDataSource()->getFps();
    // Passing true asks for the verdict at the stage's end, where updateWhenPlayStage passes false
    // during play.
    for (StageMissionData& mission : data->getMissions()) mission.refresh(true, game->getStageRun(), fps);
  }
  PlatformBridge::get().UM_onEvent("LevelComplete", std::to_string(getIndex()));
}

// Call after initBeforeStageEnd; before it, the done-now flags are merely the provisional ones of
// the running stage.
void RDStageData::initAfterStageEnd() {
  RDGameData* game = account();
  if (!game) return;
  if (StageDifficultData* data = currentDifficultData()) {
    for (int m = 0; m < kMissionCount; ++m) {
      // A mission already done on this difficulty is skipped, so meeting it again brings no second
      // star.
      if (!data->getMissions()[size_t(m)].isDoneNow() || isMissionDone(currentDifficult_, m)) continue;
      setResult(currentDifficult_, kResultMissionDone + m, 1);
      game->changeStageStarCount(1);
    }
  }
  // Requested after the loop, so the new mission marks and the raised star count are in place
  // first.
  game->save(SaveType::CurrentStage);
  game->save(SaveType::CurrentHero);
  game->save(SaveType::Account);
}

}  // namespace moq
