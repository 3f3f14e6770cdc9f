// The fight scene on the demo level as built into the build's assets folder, run headless on the
// recording renderer: its start, its frame with the keyboard driving joystick 0 and the buttons, and the
// developer keys.
#include "game/scene/GameFightScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "component/ai/AIDataManager.h"
#include "component/camera/CameraManager.h"
#include "component/common/GlobleConfig.h"
#include "component/control/ControlManager.h"
#include "component/editorData/AniPlayer.h"
#include "component/editorData/BaseAniPlayer.h"
#include "component/editorData/EditorDataManager.h"
#include "component/editorData/SceneCommonDataManager.h"
#include "component/editorData/SceneDataManager.h"
#include "component/editorData/SoundManager.h"
#include "component/map/MapManager.h"
#include "component/object/GameObjectManager.h"
#include "component/object/ObjectProperty.h"
#include "component/ui/UIManager.h"
#include "engine/audio/AudioOut.h"
#include "engine/audio/NullAudioOut.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/InputRouter.h"
#include "engine/core/TaskQueue.h"
#include "engine/render/TextureStore.h"
#include "game/ai/FightObjectAIHooks.h"
#include "game/object/FightObject.h"
#include "game/object/GameManager.h"
#include "game/object/ObjectAIMachine.h"
#include "game/runData/PlatformBridge.h"
#include "game/scene/GameFighterHooks.h"
#include "game/scene/GameKeyListener.h"
#include "game/scene/RuntimeConfigManager.h"
#include "tests/game/object/LevelManagers.h"
#include "tests/support/TestFiles.h"

namespace {

using testing_support::builtAssets;

using kx::ControlManager;
using State = kx::ControlManager::ControlState;

void resetManagers() {
  level_test::resetLevelManagers();
  kx::UIManager::resetInstance();
  kx::SoundManager::resetInstance();
  kx::GlobleConfig::resetInstance();
}

// Runs a function in every frame after the scene's update, where the fighters' AI of the next frame
// reads the control table: it sees what the logic of that frame sees.
class Probe : public engine::Node {
 public:
  explicit Probe(std::function<void()> look) : look_(std::move(look)) {}
  void update(float) override { look_(); }

 private:
  std::function<void()> look_;
};

// Writes down the quit requests; every other call is skipped.
class QuitLog : public moq::SkippingPlatformBridge {
 public:
  void onQuit() override { ++quits; }

  int quits = 0;
};

class GameFightSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::is_regular_file(builtAssets() / "gamedata.bin")) << builtAssets();
    engine::Assets::shared().setSearchPaths({builtAssets().string()});
    engine::AudioOut::install(std::make_shared<engine::NullAudioOut>());
    resetManagers();
    app_ = std::make_unique<engine::Application>();
    app_->setDesignResolution({854, 480}, engine::ResolutionPolicy::ExactFit);
    savedDebugKeys_ = moq::GameKeyListener::debugKeys;
  }
  void TearDown() override {
    moq::GameKeyListener::debugKeys = savedDebugKeys_;
    moq::PlatformBridge::install(nullptr);
    probe_.reset();
    scene_.reset();
    app_.reset();
    engine::TaskQueue::main().clear();
    resetManagers();
    engine::TextureStore::shared().clear();
    engine::InputRouter::shared().reset();
    engine::Assets::shared().reset();
    engine::AudioOut::install(nullptr);
  }

  void startFight(std::function<void()> look = [] {}) {
    scene_ = moq::GameFightScene::createForLevel("demo");
    ASSERT_TRUE(scene_);
    app_->runWithScene(scene_);
    probe_ = engine::makeRef<Probe>(std::move(look));
    scene_->addChild(probe_);
    probe_->scheduleUpdate();
  }
  void frames(int n) { app_->step(n); }
  static void key(engine::Key key, bool down) { engine::InputRouter::shared().queueKey(key, down); }

  std::unique_ptr<engine::Application> app_;
  engine::RefPtr<moq::GameFightScene> scene_;
  engine::RefPtr<Probe> probe_;
  bool savedDebugKeys_ = false;
};

