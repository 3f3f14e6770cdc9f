/*
 * Assembles a fight from what the singleton managers hold, then advances it one step per frame.
 * createForLevel fills those managers before creating the scene, while init takes them as they
 * are: root first, then the overlays beside it, then the level under the root. State is shared
 * through the managers, so the scene hands its nodes to them (the camera's worldNode, the driver's
 * fadeLayer and bars) and update merely calls their logic in a fixed order. The burst backdrop is
 * built on demand, and its removal runs through an action and then a posted task, both of which
 * may find the scene gone.
 */
#include "game/scene/GameFightScene.h"

#include "component/ai/AIDataManager.h"
#include "component/camera/CameraFollowRule.h"
#include "component/camera/CameraManager.h"
#include "component/common/GlobleConfig.h"
#include "component/control/ControlManager.h"
#include "component/editorData/EditorDataManager.h"
#include "component/editorData/SceneCommonDataManager.h"
#include "component/editorData/SoundManager.h"
#include "component/map/MapManager.h"
#include "component/object/GameObjectManager.h"
#include "engine/core/Assets.h"
#include "engine/core/InputRouter.h"
#include "engine/core/TaskQueue.h"
#include "engine/core/actions/AppearanceActions.h"
#include "engine/core/actions/Containers.h"
#include "engine/core/actions/InstantActions.h"
#include "engine/particles/Emitter.h"
#include "engine/render/FillNode.h"
#include "game/data/GameDataId.h"
#include "game/object/FightObject.h"
#include "game/object/FightServices.h"
#include "game/object/GameManager.h"
#include "game/object/LevelView.h"
#include "game/runData/RunDataManager.h"
#include "game/scene/GameKeyListener.h"
#include "game/script/ScriptManager.h"
#include "game/teach/TeachSetup.h"

