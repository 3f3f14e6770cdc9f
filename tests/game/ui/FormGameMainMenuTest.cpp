// The cover on the demo content: its start, and its start button, which asks for the stage load once
// however often it is tapped.
#include "game/ui/FormGameMainMenu.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "component/ui/UIManager.h"
#include "engine/core/InputRouter.h"
#include "game/object/GameManager.h"
#include "tests/game/scene/FlowFixture.h"

namespace {

using Calls = std::vector<std::string>;

class FormGameMainMenuTest : public flow_test::FlowTest {
 protected:
  void tapStart() {
    const engine::Rect block = kx::UIManager::getInstance().getBlockRect("fengmian", "bt1");
    auto& router = engine::InputRouter::shared();
    router.inject(engine::TouchPhase::Began, 1, {block.midX(), block.midY()});
    router.inject(engine::TouchPhase::Ended, 1, {block.midX(), block.midY()});
  }
};

TEST_F(FormGameMainMenuTest, TheCoverPlaysItsMusicAndStartsOnceHoweverOftenTapped) {
  {
    preloadEverything();
    ASSERT_TRUE(moq::GameStateManager::getInstance().setGameState(moq::GameStateManager::MainMenu, false));
    app->step();
    const Calls started = calls->take();
    EXPECT_NE(std::find(started.begin(), started.end(), "playMusic(musics/readymenu.mp3)"), started.end());
    auto* cover = kx::UIManager::getInstance().getFormByName<moq::FormGameMainMenu>("fengmian");
    ASSERT_NE(cover, nullptr);
    // The button takes touches once its entrance has ended.
    app->step(40);
    calls->take();
    moq::GameManager::getInstance().initNewLevelInfo(5, engine::Vec2(), 0);
    tapStart();
    app->step();
    tapStart();
    app->step(2);
    const Calls made = calls->take();
    EXPECT_EQ(std::count(made.begin(), made.end(), "setGameState(3)"), 1);
    // The demo's first start plays the menu level (its global setting 18 is 0); the rule itself is the
    // cover scene's.
    EXPECT_EQ(moq::GameManager::getInstance().levelID, 0);
  }
}

}  // namespace
