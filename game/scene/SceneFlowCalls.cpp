/*
 * Gives the scenes one object through which they reach the managers, the account and the platform.
 * Scenes fetch it with get(), and install() swaps the whole set for another implementation. Most
 * calls pass straight to a singleton; those that need the account check that it exists. The
 * object's own state is the scene given to initUISystem and a caption label, both used by
 * runWithFormByName when the UI manager has no form commands.
 */
#include "game/scene/SceneFlowCalls.h"

#include "component/ai/AIDataManager.h"
#include "component/camera/CameraFollowRule.h"
#include "component/camera/CameraManager.h"
#include "component/common/GlobleConfig.h"
#include "component/control/ControlManager.h"
#include "component/editorData/EditorDataManager.h"
#include "component/editorData/MultiLanguageManager.h"
#include "component/editorData/NodeActionDataManager.h"
#include "component/editorData/ParticleDataManager.h"
#include "component/editorData/SceneCommonDataManager.h"
#include "component/editorData/SceneDataManager.h"
#include "component/editorData/SoundManager.h"
#include "component/map/MapManager.h"
#include "component/object/GameObjectManager.h"
#include "component/ui/UIManager.h"
#include "engine/core/Application.h"
#include "engine/render/TextureStore.h"
#include "game/object/GameManager.h"
#include "game/object/GameObject.h"
#include "game/runData/PlatformBridge.h"
#include "game/runData/RunDataManager.h"
#include "game/scene/GamePreloadScene.h"
#include "game/scene/GameStateManager.h"
#include "game/scene/RuntimeConfigManager.h"
#include "game/script/ScriptManager.h"
#include "game/teach/TeachSetup.h"
#include "game/ui/NodeActionCreater.h"