namespace moq {

namespace {

constexpr const char* kGameDataFile = "gamedata.bin";
constexpr const char* kSceneTableFile = "Scene/scene.config";
constexpr const char* kVariatesFile = "Scene/questvar.bin";
constexpr const char* kAIDataFile = "AIData.bin";
constexpr const char* kBurstEffectFile = "CodeUse/bursteffect.plist";
constexpr const char* kFightMusic = "musics/Daybreak.mp3";
constexpr engine::Color4B kBlack{0, 0, 0, 255};

// The backdrop stays on screen: its map point follows the view's left edge, at half the map's height.
void placeBurstBackdrop(kx::SceneNode* node) {
  // The camera offset is read afresh on each call, so the node keeps up with a scrolling view. For
  // a map 960 pixels high the y is 480.
  const float mapHeight = static_cast<float>(kx::MapManager::getInstance().getMapHeightByPixel());
  node->mapPosition = {kx::CameraManager::getInstance().offsetX, mapHeight / 2.0f};
}

// The level's id in the scene table, or -1 when the table does not list it.
int sceneIDOf(const std::string& name) {
  // Ids are the indexes 0 to count - 1, and the first exact match wins. An empty table gives -1.
  const kx::SceneCommonDataManager& scenes = kx::SceneCommonDataManager::getInstance();
  for (int id = 0; id < scenes.getSceneCount(); ++id) {
    if (scenes.getSceneFileNameBySceneID(id) == name) return id;
  }
  return -1;
}

}  // namespace

GameFightScene::~GameFightScene() {
  // The router is shared and outlives the scene, so the handler has to be taken out here. keys_ is
  // still null when init failed before attaching it.
  if (keys_) engine::InputRouter::shared().remove(keys_.get());
}

engine::RefPtr<GameFightScene> GameFightScene::createForLevel(const std::string& name) {
  // The preload's part: the game data, the variates, the AI data and the scene table once, the control table's counts,
  // the camera's follow rule, the tutorials.
  kx::EditorDataManager& data = kx::EditorDataManager::getInstance();
  const engine::Assets& files = engine::Assets::shared();
  // A count of 0 means "not read yet", so a second fight in the same run skips the file. This one
  // comes first because the control counts below are read from it; it is also the only table here
  // read without asking whether the file exists.
  if (data.getGameDataTypeCount() == 0) data.initGameDataWithFile(kGameDataFile);
  if (data.getSystemVariateCount() == 0 && files.exists(kVariatesFile))
    data.initSystemVariatesAndQuestVarWithFile(kVariatesFile);
  kx::AIDataManager& ai = kx::AIDataManager::getInstance();
  if (ai.getAITypeCount() == 0 && files.exists(kAIDataFile)) ai.initWithFile(kAIDataFile);
  kx::ControlManager& controls = kx::ControlManager::getInstance();
  // Both counts come from row 0 of the global settings, so the game data must be loaded by now.
  controls.initJoyControlCount(data.getValue(GDT_GlobalSettings, 0, GDI_JoystickCount));
  controls.initButtonControlCount(data.getValue(GDT_GlobalSettings, 0, GDI_ButtonCount));
  kx::CameraFollowRule::installForLevel(kx::CameraManager::getInstance());
  kx::SceneCommonDataManager& scenes = kx::SceneCommonDataManager::getInstance();
  if (scenes.getSceneCount() == 0 && files.exists(kSceneTableFile)) scenes.initWithFile(kSceneTableFile);
  TeachSetup::install();
  // The player's progress, so that the hero fights as the current hero's record says; a game without a
  // run-data source (a test's bare fight) keeps what its fixture gave the hero.
  RunDataManager& progress = RunDataManager::getInstance();
  if (!progress.isInited() && progress.getDataSource()) progress.initDatas();
  // The stage load's part: the stage-local variates start again, and the level's stage scripts are those
  // of its id in the scene table.
  data.resetLocalLSystemVariates();
  TeachSetup::onStageLoad();
  // A failed load returns before levelID and the stage scripts are touched, but the stage-local
  // variates have been reset by then.
  if (!LevelView::loadLevel(name)) return nullptr;
  const int level = sceneIDOf(name);
  // A level the table does not list leaves levelID as it was, while the script loader is still
  // called, with -1.
  if (level >= 0) GameManager::getInstance().levelID = level;
  ScriptManager::getInstance().initLevelScriptWithFile(ScriptManager::kScriptFile, level);
  controls.reset();
  return create();
}

bool GameFightScene::init() {
  if (!BaseScene::init()) return false;
  // Sounds are queued from here on, and update works the queue off once per frame. The menu and
  // the stage load switch queueing off again.
  kx::SoundManager::getInstance().setQueueing(true);

  root_ = createRootNode();
  addChild(root_);
  // Built before the level is shown, so the driver already holds the fade layer and the bars when
  // showLevelInRoot calls its initWhenSceneCreate.
  buildOverlays();
  showLevelInRoot(root_.get());

  FightServices::runFightHud(this);
  // The reference is kept because the destructor needs it to unregister the handler.
  keys_ = GameKeyListener::attach(this, true);
  // After the placed objects, which scheduled theirs as they were made: they update first each frame.
  scheduleUpdate();
  kx::SoundManager::getInstance().playMusic(kFightMusic);
  return true;
}

engine::RefPtr<engine::Node> GameFightScene::createRootNode() {
  engine::RefPtr<engine::Node> root = kx::CameraManager::createWorldNode();
  root->setCascadeColorEnabled(true);
  root->setCascadeOpacityEnabled(true);
  return root;
}

// The order matters: the object manager and the camera learn the root before anything is placed,
// the map layer is created before its two roots are fetched, and the hero is asked for only once
// the objects exist.
void GameFightScene::showLevelInRoot(engine::Node* root) {
  kx::GameObjectManager& objects = kx::GameObjectManager::getInstance();
  kx::CameraManager& camera = kx::CameraManager::getInstance();
  kx::MapManager& map = kx::MapManager::getInstance();
  GameManager& driver = GameManager::getInstance();
  objects.setRootNode(root);
  camera.worldNode = root;
  map.createMapLayer();
  root->addChild(map.getBackRoot());
  root->addChild(map.getFrontRoot());

  // The driver starts afresh before the objects are placed, not after, so that what it picks up
  // during placing belongs to the new level.
  driver.initWhenSceneCreate();
  objects.createAndAddAllSceneGameObejctToSceneNode();

  FightObject* hero = driver.getHero();
  // Without a hero this clears the focus, so the camera does not keep an object of an earlier
  // level.
  camera.focusObject = hero;
  camera.active();
  if (hero) camera.lookTo(hero->getObjectCameraPosition(), false);
}

void GameFightScene::doLevelLogic(bool inStage) {
  kx::CameraManager::getInstance().doLogic();
  kx::MapManager::getInstance().doLogic();
  GameManager::getInstance().doLogic(inStage);
  // Run data is optional: without an account the fight still runs and only this step is left out.
  if (RDGameData* account = RunDataManager::getInstance().getGameData()) account->doLogic(inStage);
}

void GameFightScene::buildOverlays() {
  const engine::Size design = kx::GlobleConfig::getInstance().designSize;
  // Starts fully black and clears within a second. Its z-order of 102 lies above the bars' 101, so
  // it covers them as well while it fades.
  engine::RefPtr<engine::FillNode> fade = engine::FillNode::create(kBlack);
  addChild(fade, kFadeLayerZOrder);
  fade->runAction(engine::fadeOut(1.0f));
  // Twice as wide as the screen, parked just above and below it; the scripts slide them in.
  const engine::Size barSize(design.width * 2.0f, design.height);
  engine::RefPtr<engine::FillNode> top = engine::FillNode::create(kBlack, barSize);
  top->setPosition(0.0f, design.height);
  addChild(top, kBarZOrder);
  engine::RefPtr<engine::FillNode> bottom = engine::FillNode::create(kBlack, barSize);
  bottom->setPosition(0.0f, -design.height);
  addChild(bottom, kBarZOrder);

  GameManager& driver = GameManager::getInstance();
  // The local references end with this function and the scene keeps the nodes alive as its
  // children. The driver's pointers are how code outside this scene reaches them.
  driver.fadeLayer = fade.get();
  driver.topBar = top.get();
  driver.bottomBar = bottom.get();
}

// The elapsed time is ignored: one call is one logic step, so durations in this game logic count
// frames. The sound queue comes last, so that sounds requested by the level logic are handled in
// the same frame.
void GameFightScene::update(float) {
  doLevelLogic(true);
  kx::SoundManager::getInstance().doLogic();
}

void GameFightScene::showSceneBurstEffect() {
  // The node is reused for as long as a removal has not released it, so repeated calls do not
  // stack backdrops.
  if (!burst_) {
    burst_ = kx::SceneNode::create();
    burst_->drawCallback = placeBurstBackdrop;
    // Placed once by hand, so that the position is right before the callback has run for the first
    // time.
    placeBurstBackdrop(burst_.get());
    burst_->setForceZOrder(kBurstZOrder);
    // If the effect cannot be created the backdrop stays an empty node, and the map is dimmed all
    // the same.
    if (engine::RefPtr<engine::Emitter> effect = engine::Emitter::create(kBurstEffectFile)) {
      effect->setOpacity(0);
      effect->runAction(engine::fadeIn(0.5f));
      burst_->addChild(effect);
    }
    root_->addChild(burst_, kBurstZOrder);
  }
  // Shown again while it was still fading out: it stays.
  burst_->stopAllActions();
  // The fade just stopped may have left any opacity, say 120, so it is put back to full at once.
  burst_->setOpacity(255);
  if (engine::Node* ground = kx::MapManager::getInstance().getBackRoot()) {
    // Ends a brightening tint that may still be running; otherwise two tints would set the same
    // colour every frame. 128 of 255 is about half brightness.
    ground->stopAllActions();
    ground->runAction(engine::TintTo::create(1.0f, {128, 128, 128}));
  }
  burst_->setVisible(true);
}

void GameFightScene::removeSceneBurstEffect() {
  // With no backdrop there is nothing to undo, so the map's tint is left alone too.
  if (!burst_) return;
  if (engine::Node* ground = kx::MapManager::getInstance().getBackRoot()) {
    ground->stopAllActions();
    ground->runAction(engine::TintTo::create(1.0f, {255, 255, 255}));
  }
  // The action and the posted task can both run after the scene has been destroyed, so they hold a
  // weak reference, not this.
  engine::WeakRef<GameFightScene> self(this);
  burst_->stopAllActions();
  // Calling this again during the fade stops the first sequence and starts a new one, so the
  // callback waits for the latest fade.
  burst_->runAction(engine::Sequence::of(engine::fadeOut(0.5f), engine::CallFunc::create([self] {
                                           // The hero is looked up when the fade ends, not
                                           // captured before it, because it may be gone by then.
                                           if (FightObject* hero = GameManager::getInstance().getHero())
                                             hero->hideBurstAni();
                                           // This callback is run by an action of burst_ itself.
                                           // Removing the node here would destroy it in the middle
                                           // of its own action, so that waits for the next turn.
                                           engine::TaskQueue::main().post([self] {
                                             GameFightScene* scene = self.get();
                                             if (!scene || !scene->burst_) return;
                                             scene->burst_->removeFromParent();
                                             // Drops the scene's own reference after the parent's,
                                             // so the next show builds a new backdrop.
                                             scene->burst_.reset();
                                           });
                                         })));
}

}  // namespace moq
