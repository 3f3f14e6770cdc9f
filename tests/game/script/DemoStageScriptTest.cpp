// The demo level played through its stage script, headless on the GLES2 renderer, by an autoplayer that
// touches the screen to read each dialog line: from the opening dialog through the first-run tutorial to
// the results form and, once that has gone, the way back to the stage selection. Screenshots of the opening dialog, the
// tutorial and the camera at the boss go to build/PRESET/screenshots/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "component/camera/CameraManager.h"
#include "component/common/GlobleConfig.h"
#include "component/editorData/SoundManager.h"
#include "component/object/GameObjectManager.h"
#include "component/teach/TeachDataManager.h"
#include "component/teach/TeachManager.h"
#include "engine/audio/AudioOut.h"
#include "engine/audio/NullAudioOut.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/InputRouter.h"
#include "engine/core/TaskQueue.h"
#include "engine/platform/EglHeadlessContext.h"
#include "engine/render/Gles2Renderer.h"
#include "engine/render/TextureStore.h"
#include "game/object/GameManager.h"
#include "game/scene/GameFightScene.h"
#include "game/scene/GameScriptHooks.h"
#include "game/script/ScriptDialogPanel.h"
#include "game/script/ScriptGameHooks.h"
#include "game/script/ScriptManager.h"
#include "tests/game/object/LevelManagers.h"
#include "tests/support/TestFiles.h"

namespace {

using testing_support::builtAssets;

constexpr int kWidth = 854;
constexpr int kHeight = 480;
constexpr int kProgressVariate = 20;
constexpr int kBossActor = 6;

// The game's own hooks (tutorials start through the runner), but the results form is the HUD's: here it
// only notes that the stage asked for it.
class ResultsHooks : public moq::GameScriptHooks {
 public:
  bool popUpForm(const std::string& name, std::function<void()>) override {
    forms.push_back(name);
    return true;
  }
  void returnToGameStageUI() override { ++stageSelects; }
  std::vector<std::string> forms;
  int stageSelects = 0;
};

class DemoStageScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::is_regular_file(builtAssets() / "Scene" / "script.bin")) << builtAssets();
    engine::Assets::shared().setSearchPaths({builtAssets().string()});
    engine::AudioOut::install(std::make_shared<engine::NullAudioOut>());
    resetManagers();
    hooks_ = std::make_shared<ResultsHooks>();
    moq::ScriptGameHooks::install(hooks_);
    ASSERT_TRUE(context_.open(kWidth, kHeight));
    app_ = std::make_unique<engine::Application>();
    app_->setDesignResolution({854, 480}, engine::ResolutionPolicy::ExactFit);
    app_->setFrameSize({float(kWidth), float(kHeight)});
    auto renderer = std::make_unique<engine::Gles2Renderer>();
    ASSERT_TRUE(renderer->init(context_.framebuffer(), kWidth, kHeight));
    renderer_ = renderer.get();
    app_->setRenderer(std::move(renderer));
  }
  void TearDown() override {
    scene_.reset();
    app_.reset();
    moq::ScriptGameHooks::install(nullptr);
    engine::TaskQueue::main().clear();
    resetManagers();
    engine::TextureStore::shared().clear();
    engine::InputRouter::shared().reset();
    engine::Assets::shared().reset();
    engine::AudioOut::install(nullptr);
  }
  static void resetManagers() {
    level_test::resetLevelManagers();
    kx::TeachManager::resetInstance();
    kx::TeachDataManager::resetInstance();
    kx::SoundManager::resetInstance();
    kx::GlobleConfig::resetInstance();
  }

  void screenshot(const std::string& name) {
    engine::Image image;
    ASSERT_TRUE(renderer_->readPixels(0, image.rgba, image.width, image.height));
    image.flipRows();
    image.makeOpaque();
    const std::filesystem::path folder = builtAssets().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(image.writePng((folder / name).string()));
  }

  moq::ScriptDialogPanel* panel() const {
    for (const auto& child : scene_->children()) {
      if (auto* found = dynamic_cast<moq::ScriptDialogPanel*>(child.get())) return found;
    }
    return nullptr;
  }

  std::shared_ptr<ResultsHooks> hooks_;
  engine::EglHeadlessContext context_;
  std::unique_ptr<engine::Application> app_;
  engine::Gles2Renderer* renderer_ = nullptr;
  engine::RefPtr<moq::GameFightScene> scene_;
};

