// The run data's hooks answered by the fight driver (what the account reads of the fight and the hero)
// and by the UI manager (refreshes, pop-ups, the main form's controls).
#include "game/scene/GameRunDataHooks.h"

#include <gtest/gtest.h>

#include "game/object/GameManager.h"
#include "tests/component/ui/UIFixture.h"
#include "tests/game/object/FightDriverFixture.h"

namespace {

using fight_test::FightDriverFixture;

// The hooks object is given nothing by the tests; what it answers follows the state of the
// fixture's driver.
class GameRunDataHooksTest : public FightDriverFixture {
 protected:
  moq::GameRunDataHooks hooks;
};

TEST_F(GameRunDataHooksTest, PauseSlowMotionAndFightOverComeFromTheDriver) {
  EXPECT_FALSE(hooks.isFightPaused());
  driver().pause(moq::GameManager::PauseScriptForm);
  EXPECT_TRUE(hooks.isFightPaused());
  // The resume names the same reason as the pause, and that pair alone brings the fight back to
  // running.
  driver().resume(moq::GameManager::PauseScriptForm);
  EXPECT_FALSE(hooks.isFightPaused());

  EXPECT_FLOAT_EQ(hooks.getSlowMotionScale(), 1.0f);
  startDriver();
  // The new scale can be read at once, with no frame in between, and is back at 1 after three
  // frames.
  driver().setSlowMotion(0, 2, 0.25f);
  EXPECT_FLOAT_EQ(hooks.getSlowMotionScale(), 0.25f);
  frames(3);
  EXPECT_FLOAT_EQ(hooks.getSlowMotionScale(), 1.0f);

  EXPECT_FALSE(hooks.isFightOver());
  driver().setAllSceneObjectDie();
  EXPECT_TRUE(hooks.isFightOver());
}

TEST_F(GameRunDataHooksTest, HeroPropertiesAreReadOnlyWhenTheHeroHasThem) {
  // The returned bool is the answer: it is false both without a hero and for a hero lacking the
  // property, so value is compared only after a true.
  float value = -1.0f;
  EXPECT_FALSE(hooks.getHeroObjectProperty(1, value)) << "no hero yet";
  auto hero = placeFighter(0);
  driver().setHero(hero.get());
  EXPECT_FALSE(hooks.getHeroObjectProperty(1, value)) << "the hero has no such property";
  hero->setObjectProperty(1, 75.0f);
  ASSERT_TRUE(hooks.getHeroObjectProperty(1, value));
  EXPECT_FLOAT_EQ(value, 75.0f);
}

class GameRunDataUIHooksTest : public ui_test::UITest {
 protected:
  moq::GameRunDataHooks hooks;
};

TEST_F(GameRunDataUIHooksTest, TheUIManagerRefreshesOpensPopUpsAndKnowsTheMainFormsControls) {
  // The element tb1 is in both pop-up forms but not in mainmenu, which lets the checks below tell
  // the main form from the other loaded ones.
  ui_test::Layout()
      .form("mainmenu")
      .block({"home", "", {0, 0, 100, 100}})
      .form("poptips")
      .block({"tb1", "", {0, 0, 100, 100}})
      .form("heroshow")
      .block({"tb1", "", {0, 0, 100, 100}})
      .load(dir);
  EXPECT_FALSE(hooks.isCurrentFormHasElement("home")) << "no main form yet";
  ui().runWithFormByName("mainmenu");
  EXPECT_TRUE(hooks.isCurrentFormHasElement("home"));
  // Being in a loaded layout isn't enough; the element must belong to the form that is running.
  EXPECT_FALSE(hooks.isCurrentFormHasElement("tb1"));

  int refreshes = 0, specials = 0;
  kx::UIBase* home = ui().getCurrentForm()->getChildByName<kx::UIBase>("home");
  ui().registerUIRefreshFunction(home, [&refreshes] { ++refreshes; });
  ui().registerSpecialUIRefreshFunction("fm1", "tb3", [&specials] { ++specials; });
  hooks.callUIRefreshFunctions();
  // Two requests before a frame lead to a single refresh, which runs in the next step. The special
  // refresh doesn't wait: its counter is already 1 before step() is called.
  hooks.callUIRefreshFunctions();
  hooks.callSpecialUIRefreshFunctions("fm1", "tb3");
  EXPECT_EQ(specials, 1);
  step();
  EXPECT_EQ(refreshes, 1);

  // The tips open a form of their own, poptips. The form opened after it lies on top, and poptips
  // stays open below.
  hooks.popUpTips(3, "", moq::RunDataGameHooks::TipsConfirm::GoldShop);
  hooks.popUpForm("heroshow");
  EXPECT_TRUE(ui().isPopUpFormExit("poptips"));
  EXPECT_EQ(ui().getTopPopUpForm()->getFormName(), "heroshow");

  hooks.registerSkipEnterActionElement("mainmenu", "home");
  EXPECT_TRUE(ui().isElementSkipEnterAction("mainmenu", "home"));
}

}  // namespace