namespace moq {

namespace {

// Made on first use, so it does not depend on the order in which static objects are built. It
// returns the pointer itself by reference, so install can replace what it holds.
std::shared_ptr<SceneFlowCalls>& installed() {
  static std::shared_ptr<SceneFlowCalls> calls = std::make_shared<SceneFlowCalls>();
  return calls;
}

// Serves as both the font size and the caption's distance from the top of the screen.
constexpr float kCaptionSize = 24.0f;
constexpr engine::Color4B kCaptionColor{200, 200, 200, 255};
// Where the form layer goes.
constexpr int kCaptionZOrder = 100;

// May be null, so the calls below that use it check first: setters then do nothing and getters
// give a neutral value.
RDGameData* account() {
  return RunDataManager::getInstance().getGameData();
}

}  // namespace

// The reference lasts only until the next install, which can destroy the object behind it. Fetch
// it again for each piece of work, as GamePreloadScene::runStep does, instead of storing it.
SceneFlowCalls& SceneFlowCalls::get() {
  return *installed();
}

// Null puts back a fresh default set, so get() always has an object to return. The UI scene and
// caption of the former set are not carried over: initUISystem has to run again before a caption
// can be shown.
void SceneFlowCalls::install(std::shared_ptr<SceneFlowCalls> calls) {
  installed() = calls ? std::move(calls) : std::make_shared<SceneFlowCalls>();
}

void SceneFlowCalls::registerObjectClasses() {
  GameObject::registerObjectClasses(kx::GameObjectManager::getInstance());
}

void SceneFlowCalls::initGameDataWithFile(const std::string& path) {
  kx::EditorDataManager::getInstance().initGameDataWithFile(path);
}

void SceneFlowCalls::initSystemVariatesAndQuestVarWithFile(const std::string& path) {
  kx::EditorDataManager::getInstance().initSystemVariatesAndQuestVarWithFile(path);
}

void SceneFlowCalls::initAIDataWithFile(const std::string& path) {
  kx::AIDataManager::getInstance().initWithFile(path);
}

void SceneFlowCalls::initParticleDataWithFile(const std::string& path) {
  kx::ParticleDataManager::getInstance().initWithFile(path);
}

void SceneFlowCalls::initSceneCommonDataWithFile(const std::string& path) {
  kx::SceneCommonDataManager::getInstance().initWithFile(path);
}

void SceneFlowCalls::initSoundTableWithFile(const std::string& path) {
  kx::SoundManager::getInstance().initWithFile(path);
}

// Needs the game data loaded first. A false answer stops the preload at step 2.
bool SceneFlowCalls::initRunDatas() {
  return RunDataManager::getInstance().initDatas();
}

void SceneFlowCalls::preloadAllEditorSound() {
  kx::SoundManager::getInstance().preloadAllEditorSound();
}

void SceneFlowCalls::initUIDataWithFile(const std::string& path) {
  kx::UIManager::getInstance().initUIDataWithFile(path);
}

void SceneFlowCalls::initUIControlDataWithFile(const std::string& path) {
  kx::UIManager::getInstance().initUIControlDataWithFile(path);
}

void SceneFlowCalls::installCameraFollowRule() {
  kx::CameraFollowRule::installForLevel(kx::CameraManager::getInstance());
}

// The form classes by form name come with the form stack.
void SceneFlowCalls::registerUI() {
  RuntimeConfigManager::registerUI();
}

void SceneFlowCalls::initJoyControlCount(int count) {
  kx::ControlManager::getInstance().initJoyControlCount(count);
}

void SceneFlowCalls::initButtonControlCount(int count) {
  kx::ControlManager::getInstance().initButtonControlCount(count);
}

// Does nothing while no application is running.
void SceneFlowCalls::setDisplayStats(bool shown) {
  if (engine::Application* app = engine::Application::instance()) app->setDisplayStats(shown);
}

void SceneFlowCalls::initNodeActionDataWithFile(const std::string& path) {
  kx::NodeActionDataManager::getInstance().initWithFile(path);
}

void SceneFlowCalls::initNodeActionCreater() {
  NodeActionCreater::init();
}

// The preload makes this call at step 22, right after the node actions are loaded, because the
// tutorial steps run them.
void SceneFlowCalls::initTeachData() {
  TeachSetup::install();
}

void SceneFlowCalls::initMultiLanguageWithFile(const std::string& path) {
  kx::MultiLanguageManager::getInstance().initWithFile(path);
}

void SceneFlowCalls::changeLanguageByTag(const std::string& tag) {
  kx::MultiLanguageManager::getInstance().changeLanguageByTag(tag);
}

// Without an account the tag is empty, which GamePreloadScene::startLanguageTag turns into "Scn".
std::string SceneFlowCalls::getStoredLanguageTag() {
  const RDGameData* game = account();
  return game ? game->get<RDGameTrait::languageTag>() : std::string();
}

void SceneFlowCalls::setSoundQueueing(bool queueing) {
  kx::SoundManager::getInstance().setQueueing(queueing);
}

void SceneFlowCalls::removeUnusedTextures() {
  engine::TextureStore::shared().removeUnused();
}

void SceneFlowCalls::setStageLoadProgress(int progress) {
  if (RDGameData* game = account()) game->setStageLoadProgress(progress);
}

void SceneFlowCalls::clearScriptActions() {
  GameManager::getInstance().scriptActions.clear();
}

void SceneFlowCalls::setSystemVariateValue(int index, int value) {
  kx::EditorDataManager::getInstance().setSystemVariateValue(index, value);
}

void SceneFlowCalls::resetLocalLSystemVariates() {
  kx::EditorDataManager::getInstance().resetLocalLSystemVariates();
}

void SceneFlowCalls::clearGameObjects() {
  kx::GameObjectManager::getInstance().clear();
}

void SceneFlowCalls::clearMap() {
  kx::MapManager::getInstance().clear();
}

int SceneFlowCalls::getLevelID() {
  return GameManager::getInstance().levelID;
}

std::string SceneFlowCalls::getSceneFileName(int level) {
  return kx::SceneCommonDataManager::getInstance().getSceneFileNameBySceneID(level);
}

std::string SceneFlowCalls::initSceneWithSceneID(int level) {
  return kx::SceneDataManager::getInstance().initWithSceneID(level);
}

// The answer comes from asking the script manager afterwards whether the script is damaged, so the
// question has to follow the load.
bool SceneFlowCalls::initLevelScriptWithFile(const std::string& path, int level) {
  ScriptManager& scripts = ScriptManager::getInstance();
  scripts.initLevelScriptWithFile(path, level);
  return !scripts.isDamaged();
}

void SceneFlowCalls::initMapWithFile(const std::string& path) {
  kx::MapManager::getInstance().initWithFile(path);
}

void SceneFlowCalls::resetControls() {
  kx::ControlManager::getInstance().reset();
}

// The number is cast without a range check, so the caller must pass a valid SaveType value.
void SceneFlowCalls::saveRunData(int saveType, bool now) {
  if (RDGameData* game = account()) game->save(static_cast<SaveType>(saveType), now);
}

void SceneFlowCalls::clearAllPreCreateUI() {
  kx::UIManager::getInstance().clearAllPreCreateUI();
}

// The caption belongs to the previous scene. Forgetting it makes the next runWithFormByName create
// a label on the new scene instead of changing the text of one on the old.
void SceneFlowCalls::initUISystem(engine::Node* scene) {
  kx::UIManager::getInstance().initUISystem(scene);
  uiScene_ = scene;
  caption_.reset();
}

// With form commands present they show the form and nothing else happens here. Without them a
// caption names the form instead: "stage" gives the text form "stage". If no scene has been given,
// or it is gone, the call does nothing.
void SceneFlowCalls::runWithFormByName(const std::string& name) {
  if (kx::UIFormCommands* forms = kx::UIManager::getInstance().getFormCommands()) {
    forms->runWithFormByName(name);
    return;
  }
  engine::Node* scene = uiScene_.get();
  if (!scene) return;
  const std::string text = "form \"" + name + "\"";
  // A second form on the same scene reuses the label, so captions do not pile up over each other.
  if (engine::TrueTypeLabel* caption = caption_.get()) {
    caption->setString(text);
    return;
  }
  const engine::Size design = kx::GlobleConfig::getInstance().designSize;
  engine::RefPtr<engine::TrueTypeLabel> caption =
      engine::TrueTypeLabel::create(text, GamePreloadScene::kFont, kCaptionSize);
  caption->setTextColor(kCaptionColor);
  caption->setAnchorPoint({0.5f, 1.0f});
  // The anchor is the middle of the top edge, so on a 1000 by 600 design the text is centred at x
  // = 500 with its top at y = 576.
  caption->setPosition(design.width / 2.0f, design.height - kCaptionSize);
  scene->addChild(caption, kCaptionZOrder);
  caption_ = caption.get();
}

void SceneFlowCalls::showBanner(int position) {
  PlatformBridge::get().showBanner(position);
}

void SceneFlowCalls::closeBanner() {
  PlatformBridge::get().closeBanner();
}

void SceneFlowCalls::onQuit() {
  PlatformBridge::get().onQuit();
}

void SceneFlowCalls::playMusic(const std::string& path) {
  kx::SoundManager::getInstance().playMusic(path);
}

// GameState has a fixed int32_t base, so casting any int is well defined. The manager then looks
// the value up among its factories; 0 or 8 finds none, and the false it returns is dropped here.
void SceneFlowCalls::setGameState(int state) {
  // A number that names no state changes nothing.
  GameStateManager::getInstance().setGameState(static_cast<GameStateManager::GameState>(state), false);
}

void SceneFlowCalls::initWhenStageStart() {
  if (RDGameData* game = account()) game->initWhenStageStart();
}

int SceneFlowCalls::getSystemVariateValue(int index) {
  return kx::EditorDataManager::getInstance().getSystemVariateValue(index);
}

// Without an account the answer is the same as when no way back was asked for.
int SceneFlowCalls::getReturnTarget() {
  const RDGameData* game = account();
  return game ? game->getReturnTarget() : RDGameData::RT_None;
}

void SceneFlowCalls::setReturnTarget(int target) {
  if (RDGameData* game = account()) game->setReturnTarget(target);
}

void SceneFlowCalls::setRequestedHubTab(int tab) {
  if (RDGameData* game = account()) game->setRequestedHubTab(tab);
}

}  // namespace moq