TEST_F(DemoStageScriptTest, TheDemoStagePlaysFromItsOpeningDialogToItsResults) {
  scene_ = moq::GameFightScene::createForLevel("demo");
  ASSERT_TRUE(scene_);
  app_->runWithScene(scene_);
  const moq::ScriptManager& scripts = moq::ScriptManager::getInstance();
  ASSERT_EQ(scripts.getScripts().size(), 3u);
  ASSERT_EQ(scripts.getDialogTexts().size(), 4u);

  kx::GameObjectManager& objects = kx::GameObjectManager::getInstance();
  kx::CameraManager& camera = kx::CameraManager::getInstance();
  moq::GameManager& driver = moq::GameManager::getInstance();
  kx::BaseObject* heroObject = objects.getSrcObjectByActorID(0);
  kx::BaseObject* boss = objects.getSrcObjectByActorID(kBossActor);
  ASSERT_NE(heroObject, nullptr);
  ASSERT_NE(boss, nullptr);

  const kx::TeachManager& tutorials = kx::TeachManager::getInstance();
  std::vector<int> tutorialSteps;
  int tutorialEnd = -1;
  int waveFrame = -1;
  std::vector<std::string> lines;
  bool tookDialog = false;
  bool tookBoss = false;
  float farthestView = 0.0f;
  int frame = 0;
  for (; frame < 3000 && hooks_->forms.empty(); ++frame) {
    app_->step(1);
    farthestView = std::max(farthestView, camera.offsetX);
    if (tutorials.isTeachRunning()) {
      const int step = tutorials.getStepIndex();
      if (tutorialSteps.empty() || tutorialSteps.back() != step) tutorialSteps.push_back(step);
      // The first tap, a second in: the stick's place cut out of the darkened screen, with its bubble.
      if (step == 2 && tutorials.getLayer()->stepFrames == 60) screenshot("demo_tutorial.png");
    } else if (!tutorialSteps.empty() && tutorialEnd < 0) {
      tutorialEnd = frame;
    }
    if (waveFrame < 0 && kx::EditorDataManager::getInstance().getSystemVariateValue(kProgressVariate) == 2) {
      waveFrame = frame;
    }
    if (moq::ScriptDialogPanel* shown = panel(); shown && shown->isVisible() && shown->isTakingTouches()) {
      lines.push_back(shown->shownName() + ": " + shown->shownText());
      if (!tookDialog) screenshot("demo_opening_dialog.png");
      tookDialog = true;
      if (shown->shownName() == "Slime King" && !tookBoss) {
        screenshot("demo_boss_camera.png");
        tookBoss = true;
        EXPECT_GT(camera.offsetX, 1400.0f);
        EXPECT_EQ(camera.focusObject.get(), nullptr);
      }
      engine::InputRouter::shared().queueTouches(engine::TouchPhase::Began, {{1, {427, 240}}});
      engine::InputRouter::shared().queueTouches(engine::TouchPhase::Ended, {{1, {427, 240}}});
    }
    // The wave is in and the boss has spoken: this test is about the script, so it fells the boss itself
    // once the camera is back on the hero (the fight fought out is the replay test's).
    const bool bossMet = kx::EditorDataManager::getInstance().getSystemVariateValue(kProgressVariate) == 2 &&
                         !boss->dead && driver.scriptActions.empty() && !driver.getScriptPause() &&
                         camera.focusObject.get() == heroObject;
    if (bossMet) {
      EXPECT_TRUE(objects.getSrcObjectByActorID(7)->isVisible());
      EXPECT_TRUE(objects.getSrcObjectByActorID(8)->isVisible());
      boss->setDead(true);
    }
  }

  EXPECT_EQ(hooks_->forms, (std::vector<std::string>{"count"})) << "frame " << frame;
  EXPECT_EQ(lines, (std::vector<std::string>{"Kai: The lanterns are lit. The slimes cannot be far.",
                                             "Slime: Blub! An intruder! Everyone, come out!",
                                             "Slime King: Nobody gets past my lanterns. Come and find me!",
                                             "Kai: That was the last of them. On to the next village."}));
  EXPECT_TRUE(tookBoss);
  // After the opening, the tutorial ran to its end: the three taps (which complete by themselves for a
  // player who does not tap) in order, then the mask cleared; the wave waited for it.
  EXPECT_TRUE(std::is_sorted(tutorialSteps.begin(), tutorialSteps.end()));
  for (const int tapStep : {2, 3, 4}) {
    EXPECT_NE(std::find(tutorialSteps.begin(), tutorialSteps.end(), tapStep), tutorialSteps.end()) << tapStep;
  }
  EXPECT_EQ(tutorialSteps.back(), 5);
  EXPECT_GT(tutorialEnd, 0);
  EXPECT_GT(waveFrame, tutorialEnd);
  EXPECT_GT(farthestView, 1400.0f);
  // The hero walked in to the lantern's box, where the wave came in.
  EXPECT_NEAR(heroObject->position.x, 11 * 32 + 16, 8.0f);
  EXPECT_NEAR(heroObject->position.y, 12 * 32 + 16, 8.0f);
  EXPECT_EQ(kx::EditorDataManager::getInstance().getSystemVariateValue(kProgressVariate), 3);
  // The results form holds the scripts and shows over the fight, which stays in sight; once it has gone
  // the screen goes black and the stage selection is asked for, once.
  EXPECT_TRUE(driver.scriptHold);
  for (int i = 0; i < 60; ++i) app_->step(1);
  EXPECT_EQ(driver.fadeLayer.get()->opacity(), 0);
  EXPECT_EQ(hooks_->stageSelects, 0);
  driver.scriptHold = false;  // the results form leaves the scene
  for (int i = 0; i < 120; ++i) app_->step(1);
  EXPECT_EQ(driver.fadeLayer.get()->opacity(), 255);
  EXPECT_EQ(hooks_->stageSelects, 1);
  screenshot("demo_results_fade.png");
}

}  // namespace