TEST_F(GameFightSceneTest, TheDemoFightStartsWithItsHeroDepthBandAndControlsAndFadesIn) {
  startFight();
  moq::GameManager& driver = moq::GameManager::getInstance();
  moq::FightObject* hero = driver.getHero();
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->actorID, 0);
  EXPECT_EQ(kx::CameraManager::getInstance().focusObject.get(), hero);
  EXPECT_TRUE(kx::CameraManager::getInstance().isActive);
  // The demo map walks on tile rows 10 to 14 of 32 pixels.
  EXPECT_EQ(driver.minDepth, 11 * 32);
  EXPECT_EQ(driver.maxDepth, 14 * 32);
  const ControlManager& controls = ControlManager::getInstance();
  EXPECT_EQ(controls.getJoyCount(), 1);
  EXPECT_EQ(controls.getButtonCount(), 8);

  // The map's two layers and the placed objects hang under the world root, the black layers over it.
  engine::Node* world = scene_->getRootNode();
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(hero->parent(), world);
  EXPECT_EQ(kx::MapManager::getInstance().getBackRoot()->parent(), world);
  engine::Node* fade = driver.fadeLayer.get();
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->parent(), scene_.get());
  EXPECT_EQ(fade->localZOrder(), moq::GameFightScene::kFadeLayerZOrder);
  ASSERT_NE(driver.topBar.get(), nullptr);
  EXPECT_EQ(driver.topBar.get()->position().y, 480);
  EXPECT_EQ(driver.bottomBar.get()->position().y, -480);

  frames(61);
  EXPECT_EQ(fade->opacity(), 0);
  // Nothing pauses the demo fight: its objects play their animations.
  kx::BaseAniPlayer* clip = hero->getAniPlayer()->getInnerPlayer();
  const int sequence = clip->getSequenceID();
  frames(20);
  EXPECT_NE(clip->getSequenceID(), sequence);
}

// What one frame's logic read of the control table.
struct Seen {
  bool held, pressed, released, idle;
  int heldAngle, heldStrength, releasedAngle, releasedStrength;
  bool buttonHeld, buttonPressed, buttonReleased, buttonIdle;
};

TEST_F(GameFightSceneTest, SixHundredFramesWithTheKeyboardDrivingJoystickZeroAndAButton) {
  std::vector<Seen> seen;
  startFight([&seen] {
    const ControlManager& c = ControlManager::getInstance();
    seen.push_back({c.testJoyState(0, State::Held), c.testJoyState(0, State::Pressed),
                    c.testJoyState(0, State::Released), c.testJoyState(0, State::Idle),
                    c.getJoyState(0, State::Held).angle, c.getJoyState(0, State::Held).strength,
                    c.getJoyState(0, State::Released).angle, c.getJoyState(0, State::Released).strength,
                    c.testButtonState(0, State::Held), c.testButtonState(0, State::Pressed),
                    c.testButtonState(0, State::Released), c.testButtonState(0, State::Idle)});
  });
  // Keys queued before a frame are dispatched at its start, before the updates. Index = frame.
  const std::map<int, std::pair<engine::Key, bool>> script = {
      {100, {engine::Key::D, true}},  {160, {engine::Key::D, false}}, {300, {engine::Key::A, true}},
      {301, {engine::Key::A, false}}, {400, {engine::Key::J, true}},  {410, {engine::Key::J, false}},
  };
  for (int frame = 0; frame < 600; ++frame) {
    if (auto it = script.find(frame); it != script.end()) key(it->second.first, it->second.second);
    frames(1);
  }
  ASSERT_EQ(seen.size(), 600u);

  // D held from frame 100 to 159: Held at once with angle 90 and strength 50, Pressed in frame 101 only.
  for (int f = 0; f < 600; ++f) {
    EXPECT_TRUE(seen[f].idle) << "a joystick is always idle, frame " << f;
    EXPECT_EQ(seen[f].held, (f >= 100 && f < 160) || f == 300) << f;
    EXPECT_EQ(seen[f].pressed, f == 101 || f == 301) << f;
    EXPECT_EQ(seen[f].released, f == 161 || f == 302) << f;
  }
  EXPECT_EQ(seen[130].heldAngle, 90);
  EXPECT_EQ(seen[130].heldStrength, 50);
  // The release reports the key's angle and strength 50 while Held has been cleared to 0 and 0.
  EXPECT_EQ(seen[161].releasedAngle, 90);
  EXPECT_EQ(seen[161].releasedStrength, 50);
  EXPECT_EQ(seen[161].heldAngle, 0);
  EXPECT_EQ(seen[161].heldStrength, 0);
  EXPECT_EQ(seen[302].releasedAngle, 270);

  // J held from frame 400 to 409: button 0 is not idle from the press until a frame after the release.
  for (int f = 380; f < 430; ++f) {
    EXPECT_EQ(seen[f].buttonHeld, f >= 400 && f < 410) << f;
    EXPECT_EQ(seen[f].buttonPressed, f == 401) << f;
    EXPECT_EQ(seen[f].buttonReleased, f == 411) << f;
    EXPECT_EQ(seen[f].buttonIdle, f < 400 || f > 411) << f;
  }
  EXPECT_EQ(app_->frameCount(), 600u);
  EXPECT_NE(moq::GameManager::getInstance().getHero(), nullptr);
}

