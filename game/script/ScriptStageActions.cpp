// The actions on the stage: the level change, dialog lines, system variates and stage commands, the
// delay and the tutorial.
#include <string>

#include "component/common/GlobleConfig.h"
#include "component/editorData/AniPlayer.h"
#include "component/editorData/EditorDataManager.h"
#include "component/editorData/MultiLanguageManager.h"
#include "component/editorData/SceneCommonDataManager.h"
#include "component/object/GameObjectManager.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/TaskQueue.h"
#include "game/data/GameDataId.h"
#include "game/object/FightObject.h"
#include "game/object/GameManager.h"
#include "game/script/ScriptActions.h"
#include "game/script/ScriptGameHooks.h"
#include "game/script/ScriptManager.h"

namespace moq::scriptAction {

namespace {

constexpr int kPortraitHeaderValue = 1;
constexpr int kScreenAnimationZOrder = 1000;
constexpr int kHudVariate = 1;
constexpr int kSkillUnlockVariate = 4;
constexpr int kHitAndHudVariate = 8;

void setOrChange(int index, int setFlag, int value) {
  kx::EditorDataManager& data = kx::EditorDataManager::getInstance();
  if (setFlag != 0) {
    data.setSystemVariateValue(index, value);
  } else {
    data.changeSystemVariateValue(index, value);
  }
}

// Game-data number list `record` read as (class, action), played once at the middle of the screen on
// the UI's pop-up layer and taken away when it has played. Nothing is shown for a record that is not a
// pair, a class without an animation, or an action the animation lacks.
void playScreenAnimation(int record) {
  const std::vector<int>& pair = kx::EditorDataManager::getInstance().getVector(GDT_NumberList, record, 0);
  if (pair.size() < 2 || pair[0] < 0 || pair[1] < 0) return;
  engine::RefPtr<kx::AniPlayer> player =
      kx::AniPlayer::create(kx::AnimationID(pair[0], pair[1], 0, true, kx::AniPlayStateLoop, kx::AniPlayTypeForward));
  kx::BaseAniPlayer* clip = player ? player->getInnerPlayer() : nullptr;
  if (!clip || pair[1] >= clip->getActionCount()) return;
  engine::Node* layer = ScriptGameHooks::get().getPopUpLayer();
  if (!layer && engine::Application::instance()) layer = engine::Application::instance()->runningScene();
  if (!layer) return;
  clip->setPlayState(kx::AniPlayStateOnce, true);
  const engine::Size design = kx::GlobleConfig::getInstance().designSize;
  player->setPosition(design.width / 2.0f, design.height / 2.0f);
  engine::WeakRef<kx::AniPlayer> weak(player.get());
  // Not from inside the player's own tick: on the main thread's next turn.
  player->setPlayOverFunction([weak](void*) {
    engine::TaskQueue::main().post([weak] {
      if (kx::AniPlayer* done = weak.get()) done->removeFromParent();
    });
  });
  layer->addChild(player, kScreenAnimationZOrder);
}

void endStage() {
  GameManager& driver = GameManager::getInstance();
  ScriptGameHooks& hooks = ScriptGameHooks::get();
  const int trialHero = hooks.getTrialHeroIndex();
  bool shown = false;
  if (trialHero >= 1) {
    hooks.setHeroToShow(trialHero);
    shown = hooks.popUpForm("heroshow", nullptr);
  } else {
    shown = hooks.popUpForm("count", nullptr);
    driver.scriptHold = true;
  }
  // The result forms lift the hold when they go; without one nothing would.
  if (!shown) driver.scriptHold = false;
}

void popUpScriptForm(int record) {
  GameManager& driver = GameManager::getInstance();
  driver.scriptHold = true;
  driver.pause(GameManager::PauseScriptForm);
  engine::TaskQueue::main().post([record] {
    const auto release = [] {
      GameManager& gm = GameManager::getInstance();
      gm.scriptHold = false;
      gm.resume(GameManager::PauseScriptForm);
    };
    const std::string& name = kx::EditorDataManager::getInstance().getString(GDT_ScriptForm, record, 0);
    // No form to lift the pause: lifted at once, or every object would stand for good.
    if (name.empty() || !ScriptGameHooks::get().popUpForm(name, release)) release();
  });
}

}  // namespace

int32_t ScriptActionTransmit::operator()() {
  GameManager::getInstance().initNewLevelInfo(param(0), tileCentre(param(1), param(2)), param(3));
  ScriptGameHooks::get().startStageLoad();
  return result;
}

int32_t ScriptActionDialog::operator()() {
  DialogInfo line;
  line.pending = true;
  line.firstValue = param(0);
  line.actorID = param(1);
  line.layout = param(2) == 1;
  const kx::SceneCommonDataManager& scenes = kx::SceneCommonDataManager::getInstance();
  const int portraitClass = scenes.getClassIDByAnimationID(scenes.getHeaderValue(kPortraitHeaderValue));
  GameManager& driver = GameManager::getInstance();
  ScriptGameHooks& hooks = ScriptGameHooks::get();
  const kx::BaseObject* speaker = kx::GameObjectManager::getInstance().getSrcObjectByActorID(line.actorID);
  if (speaker && speaker == driver.getHero()) {
    line.portrait = hooks.getCurrentHeroPortrait();
  } else if (portraitClass >= 0) {
    line.portrait = kx::AnimationID(portraitClass, param(3) - 1, 0, true, kx::AniPlayStateLoop, kx::AniPlayTypeForward);
  }
  const std::string text = kx::MultiLanguageManager::getInstance().getString(
      ScriptManager::getInstance().getScriptDialogTextBy(param(4)), kx::MultiLanguageManager::DialogText, true);
  // "Name|text"; a bar at the very start names no one.
  const size_t bar = text.find('|');
  if (bar != std::string::npos && bar >= 1) {
    line.name = text.substr(0, bar);
    line.text = text.substr(bar + 1);
  } else {
    line.name = hooks.getCurrentHeroName();
    line.text = text;
  }
  driver.dialogInfo = line;
  return result;
}

int32_t ScriptActionSetSystemVariate::operator()() {
  kx::EditorDataManager& data = kx::EditorDataManager::getInstance();
  ScriptGameHooks& hooks = ScriptGameHooks::get();
  const int32_t index = param(0);
  const int32_t setFlag = param(1);
  const int32_t value = param(2);
  switch (index) {
    case CommandHudMode:
      data.setSystemVariateValue(kHudVariate, value);
      hooks.callSpecialUIRefreshFunctions("fm1", "or18");
      return 0;
    case CommandScreenAnimation:
      playScreenAnimation(value);
      return 0;
    case CommandEndStage:
      endStage();
      return 1;
    case CommandSkillUnlock:
      setOrChange(kSkillUnlockVariate, setFlag, value);
      hooks.callSpecialUIRefreshFunctions("fm1", "bt1");
      return 0;
    case CommandMainMenu:
      hooks.returnToGameMainMenuUI();
      return 0;
    case CommandStageSelect:
      hooks.returnToGameStageUI();
      return 0;
    case CommandScriptForm:
      popUpScriptForm(value);
      return 1;
    case CommandHitAndHud:
      hooks.callUIRefreshFunctions();
      data.setSystemVariateValue(kHitAndHudVariate, value);
      return 0;
    case CommandFirstStartDone:
      hooks.clearFirstStart();
      return 0;
    case CommandNothing:
      return 0;
    default:
      setOrChange(index, setFlag, value);
      return 0;
  }
}

int32_t ScriptActionDelayTimer::operator()() {
  GameManager::getInstance().scriptDelay = param(0);
  return result;
}

int32_t ScriptActionAutoTeach::operator()() {
  // No tutorial of that index: holding the scripts would wait for an end that never comes.
  return ScriptGameHooks::get().runTeachByIndex(param(0)) ? result : 0;
}

}  // namespace moq::scriptAction
