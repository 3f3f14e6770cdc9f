// Where the game puts a tutorial's overlay: on the UI's tutorial layer of the scene on screen, above the
// forms and below the top forms; a UI whose layers belong to a scene that is not on screen leaves it to
// the running scene.
#include "game/teach/TeachSetup.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "tests/game/teach/TeachFixture.h"

namespace {

class TeachSetupTest : public teach_test::TeachFixture {};

TEST_F(TeachSetupTest, TheOverlayStandsOnTheUIsTutorialLayerOfTheSceneOnScreen) {
  loadTutorials(R"({"tutorials": [[{"type": "wait", "endFrame": 100}]]})");
  kx::UIManager& ui = kx::UIManager::getInstance();
  ui.initUISystem(running.scene.get());
  ASSERT_TRUE(runner().runTeachByIndex(0));
  EXPECT_EQ(overlay().parent(), ui.getTeachLayer());
  // Above the forms: a wait takes every touch, and nothing below sees it.
  tap({400, 200});
  EXPECT_TRUE(below.empty());
  runner().abortTeach();

  // The UI's layers are those of a scene that is not on screen (it is being built, or has gone).
  engine::RefPtr<engine::Scene> other = engine::Scene::create();
  ui.initUISystem(other.get());
  ASSERT_TRUE(runner().runTeachByIndex(0));
  EXPECT_EQ(overlay().parent(), running.scene.get());
  runner().abortTeach();
  other.reset();
  ASSERT_TRUE(runner().runTeachByIndex(0));
  EXPECT_EQ(overlay().parent(), running.scene.get());
}

}  // namespace
