/*
 * Carries out the fight forms' requests by passing them on to the run data, the hero, the sound
 * manager and the platform bridge. Forms reach it through get(), which returns whichever object
 * install() put in place. The account, hero and stage are looked up again on each call instead of
 * being kept, and a missing one turns a question into 0, false or an empty value and an order into
 * nothing.
 */
#include "game/ui/FightFormHooks.h"

#include <algorithm>
#include <cmath>

#include "component/editorData/SoundManager.h"
#include "component/object/ObjectProperty.h"
#include "component/ui/UIManager.h"
#include "engine/core/Application.h"
#include "game/object/FightObject.h"
#include "game/object/FighterHooks.h"
#include "game/object/GameManager.h"
#include "game/runData/PlatformBridge.h"
#include "game/runData/RDHeroData.h"
#include "game/runData/RDStageData.h"
#include "game/runData/RunDataGameHooks.h"
#include "game/runData/RunDataManager.h"
#include "game/scene/GameFightScene.h"
#include "game/skill/SkillBase.h"

namespace moq {

namespace {

// Returns a reference to the pointer itself, so install() can replace what get() hands out. As a
// function's static it is created on first use, whatever the start-up order of other globals.
std::shared_ptr<FightFormHooks>& installed() {
  static std::shared_ptr<FightFormHooks> hooks = std::make_shared<FightFormHooks>();
  return hooks;
}

RDGameData* account() {
  return RunDataManager::getInstance().getGameData();
}

// Null both without an account and when the account has no current hero, so callers need only one
// test.
RDHeroData* currentHero() {
  RDGameData* data = account();
  return data ? data->getCurrentHeroData() : nullptr;
}

RDStageData* currentStage() {
  RDGameData* data = account();
  return data ? data->getCurrentStageData() : nullptr;
}

// Rounds instead of cutting off, so a volume set as 29 percent reads back as 29 even if the float
// product comes out just below it. The clamp keeps a volume outside 0 to 1 within the percent
// range.
int percentOfUnit(float volume) {
  return std::clamp(int(std::lround(volume * 100.0f)), 0, 100);
}

}  // namespace

FightFormHooks& FightFormHooks::get() {
  return *installed();
}

// The hooks replaced here lose this share and may be destroyed, so a reference taken from get()
// earlier must not be used afterwards.
void FightFormHooks::install(std::shared_ptr<FightFormHooks> hooks) {
  installed() = hooks ? std::move(hooks) : std::make_shared<FightFormHooks>();
}

int FightFormHooks::getStageScore() {
  RDGameData* data = account();
  return data ? data->getStageRun().score : 0;
}

int FightFormHooks::getStageGold() {
  RDGameData* data = account();
  return data ? data->getStageRun().stageGold : 0;
}

bool FightFormHooks::isTimeLimitOn() {
  RDGameData* data = account();
  return data && data->getStageRun().controlFieldOn;
}

int FightFormHooks::getTimeLeft() {
  RDGameData* data = account();
  // Rounded up, so a timer with 0.2 left still counts as 1 and the display reaches 0 only when the
  // timer does.
  return data ? int(std::ceil(data->getStageRun().controlFieldTimer)) : 0;
}

// Comes from the fighters' hooks, not the account, so replacing those hooks changes this answer
// too.
int FightFormHooks::getPendingReturnCount() {
  return FighterHooks::get().heroTrialCounter();
}

int FightFormHooks::getComboCount() {
  RDGameData* data = account();
  return data ? data->getStageRun().combo : 0;
}

int FightFormHooks::getComboDamage() {
  RDGameData* data = account();
  return data ? data->getGameComboDamage() : 0;
}

std::shared_ptr<SkillBase> FightFormHooks::heroSkill(int number) {
  return FighterHooks::get().heroSkill(number);
}

// Does nothing without a hero. The burst property and the aura are set on the hero first; the
// backdrop depends on the running scene and may be left out without undoing them.
void FightFormHooks::startHeroBurst() {
  FightObject* hero = GameManager::getInstance().getHero();
  if (!hero) return;
  hero->setObjectProperty(kx::Bursting, 1.0f);
  hero->setHeroBurstAniShow(true);
  engine::Application* app = engine::Application::instance();
  // The cast gives null for a missing application, no running scene or a scene of another class,
  // and the backdrop is then skipped.
  if (auto* scene = dynamic_cast<GameFightScene*>(app ? app->runningScene() : nullptr)) scene->showSceneBurstEffect();
}

bool FightFormHooks::isStageEnergyEnough() {
  RDGameData* data = account();
  return data && data->isStageEnergyEnough();
}

// Like the other orders to the account, it is dropped silently when there is no account; the
// caller gets no sign of it.
void FightFormHooks::replayStageWithCheckEnergy() {
  if (RDGameData* data = account()) data->replayStageWithCheckEnergy();
}

void FightFormHooks::replayStageWithoutCostEnergy() {
  if (RDGameData* data = account()) data->replayStageWithoutCostEnergy();
}

void FightFormHooks::returnToGameStageUI() {
  if (RDGameData* data = account()) data->returnToGameStageUI();
}

void FightFormHooks::returnToGameMainMenuUI() {
  if (RDGameData* data = account()) data->returnToGameMainMenuUI();
}

void FightFormHooks::countStageFailed() {
  if (RDGameData* data = account()) data->doStageFailedCountAndPopUpHeroTryUILogic();
}

void FightFormHooks::countFightLost() {
  if (RDGameData* data = account()) data->countFightLost();
}

void FightFormHooks::addMoney(int type, int amount) {
  if (RDGameData* data = account()) data->changeMoneyValueByType(type, amount);
}

std::string FightFormHooks::getStageDifficultString() {
  RDGameData* data = account();
  return data ? data->getCurrentStageDifficultUMString() : std::string();
}

void FightFormHooks::initBeforeStageEnd() {
  if (RDGameData* data = account()) data->initBeforeStageEnd();
}

void FightFormHooks::initAfterStageEnd() {
  if (RDGameData* data = account()) data->initAfterStageEnd();
}

// False means either that no level was gained or that there is no current hero to receive the
// experience.
bool FightFormHooks::addHeroExp(float amount) {
  RDHeroData* hero = currentHero();
  return hero && hero->addExp(amount);
}

float FightFormHooks::getHeroExpPercent() {
  RDHeroData* hero = currentHero();
  return hero ? hero->getExpPercent() : 0.0f;
}

int FightFormHooks::getHeroLevel() {
  RDHeroData* hero = currentHero();
  return hero ? hero->getLevel() : 0;
}

std::string FightFormHooks::getHeroAnimationName() {
  RDHeroData* hero = currentHero();
  return hero ? hero->getAnimationName() : std::string();
}

// Needs a stage, an account and its data source, because the texts are looked up in that source;
// if one is missing the list is empty.
std::vector<FightFormHooks::MissionShow> FightFormHooks::getStageMissions() {
  std::vector<MissionShow> shown;
  RDStageData* stage = currentStage();
  RDGameData* data = account();
  if (!stage || !data || !data->getDataSource()) return shown;
  for (const StageMissionData* mission : stage->getMissionVec()) {
    // Null entries are skipped, so the list can be shorter than the stage's own and an index into
    // it need not match the mission's index there.
    if (mission) shown.push_back({mission->getDescription(*data->getDataSource()), mission->isDoneNow()});
  }
  return shown;
}

bool FightFormHooks::showFirstCompleteReward() {
  RDStageData* stage = currentStage();
  // The order matters: the last call opens the pop-up, so it may run only after the stage has
  // proved to be a first completion.
  return stage && stage->isFirstComplete() && stage->showGetFirstRewardPopupFormByCurrentDifficult();
}

void FightFormHooks::popUpTips(int index) {
  RunDataGameHooks::get().popUpTips(index, "", RunDataGameHooks::TipsConfirm::None);
}

void FightFormHooks::callUIRefreshFunctions() {
  kx::UIManager::getInstance().callUIRefreshFunctions();
}

// Takes the callback by value and moves it on to the account, so it is not used here after that.
void FightFormHooks::showRewardAD(const std::string& placement, RewardCallback callback) {
  if (RDGameData* data = account()) {
    data->showRewardAD(placement, std::move(callback));
  } else if (callback) {
    // With no account to show the advertisement, the caller is told at once that no reward was
    // earned, so a form waiting for the answer isn't left hanging.
    callback(false);
  }
}

void FightFormHooks::showNormalAD(const std::string& placement) {
  if (RDGameData* data = account()) data->showNormalAD(placement);
}

void FightFormHooks::showBanner(bool show, int position) {
  if (RDGameData* data = account()) data->showBanner(show, position);
}

// This call and the two event reports below go straight to the platform bridge, so they work
// without an account as well.
void FightFormHooks::pauseGame() {
  PlatformBridge::get().pauseGame();
}

void FightFormHooks::failLevel(const std::string& level) {
  PlatformBridge::get().UM_failLevel(level);
}

void FightFormHooks::onEvent(const std::string& event) {
  PlatformBridge::get().UM_onEvent(event);
}

int FightFormHooks::getMusicVolume() {
  return percentOfUnit(kx::SoundManager::getInstance().getMusicVolume());
}

int FightFormHooks::getSoundVolume() {
  return percentOfUnit(kx::SoundManager::getInstance().getSoundVolume());
}

// Percent outside the range is pulled in before the division: 130 becomes 100 and sets 1.0, -5
// sets 0.
void FightFormHooks::setMusicVolume(int percent) {
  kx::SoundManager::getInstance().setMusicVolume(float(std::clamp(percent, 0, 100)) / 100.0f);
}

void FightFormHooks::setSoundVolume(int percent) {
  kx::SoundManager::getInstance().setSoundVolume(float(std::clamp(percent, 0, 100)) / 100.0f);
}

}  // namespace moq
