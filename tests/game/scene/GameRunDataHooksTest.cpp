// The run data's hooks answered by the fight driver: what the account reads of the fight and the hero.
#include "game/scene/GameRunDataHooks.h"

#include <gtest/gtest.h>

#include "game/object/GameManager.h"
#include "tests/game/object/FightDriverFixture.h"

namespace {

using fight_test::FightDriverFixture;

class GameRunDataHooksTest : public FightDriverFixture {
 protected:
  moq::GameRunDataHooks hooks;
};

TEST_F(GameRunDataHooksTest, PauseSlowMotionAndFightOverComeFromTheDriver) {
  EXPECT_FALSE(hooks.isFightPaused());
  driver().pause(moq::GameManager::PauseScriptForm);
  EXPECT_TRUE(hooks.isFightPaused());
  driver().resume(moq::GameManager::PauseScriptForm);
  EXPECT_FALSE(hooks.isFightPaused());

  EXPECT_FLOAT_EQ(hooks.getSlowMotionScale(), 1.0f);
  startDriver();
  driver().setSlowMotion(0, 2, 0.25f);
  EXPECT_FLOAT_EQ(hooks.getSlowMotionScale(), 0.25f);
  frames(3);
  EXPECT_FLOAT_EQ(hooks.getSlowMotionScale(), 1.0f);

  EXPECT_FALSE(hooks.isFightOver());
  driver().setAllSceneObjectDie();
  EXPECT_TRUE(hooks.isFightOver());
}

TEST_F(GameRunDataHooksTest, HeroPropertiesAreReadOnlyWhenTheHeroHasThem) {
  float value = -1.0f;
  EXPECT_FALSE(hooks.getHeroObjectProperty(1, value)) << "no hero yet";
  auto hero = placeFighter(0);
  driver().setHero(hero.get());
  EXPECT_FALSE(hooks.getHeroObjectProperty(1, value)) << "the hero has no such property";
  hero->setObjectProperty(1, 75.0f);
  ASSERT_TRUE(hooks.getHeroObjectProperty(1, value));
  EXPECT_FLOAT_EQ(value, 75.0f);
}

}  // namespace