TEST_F(GameFightSceneTest, DeveloperKeysActOnlyWhileSwitchedOnAndTheBackKeyPauses) {
  auto quits = std::make_shared<QuitLog>();
  moq::PlatformBridge::install(quits);
  startFight();
  frames(1);
  moq::GameManager& driver = moq::GameManager::getInstance();
  kx::CameraManager& camera = kx::CameraManager::getInstance();
  engine::Node* world = scene_->getRootNode();

  const struct {
    engine::Key key;
    std::function<bool()> acted;
  } cases[] = {
      {engine::Key::Num3, [&] { return camera.isShaking; }},
      {engine::Key::Num4,
       [&] { return camera.scaleState == kx::CameraManager::ScaleIn && camera.targetScale == 2.0f; }},
      {engine::Key::Num5,
       [&] { return camera.scaleState == kx::CameraManager::ScaleIn && camera.targetScale == 0.5f; }},
      {engine::Key::Num6, [&] { return world->scaleX() == 1.5f; }},
      {engine::Key::Num8, [&] { return driver.slowMotionFrames > 0 && driver.slowMotionScale == 0.2f; }},
      {engine::Key::Num9, [&] { return driver.slowMotionFrames > 0 && driver.slowMotionScale == 0.0f; }},
  };
  for (bool on : {false, true}) {
    moq::GameKeyListener::debugKeys = on;
    for (const auto& c : cases) {
      camera.isShaking = false;
      camera.scaleState = kx::CameraManager::ScaleIdle;
      camera.targetScale = 1.0f;
      world->setScale(1.0f);
      driver.slowMotionFrames = -1;
      driver.slowMotionScale = 1.0f;
      key(c.key, true);
      key(c.key, false);
      frames(1);
      EXPECT_EQ(c.acted(), on) << "key " << static_cast<int>(c.key) << (on ? " switched on" : " switched off");
    }
  }
  // 7 puts the world back to its own scale.
  world->setScale(1.5f);
  key(engine::Key::Num7, true);
  frames(1);
  EXPECT_EQ(world->scaleX(), 1.0f);
  // Z throws actor 5, which in the demo is a plain object: nothing to throw, nothing breaks.
  key(engine::Key::Z, true);
  frames(1);

  // In the fight the back key opens the pause form on its release, once, and never quits.
  kx::UIManager& ui = kx::UIManager::getInstance();
  ui.initUIDataWithFile("UI/uiform.bin");
  ui.initUIControlDataWithFile("UI/uicontrol.bin");
  moq::RuntimeConfigManager::registerUI();
  key(engine::Key::Back, true);
  frames(1);
  EXPECT_FALSE(ui.isPopUpFormExit("pause"));
  key(engine::Key::Back, false);
  frames(1);
  EXPECT_TRUE(ui.isPopUpFormExit("pause"));
  EXPECT_TRUE(driver.isPaused());
  key(engine::Key::Back, true);
  key(engine::Key::Back, false);
  frames(1);
  EXPECT_EQ(ui.getPopUpFormCount(), 1u);
  EXPECT_EQ(quits->quits, 0);
}

}  // namespace

