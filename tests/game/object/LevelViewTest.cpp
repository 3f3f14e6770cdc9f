// The demo level as built into the build's assets folder, loaded through the real loaders and drawn
// headless by the GLES2 renderer; one frame is compared with a golden picture.
#include "game/object/LevelView.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include <filesystem>

#include "component/camera/CameraManager.h"
#include "component/editorData/EditorDataManager.h"
#include "component/editorData/SceneCommonDataManager.h"
#include "component/editorData/SceneDataManager.h"
#include "component/map/MapManager.h"
#include "component/object/GameObjectManager.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/InputRouter.h"
#include "engine/render/TextureStore.h"
#include "tests/game/object/LevelManagers.h"
#include "tests/support/GoldenScene.h"
#include "tests/support/TestFiles.h"

namespace {

using testing_support::builtAssets;

class LevelViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::is_regular_file(builtAssets() / "MAP" / "demo.map")) << builtAssets();
    engine::Assets::shared().setSearchPaths({builtAssets().string()});
    level_test::resetLevelManagers();
    ASSERT_TRUE(screen_.open());
    app_ = &screen_.app();
  }
  void TearDown() override {
    view_.reset();
    screen_.close();
    level_test::resetLevelManagers();
    engine::TextureStore::shared().clear();
    engine::Assets::shared().reset();
    engine::InputRouter::shared().reset();
  }

  engine::Image frame() { return screen_.frame(); }

  golden::DemoScreen screen_;
  engine::Application* app_ = nullptr;
  engine::RefPtr<moq::LevelView> view_;
};

TEST_F(LevelViewTest, DemoLevelLoadsThroughTheRealLoadersAndDraws) {
  view_ = moq::LevelView::create("demo");
  ASSERT_TRUE(view_);
  app_->runWithScene(view_);

  const kx::MapManager& map = kx::MapManager::getInstance();
  EXPECT_TRUE(map.loaded);
  EXPECT_EQ(map.getMapWidthByPixel(), 2560);
  EXPECT_EQ(map.getMapHeightByPixel(), 480);
  EXPECT_EQ(map.getPhyDataValueByScenePosition({100, 400}), 1);
  EXPECT_EQ(map.getPhyDataValueByScenePosition({100, 100}), 0);
  const kx::GameObjectManager& objects = kx::GameObjectManager::getInstance();
  // The hero (actor 0), the fighters he meets (slimes, brutes and the Slime King) and four plain objects
  // (the lanterns and the skeletal dancer, actor 9); the wave's two slimes (actors 7 and 8) wait hidden
  // until the stage script brings them in. The lock-screen field around the wave (actor 13) and the portal
  // it opens (actor 14) are hidden too.
  ASSERT_EQ(objects.allObjects.size(), 15u);
  const std::map<int, std::string> special = {{1, "gameObejct"}, {3, "gameObejct"},          {5, "gameObejct"},
                                              {9, "gameObejct"}, {13, "controlFieldObject"}, {14, "transmitObject"}};
  const std::set<int> hidden = {7, 8, 13, 14};
  for (const auto& object : objects.allObjects) {
    const auto kind = special.find(object->actorID);
    EXPECT_EQ(object->getObjectTypeString(), kind == special.end() ? "fightObject" : kind->second) << object->actorID;
    EXPECT_NE(object->getAniPlayer(), nullptr) << object->className;
    EXPECT_EQ(object->isVisible(), hidden.count(object->actorID) == 0) << object->actorID;
  }
  for (const auto& texture : map.textures) EXPECT_TRUE(texture.second) << texture.first;

  // Pan a screen and a half to the right with the D key; the camera follows smoothly and settles.
  engine::InputRouter::shared().queueKey(engine::Key::Right, true);
  for (int i = 0; i < 160; ++i) app_->step(1);
  engine::InputRouter::shared().queueKey(engine::Key::Right, false);
  for (int i = 0; i < 120; ++i) app_->step(1);
  const kx::CameraManager& camera = kx::CameraManager::getInstance();
  EXPECT_FLOAT_EQ(camera.focusPoint.x, 427 + 160 * moq::LevelView::kPanStep);
  EXPECT_FLOAT_EQ(camera.offsetX, 160 * moq::LevelView::kPanStep);
  EXPECT_EQ(camera.offsetY, 0);

  golden::expectMatchesGolden(frame(), "demo_level");
}

TEST_F(LevelViewTest, PanStopsAtTheMapEdgesAndALevelWithoutAMapIsRefused) {
  view_ = moq::LevelView::create("demo");
  ASSERT_TRUE(view_);
  app_->runWithScene(view_);
  view_->pan(-5000, -5000);
  EXPECT_EQ(kx::CameraManager::getInstance().focusPoint, engine::Vec2(0, 0));
  view_->pan(99999, 99999);
  EXPECT_EQ(kx::CameraManager::getInstance().focusPoint, engine::Vec2(2560, 480));
  for (int i = 0; i < 300; ++i) app_->step(1);
  EXPECT_EQ(kx::CameraManager::getInstance().offsetX, 2560 - 854);

  EXPECT_FALSE(moq::LevelView::create("no_such_level"));
}

// There is nothing to go back to from the view: back (Escape) ends the run when it is let go.
TEST_F(LevelViewTest, TheBackKeyQuits) {
  view_ = moq::LevelView::create("demo");
  ASSERT_TRUE(view_);
  app_->runWithScene(view_);
  engine::InputRouter::shared().queueKey(engine::Key::Back, true);
  app_->step(1);
  EXPECT_FALSE(app_->isQuitRequested());
  engine::InputRouter::shared().queueKey(engine::Key::Back, false);
  app_->step(1);
  EXPECT_TRUE(app_->isQuitRequested());
}

}  // namespace
