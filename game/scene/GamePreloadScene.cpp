/*
 * Runs the start-up loading as a state machine driven by the frame update. init builds a black
 * backdrop and a pulsing label, update runs one numbered step per frame, and runStep turns that
 * number into calls on SceneFlowCalls. An empty string from a step means go on; other text ends
 * the sequence and goes to the problem notice. The order matters: the run data is built from the
 * game data, and the settings and the language are read from what earlier steps set up.
 */
#include "game/scene/GamePreloadScene.h"

#include "component/common/GlobleConfig.h"
#include "component/editorData/EditorDataManager.h"
#include "component/editorData/LoadLog.h"
#include "engine/core/actions/AppearanceActions.h"
#include "engine/core/actions/Containers.h"
#include "engine/render/FillNode.h"
#include "game/data/GameDataId.h"
#include "game/scene/FlowProblemNotice.h"
#include "game/scene/GameStateManager.h"
#include "game/scene/SceneFlowCalls.h"

namespace moq {

namespace {

constexpr float kFontSize = 30.0f;
constexpr float kLabelInset = 50.0f;
constexpr float kPulseSeconds = 1.0f;
constexpr engine::Color4B kBlack{0, 0, 0, 255};

}  // namespace

bool GamePreloadScene::init() {
  if (!BaseScene::init()) return false;
  const engine::Size design = kx::GlobleConfig::getInstance().designSize;
  addChild(engine::FillNode::create(kBlack, design));
  scheduleUpdate();
  label_ = engine::TrueTypeLabel::create(kLoadingText, kFont, kFontSize, {}, engine::TextHAlign::Right);
  label_->setAnchorPoint({1.0f, 0.5f});
  label_->setPosition(design.width - kLabelInset, kLabelInset);
  addChild(label_);
  // One pulse takes two seconds, one to fade out and one to fade back in. It repeats until a
  // failing step stops it.
  label_->runAction(engine::RepeatForever::create(
      engine::Sequence::of(engine::fadeOut(kPulseSeconds), engine::fadeIn(kPulseSeconds))));
  return true;
}

// The first update runs step 0, so kCoverStep (100) runs on the 101st. The counter grows only
// after a step succeeded, so getStep() still names the failing step once the scene has stopped.
void GamePreloadScene::update(float) {
  if (stopped_) return;
  const std::string problem = runStep(step_);
  if (!problem.empty()) {
    stopped_ = true;
    label_->stopAllActions();
    label_->setVisible(false);
    FlowProblemNotice::show(this, "The game cannot start:", problem);
    return;
  }
  ++step_;
}

std::string GamePreloadScene::runStep(int step) {
  SceneFlowCalls& calls = SceneFlowCalls::get();
  // The steps that read files answer the first file their loaders refused.
  const auto reading = [](const auto& loaders) {
    // The watch has to exist before the loaders run and be asked before it goes out of scope, so
    // it spans exactly the files of this step.
    kx::LoadFailureWatch watch;
    loaders();
    return watch.failure();
  };
  switch (step) {
    case 0:
      calls.registerObjectClasses();
      break;
    case 1:
      return reading([&] {
        calls.initGameDataWithFile("gamedata.bin");
        calls.initSystemVariatesAndQuestVarWithFile("Scene/questvar.bin");
        calls.initAIDataWithFile("AIData.bin");
        calls.initParticleDataWithFile("Scene/flyer.bin");
        calls.initSceneCommonDataWithFile("Scene/scene.config");
        calls.initSoundTableWithFile("Scene/music.bin");
      });
    case 2:
      // Returning here also skips the sound preload.
      if (!calls.initRunDatas()) return "the run data cannot be made from the game data and the save";
      calls.preloadAllEditorSound();
      break;
    case 3:
      return reading([&] {
        calls.initUIDataWithFile("UI/uiform.bin");
        calls.initUIControlDataWithFile("UI/uicontrol.bin");
        calls.initUISystem(this);
      });
    case 4:
      calls.installCameraFollowRule();
      break;
    case 5:
      calls.registerUI();
      break;
    // These settings come from row 0 of the global settings, so the game data of step 1 must be
    // loaded. The statistics show only for the value 1.
    case 20: {
      const kx::EditorDataManager& data = kx::EditorDataManager::getInstance();
      calls.initJoyControlCount(data.getValue(GDT_GlobalSettings, 0, GDI_JoystickCount));
      calls.initButtonControlCount(data.getValue(GDT_GlobalSettings, 0, GDI_ButtonCount));
      calls.setDisplayStats(data.getValue(GDT_GlobalSettings, 0, GDI_Preload) == 1);
      break;
    }
    case 21:
      return reading([&] {
        calls.initNodeActionDataWithFile("gameaction.bin");
        calls.initNodeActionCreater();
      });
    case 22:
      return reading([&] { calls.initTeachData(); });
    case 23:
      // The text file is loaded before a language is chosen from it, and the stored tag comes from
      // the account that step 2 prepared.
      return reading([&] {
        calls.initMultiLanguageWithFile("i18n/i18n.bin");
        calls.changeLanguageByTag(startLanguageTag(calls.getStoredLanguageTag()));
      });
    case 24:
      calls.showBanner(kBannerPosition);
      break;
    case kCoverStep:
      calls.setGameState(GameStateManager::MainMenu);
      break;
    default:
      break;
  }
  return "";
}

// Only the length is checked, not whether the language exists: "" and "E" give "Scn", while any
// tag of two characters or more passes unchanged.
std::string GamePreloadScene::startLanguageTag(const std::string& stored) {
  return stored.size() < 2 ? kDefaultLanguage : stored;
}

}  // namespace moq