namespace {

// The demo stage's progress variate and its value once the wave is in (Scene/script.bin).
constexpr int kDemoProgressVariate = 20;
constexpr int kDemoWaveIn = 2;

// The fighters' hooks and the AI data the game itself runs with, for one test.
struct GameAI {
  GameAI() {
    moq::FighterHooks::install(std::make_shared<moq::GameFighterHooks>());
    moq::AIFighterHooks::install(std::make_shared<moq::FightObjectAIHooks>());
    kx::AIDataManager::getInstance().initWithFile((builtAssets() / "AIData.bin").string());
  }
  ~GameAI() {
    moq::FighterHooks::install(nullptr);
    moq::AIFighterHooks::install(nullptr);
    kx::AIDataManager::resetInstance();
  }
};

}  // namespace

// The hero is driven by its AI data, which reads the control table the keys write: it walks right on
// D, left on A, and attacks on J. The stage's opening would hold every fighter's AI while its dialog is
// up, so its progress variate is set past the opening and the wave: the fight runs from the first frame.
TEST_F(GameFightSceneTest, TheHeroWalksAndAttacksThroughItsAIDataOnTheKeys) {
  GameAI ai;
  std::vector<std::string> groups;  // the hero's AI group in every frame
  startFight([&groups] {
    const moq::FightObject* hero = moq::GameManager::getInstance().getHero();
    groups.push_back(hero && hero->aiMachine ? hero->aiMachine->getCurGroupName() : std::string());
  });
  kx::EditorDataManager::getInstance().setSystemVariateValue(kDemoProgressVariate, kDemoWaveIn);
  frames(10);
  moq::FightObject* hero = moq::GameManager::getInstance().getHero();
  ASSERT_NE(hero, nullptr);
  // The demo has no account run data, so no hero record names the hero's AI type: give it type 0, the
  // hero's in the demo's AI data, and the health a record would, and build its machine as the fighter does.
  hero->setObjectProperty(kx::MaxHp, 100.0f);
  hero->setObjectProperty(kx::Hp, 100.0f);
  hero->aiID = 0;
  hero->initAI();
  ASSERT_TRUE(hero->aiMachine && hero->aiMachine->isInited()) << "the hero runs the machine of its AI type";
  frames(1);
  EXPECT_EQ(groups.back(), "stand");

  const float start = hero->position.x;
  key(engine::Key::D, true);
  frames(30);
  key(engine::Key::D, false);
  frames(5);
  EXPECT_GT(hero->position.x, start + 30.0f) << "walked right";
  EXPECT_EQ(hero->dir, kx::BaseObject::Right);
  const float right = hero->position.x;
  key(engine::Key::A, true);
  frames(30);
  key(engine::Key::A, false);
  frames(5);
  EXPECT_LT(hero->position.x, right - 30.0f) << "walked left";
  EXPECT_EQ(hero->dir, kx::BaseObject::Left);
  EXPECT_NE(std::find(groups.begin(), groups.end(), "walk"), groups.end());

  groups.clear();
  key(engine::Key::J, true);
  frames(3);
  key(engine::Key::J, false);
  frames(60);
  EXPECT_NE(std::find(groups.begin(), groups.end(), "attack"), groups.end()) << "J attacks";
  EXPECT_EQ(groups.back(), "stand") << "and the hero stands again once the attack is over";
}
