/*
 * Checks which scene the application shows after the state manager is asked for a state. A request
 * leaves the running scene alone until the next app.step(), so the tests look both before and
 * after that step. The manager is a singleton that would carry over from test to test, so SetUp
 * resets it and then brings up the preload scene as a known start. Refused requests return false
 * and leave the running scene in place.
 */
#include "game/scene/GameStateManager.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "game/scene/GameFightScene.h"
#include "game/scene/GameLoadScene.h"
#include "game/scene/GameMainMenuScene.h"
#include "game/scene/GamePreloadScene.h"
#include "game/scene/GameStoryScene.h"
#include "game/scene/GameTestScene.h"
#include "game/scene/GameUIScene.h"

namespace {

using moq::GameStateManager;

// Being a plain function template, each instance can be stored as a function pointer in the case
// table. A null scene gives false.
template <class T>
bool is(engine::Scene* scene) {
  return dynamic_cast<T*>(scene) != nullptr;
}

class GameStateManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    GameStateManager::resetInstance();
    ASSERT_TRUE(manager().setGameState(GameStateManager::Preload, true));
    // The switch is completed here, so every test begins with a running scene to compare against.
    app.step();
  }
  static GameStateManager& manager() { return GameStateManager::getInstance(); }

  engine::Application app;
};

TEST_F(GameStateManagerTest, EachStateShowsItsSceneFromTheNextFrame) {
  struct Case {
    GameStateManager::GameState state;
    bool (*shows)(engine::Scene*);
  };
  // Preload comes last because it is already running after SetUp; at the end of the list it is
  // reached from a different scene, and the change can be seen.
  const Case cases[] = {
      {GameStateManager::MainMenu, &is<moq::GameMainMenuScene>},
      {GameStateManager::Load, &is<moq::GameLoadScene>},
      {GameStateManager::Hub, &is<moq::GameUIScene>},
      {GameStateManager::Fight, &is<moq::GameFightScene>},
      {GameStateManager::Story, &is<moq::GameStoryScene>},
      {GameStateManager::Test, &is<moq::GameTestScene>},
      {GameStateManager::Preload, &is<moq::GamePreloadScene>},
  };
  engine::Scene* previous = app.runningScene();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    EXPECT_TRUE(manager().setGameState(c.state, false));
    EXPECT_EQ(app.runningScene(), previous);
    app.step();
    EXPECT_TRUE(c.shows(app.runningScene()));
    previous = app.runningScene();
  }
}

TEST_F(GameStateManagerTest, AStateOutsideOneToSevenReturnsFalseAndKeepsTheRunningScene) {
  engine::Scene* running = app.runningScene();
  ASSERT_NE(running, nullptr);
  // 0 and 8 lie directly outside the two ends of the range, and the other two lie further out.
  for (int state : {0, 8, -1, 100}) {
    EXPECT_FALSE(manager().setGameState(static_cast<GameStateManager::GameState>(state), false));
    EXPECT_FALSE(manager().setGameState(static_cast<GameStateManager::GameState>(state), true));
  }
  // Nothing may be left waiting either, or the step below would still change the scene.
  EXPECT_EQ(app.pendingScene(), nullptr);
  app.step();
  EXPECT_EQ(app.runningScene(), running);
}

TEST_F(GameStateManagerTest, ATransitionChoosesTheSceneShown) {
  // The transition receives the new scene and returns the one to show. Here it returns a parent
  // holding the new scene, which also keeps the bare pointer in given valid.
  engine::RefPtr<engine::Scene> wrapper = engine::Scene::create();
  engine::Scene* given = nullptr;
  EXPECT_TRUE(manager().setGameState(GameStateManager::Hub, false, [&](engine::RefPtr<engine::Scene> scene) {
    given = scene.get();
    wrapper->addChild(scene);
    return wrapper;
  }));
  app.step();
  EXPECT_EQ(app.runningScene(), wrapper.get());
  EXPECT_TRUE(is<moq::GameUIScene>(given));
  EXPECT_TRUE(given->isRunning());

  // A transition that returns no scene makes the request fail, and the wrapper from the first half
  // goes on running.
  EXPECT_FALSE(
      manager().setGameState(GameStateManager::Hub, false, [](auto) { return engine::RefPtr<engine::Scene>(); }));
  app.step();
  EXPECT_EQ(app.runningScene(), wrapper.get());
}

}  // namespace
