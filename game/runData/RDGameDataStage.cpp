// The account's side of play: the current hero and stage, hero trials, the stage flow from start to the
// way back to the menus, combo and score, the counters blows feed, and the daily draw of missions.
#include "game/runData/RDGameData.h"

#include <algorithm>

#include "engine/core/TaskQueue.h"
#include "game/runData/AchievementManager.h"
#include "game/runData/DailyMissionManager.h"
#include "game/runData/GoalNotices.h"
#include "game/runData/RunDataGameHooks.h"
#include "game/runData/RunDataManager.h"
#include "game/runData/SaturatedInt.h"

namespace moq {

namespace {
// System values of the combo: the window (hundredths of a second) and the combo sizes per bonus step.
constexpr int kComboWindowValue = 14;
constexpr int kComboDamageStepValue = 15;
constexpr int kComboScoreStepValue = 17;
// Object kind of bosses.
constexpr int kBossObjectKind = 2;
// The stage-load state of the game-state manager.
constexpr int kLoadState = 3;
// Failed attempts after which the trial hero is offered in any case.
constexpr int kTrialOfferFailures = 5;
constexpr const char* kFightForm = "fm1";
constexpr const char* kComboElement = "or14";
constexpr const char* kScoreElement = "tb11";
constexpr const char* kSkipEntranceElement = "or1";
constexpr const char* kDifficultNames[kStageDiffcultCount] = {"Easy", "Normal", "Hard"};

// Turns an index into a pointer to the stored record, or null when it is out of range. Callers
// rely on that null for absent heroes, stages and missions instead of checking bounds themselves.
template <class Records>
auto* recordAt(Records& records, int i) {
  return i >= 0 && i < int(records.size()) ? &records[size_t(i)] : nullptr;
}
}  // namespace

// --- Current hero and stage ---

RDHeroData* RDGameData::getCurrentHeroData() {
  // During a trial the lent hero stands in for the chosen one everywhere the current hero is asked
  // for, while curHeroIndex stays untouched. If the trial index leads to no record, the chosen
  // hero is used.
  if (RDHeroData* lent = isHeroTrialRunning() ? getHeroDataByIndex(trialHeroIndex_) : nullptr) return lent;
  return getHeroDataByIndex(get<RDGameTrait::curHeroIndex>());
}

RDStageData* RDGameData::getCurrentStageData() {
  return getStageDataByIndex(get<RDGameTrait::curStageIndex>());
}

RDHeroData* RDGameData::getHeroDataByIndex(int i) {
  return recordAt(RunDataManager::getInstance().getHeroDatas(), i);
}

RDStageData* RDGameData::getStageDataByIndex(int i) {
  return recordAt(RunDataManager::getInstance().getStageDatas(), i);
}

int RDGameData::getHeroCount() const {
  return int(RunDataManager::getInstance().getHeroDatas().size());
}

int RDGameData::getStageCount() const {
  return int(RunDataManager::getInstance().getStageDatas().size());
}

void RDGameData::setCurrentHeroIndex(int i) {
  // Choosing the hero already in place ends here too, which spares a save.
  if (!getHeroDataByIndex(i) || i == get<RDGameTrait::curHeroIndex>()) return;
  set<RDGameTrait::curHeroIndex>(i);
  save(SaveType::Account);
}

void RDGameData::setCurrentStageIndex(int i) {
  if (!getStageDataByIndex(i) || i == get<RDGameTrait::curStageIndex>()) return;
  set<RDGameTrait::curStageIndex>(i);
  save(SaveType::Account);
}

// Takes the highest index among the unlocked stages, so gaps between them do not matter. With
// nothing unlocked the result is 0.
void RDGameData::refreshCurMaxStageIndex() {
  int highest = 0;
  for (const RDStageData& stage : RunDataManager::getInstance().getStageDatas())
    if (stage.isUnlock()) highest = std::max(highest, stage.getIndex());
  set<RDGameTrait::curMaxStageIndex>(highest);
}

void RDGameData::saveHero(const RDHeroData& hero) {
  // Compares with the chosen hero and not with getCurrentHeroData, so a lent hero other than the
  // chosen one is saved with the whole list.
  save(hero.getIndex() == get<RDGameTrait::curHeroIndex>() ? SaveType::CurrentHero : SaveType::AllHeroes);
}

// --- Hero trials ---

void RDGameData::startHeroTrial(int heroIndex, int stageIndex) {
  // Hero 0 cannot be lent, because endHeroTrial writes a trial index of 0 to mean that no trial is
  // running.
  if (heroIndex <= 0 || !getHeroDataByIndex(heroIndex) || !getStageDataByIndex(stageIndex)) return;
  // The stage to return to is kept at the first start only. With stage 4 chosen, a trial on stage
  // 7 followed directly by one on stage 9 still leads back to 4.
  if (!isHeroTrialRunning()) trialKeptStageIndex_ = get<RDGameTrait::curStageIndex>();
  trialHeroIndex_ = heroIndex;
  set<RDGameTrait::curStageIndex>(stageIndex);
}

void RDGameData::endHeroTrial() {
  if (!isHeroTrialRunning()) return;
  // Looked up before the trial index is cleared, since afterwards nothing tells which hero was
  // lent.
  RDHeroData* lent = getHeroDataByIndex(trialHeroIndex_);
  trialHeroIndex_ = 0;
  set<RDGameTrait::curStageIndex>(trialKeptStageIndex_);
  // The trial levels were only ever in the fighting values; these go back to the hero's own levels.
  if (lent) lent->refresh(false);
}

// --- Stage flow ---

void RDGameData::initWhenStageStart() {
  // Clears score, combo, stage gold and the paid mark of the last run, so it has to come before
  // the values set below.
  run_ = StageRunValues{};
  const int64_t window = int64_t(data_->getSystemValue(kComboWindowValue)) + passiveSkillBonus_[PST_ComboTime];
  // Turns hundredths of a second into frames: a window of 150 with a bonus of 50 at 60 frames per
  // second is 200 * 60 / 100 = 120 frames.
  run_.comboWindow = saturateToInt(window * fps() / 100);
  run_.comboTimer = float(run_.comboWindow);
  run_.comboDamageStep = data_->getSystemValue(kComboDamageStepValue);
  run_.comboScoreStep = data_->getSystemValue(kComboScoreStepValue);
  if (RDHeroData* hero = getCurrentHeroData()) hero->initWhenStageStart();
  if (RDStageData* stage = getCurrentStageData()) stage->initWhenStageStart();
  refreshPassiveSkillValue();
  stageRunning_ = true;
  GoalNotices::getInstance().open();
}

void RDGameData::leaveStage() {
  stageRunning_ = false;
  GoalNotices::getInstance().close();
  // A stage played across midnight brings the new day with the menus.
  checkDateTimeThenRefreshData();
}

// Advances the run by one frame. Slow motion shortens the time added or taken, and a burst halts
// the stage time and the control-field timer while the combo window keeps running down.
void RDGameData::updateWhenPlayStage() {
  RunDataGameHooks& hooks = RunDataGameHooks::get();
  const float scale = hooks.getSlowMotionScale();
  RDHeroData* hero = getCurrentHeroData();
  const bool bursting = hero && hero->isBursting();
  if (!bursting) run_.stageTime += scale;
  const int maxHp = hero ? hero->getFightValues().maxHp : 0;
  // Measured before the hero's own update, so the stage sees the health the frame began with: 45
  // of 60 is 75. The division drops the fraction, and a hero without health or a missing hero
  // counts as 0.
  run_.heroHpPercent = maxHp > 0 ? saturateToInt(int64_t(hero->getFightValues().hp) * 100 / maxHp) : 0;
  if (hero) hero->updateWhenPlayStage();
  if (RDStageData* stage = getCurrentStageData()) stage->updateWhenPlayStage();
  doGameComboLogic();
  if (run_.controlFieldTimer > 0.0f && !bursting && !hooks.isFightOver())
    run_.controlFieldTimer = std::max(0.0f, run_.controlFieldTimer - scale);
}

void RDGameData::initBeforeStageEnd() {
  unlockNextStage();
  if (RDStageData* stage = getCurrentStageData()) stage->initBeforeStageEnd();
}

void RDGameData::initAfterStageEnd() {
  // The stage goes first, so gold it adds to the run in this step is still part of the payment
  // below.
  if (RDStageData* stage = getCurrentStageData()) stage->initAfterStageEnd();
  // The stage's gold is paid once, however often the result screen asks.
  if (!run_.stageGoldPaid) changeMoneyValueByType(MT_Gold, run_.stageGold);
  run_.stageGoldPaid = true;
}

void RDGameData::unlockNextStage() {
  RDStageData* next = getStageDataByIndex(get<RDGameTrait::curStageIndex>() + 1);
  // After the last stage there is no next record, and a stage that is already open is left as it
  // is.
  if (next && !next->isUnlock()) next->setUnlock(true, true);
}

bool RDGameData::startNewStageWithOutCheckEnergy() {
  // Run values are reset before the move to the stage. The result is false without a current stage
  // or when translateToStage refuses.
  initWhenStageStart();
  RDStageData* stage = getCurrentStageData();
  return stage && stage->translateToStage(true);
}

bool RDGameData::replayStageWithCheckEnergy() {
  // Counts replays since the last return to the menus; the trial offer after a defeat depends on
  // this number.
  replayCount_ = addSaturated(replayCount_, 1);
  return startNewStageWithOutCheckEnergy();
}

bool RDGameData::replayStageWithoutCostEnergy() {
  replayCount_ = addSaturated(replayCount_, 1);
  initWhenStageStart();
  RDStageData* stage = getCurrentStageData();
  // Passing false here, where the other replay passes true, is the sole difference between the
  // two.
  return stage && stage->translateToStage(false);
}

namespace {
// The trial ends first, so the player's own stage index and hero are back before the stage is left
// and the menus load. The form names the menu for which the skip-entrance element is registered.
void returnToMenus(RDGameData& account, const char* form) {
  account.endHeroTrial();
  account.leaveStage();
  RunDataGameHooks& hooks = RunDataGameHooks::get();
  hooks.initNewLevelInfo(0, engine::Vec2(), 0);
  hooks.setGameState(kLoadState);
  hooks.registerSkipEnterActionElement(form, kSkipEntranceElement);
}
}  // namespace

void RDGameData::returnToGameMainMenuUI() {
  replayCount_ = 0;
  returnTarget_ = RT_MainMenu;
  returnToMenus(*this, "mainmenu");
}

void RDGameData::returnToGameStageUI() {
  replayCount_ = 0;
  returnTarget_ = RT_StageSelect;
  returnToMenus(*this, "stage");
}

// Counts a defeat for the stage and may offer the hero linked to it for a trial. The count is
// saved before the offer is considered, so it is kept for stages without a trial as well.
void RDGameData::doStageFailedCountAndPopUpHeroTryUILogic() {
  RDStageData* stage = getCurrentStageData();
  if (!stage) return;
  int& failed = stage->get<RDStageTrait::failedCount>();
  failed = addSaturated(failed, 1);
  save(SaveType::CurrentStage, true);
  const int threshold = stage->getTrialThreshold();
  // The total must equal the fixed number exactly, so the sixth defeat does not repeat that offer.
  // The other way in is the visit: a threshold of 3 is met after two replays, on the third attempt
  // in a row.
  if (threshold <= 0 || (failed != kTrialOfferFailures && replayCount_ != threshold - 1)) return;
  const std::string form = stage->getTrialFormName();
  const RDHeroData* lent = getHeroDataByIndex(stage->getTrialHeroIndex());
  // Nothing is offered during a trial or for a hero the player already owns.
  if (form.empty() || isHeroTrialRunning() || !lent || lent->isUnlock()) return;
  // The form name is captured by value because the task can run after this method has returned.
  engine::TaskQueue::main().post([form] { RunDataGameHooks::get().popUpForm(form); });
}

// --- Combo and score ---

void RDGameData::addLevelScore(int points) {
  int64_t scored = points;
  const int bonus = passiveSkillBonus_[PST_StageScore];
  if (bonus > 0 && run_.comboScoreStep > 0) {
    // Multiplied before dividing, so parts of a step count as well. A bonus of 5 at combo 20 with
    // step 10 adds 10 percent and turns 200 points into 220; combo 3 already adds 1 percent.
    const int64_t extra = int64_t(bonus) * run_.combo / run_.comboScoreStep;
    scored = scored * (extra + 100) / 100;
  }
  run_.score = addSaturated(run_.score, scored);
  RunDataGameHooks::get().callSpecialUIRefreshFunctions(kFightForm, kScoreElement);
}

void RDGameData::addGameCombo() {
  run_.combo = addSaturated(run_.combo, 1);
  AchievementManager& achievements = AchievementManager::getInstance();
  achievements.updateAchievementValue(AT_ComboHits, 1, false);
  // The hits achievement receives one more hit, while the best-combo goals receive the whole
  // length of the running combo.
  achievements.updateAchievementValue(AT_BestCombo, run_.combo, false);
  DailyMissionManager::getInstance().updateDailyMissionValue(DMT_BestCombo, run_.combo);
  // Every hit opens the full window again, so the combo lasts as long as no gap between hits
  // exceeds it.
  run_.comboTimer = float(run_.comboWindow);
  RunDataGameHooks::get().callSpecialUIRefreshFunctions(kFightForm, kComboElement);
}

void RDGameData::doGameComboLogic() {
  // An expired window stays expired until the next hit, so the combo is cleared and its display
  // refreshed once and not on each later frame.
  if (run_.comboTimer <= 0.0f) return;
  run_.comboTimer -= RunDataGameHooks::get().getSlowMotionScale();
  if (run_.comboTimer > 0.0f) return;
  run_.combo = 0;
  RunDataGameHooks::get().callSpecialUIRefreshFunctions(kFightForm, kComboElement);
}

namespace {
// 0 below one step (and without steps in the content), else 100 plus the bonus once per whole step.
int comboPercent(int combo, int step, int bonus) {
  if (step <= 0 || combo < step) return 0;
  // Whole steps count here: combo 25 with step 10 and bonus 5 gives 100 + 2 * 5 = 110. Combo 9
  // stays below the first step and gives 0, not 100.
  return saturateToInt(100 + int64_t(combo / step) * bonus);
}
}  // namespace

int RDGameData::getGameComboDamage() const {
  return comboPercent(run_.combo, run_.comboDamageStep, passiveSkillBonus_[PST_ComboDamage]);
}

int RDGameData::getGameComboScore() const {
  return comboPercent(run_.combo, run_.comboScoreStep, passiveSkillBonus_[PST_StageScore]);
}

void RDGameData::addStageGold(int gold) {
  run_.stageGold = addSaturated(run_.stageGold, gold);
}

void RDGameData::setControlFieldTimer(bool on, int frames) {
  // Switching off ends the time at once, and a negative frame count is treated as 0.
  run_.controlFieldTimer = on ? float(std::max(0, frames)) : 0.0f;
}

// --- Counters fed by blows ---

void RDGameData::countEnemyKilled(int victimObjectKind) {
  AchievementManager::getInstance().updateAchievementValue(AT_EnemiesKilled, 1, false);
  DailyMissionManager& daily = DailyMissionManager::getInstance();
  daily.updateDailyMissionValue(DMT_EnemiesKilled, 1);
  // A boss has already been counted as an enemy above, so it feeds both missions.
  if (victimObjectKind == kBossObjectKind) daily.updateDailyMissionValue(DMT_BossesKilled, 1);
}

void RDGameData::countDamageDealt(int damage) {
  AchievementManager::getInstance().updateAchievementValue(AT_DamageDealt, damage, false);
  // Runs for single blows and leaves saving to others; countFightLost, which comes once per
  // defeat, saves the account.
  DailyMissionManager::getInstance().updateDailyMissionValue(DMT_DamageDealt, damage);
}

void RDGameData::countDamageTaken(int damage) {
  AchievementManager::getInstance().updateAchievementValue(AT_DamageTaken, damage, false);
}

void RDGameData::countFightLost() {
  AchievementManager::getInstance().updateAchievementValue(AT_FightsLost, 1, false);
  save(SaveType::Account);
}

// --- Analytics names ---

std::string RDGameData::getCurrentStageDifficultUMStringShort() {
  const RDStageData* stage = getCurrentStageData();
  const int difficulty = stage ? stage->getCurrentDifficult() : SDT_Easy;
  // A missing stage or a difficulty outside the table is reported as Easy, which also keeps the
  // array access within its bounds.
  return kDifficultNames[difficulty >= 0 && difficulty < kStageDiffcultCount ? difficulty : SDT_Easy];
}

std::string RDGameData::getCurrentStageDifficultUMString() {
  return "Stage_" + std::to_string(get<RDGameTrait::curStageIndex>()) + "_" + getCurrentStageDifficultUMStringShort();
}

// --- Daily draw ---

void RDGameData::refreshCurrentDailyMissionData() {
  get<RDGameTrait::dailyMissionValues>().fill(0);
  auto& current = get<RDGameTrait::currentDailyMissions>();
  current.clear();
  auto& missions = RunDataManager::getInstance().getDailyMissionDatas();
  for (RDDailyMissionData& mission : missions) {
    const int type = mission.getType();
    if (type < 0 || type >= kDailyMissionTypeCount) continue;
    const int need = mission.getNeedStageIndex();
    const RDStageData* stage = need > 0 ? getStageDataByIndex(need) : nullptr;
    // A need of 0 or less means no condition. Otherwise the stage must exist and be open: with
    // needs 0, 5 and 10 and stage 10 still locked, the mission needing 5 is drawn.
    if (need > 0 && !(stage && stage->isUnlock())) continue;
    auto chosen = current.find(type);
    // On equal needs the earlier mission stays. The stored index is used as a position in the
    // list, so a mission's getIndex must match its place there.
    if (chosen != current.end() && need <= missions[size_t(chosen->second)].getNeedStageIndex()) continue;
    current[type] = mission.getIndex();
    mission.set<RDGoalTrait::rewardTaken>(false);
  }
  // Both the draw and the cleared flags go out together: with only the account saved, a restart on the
  // same day would load the new date with yesterday's taken flags.
  save(SaveType::Account);
  save(SaveType::DailyMissions);
}

// Null means that no mission of this type was drawn today or that the stored index lies outside
// the mission list, so callers must test the result.
RDDailyMissionData* RDGameData::getCurrentDailyMission(int type) {
  const auto& current = get<RDGameTrait::currentDailyMissions>();
  auto found = current.find(type);
  return found == current.end() ? nullptr
                                : recordAt(RunDataManager::getInstance().getDailyMissionDatas(), found->second);
}

}  // namespace moq
