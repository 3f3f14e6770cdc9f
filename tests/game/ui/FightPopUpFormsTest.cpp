// The fight's pop-ups: pause and resume (the banner, the platform's pause, one hold per pop-up so that
// closing one never resumes the fight behind another), replay with and without the energy, the greyed
// main-menu button; the lost-fight screens (what they count, their buttons by the hub lock and the
// energy, one choice only, one result screen per fight); the results of a won stage opened by the stage
// script's end command (the stage settled, the experience filling, the reveal in order, the close that
// lets the script go on); and the reward offer giving the chosen reward.
#include <gtest/gtest.h>

#include "component/ui/UIManager.h"
#include "game/scene/GameFighterHooks.h"
#include "game/scene/GameScriptHooks.h"
#include "game/script/ScriptActions.h"
#include "game/ui/FormGameFailedUI.h"
#include "game/ui/FormGameHeroDieUI.h"
#include "game/ui/FormGamePauseUI.h"
#include "game/ui/FormGameStageWinUI.h"
#include "game/ui/PopUpShowRandomRewardInFight.h"
#include "game/ui/UICheckBox.h"
#include "game/ui/UILabelBase.h"
#include "game/ui/UIProgressBar.h"
#include "game/ui/UISlider.h"
#include "tests/game/ui/FightFormFixture.h"

namespace {

using moq::GameManager;

class FightPopUpFormsTest : public fight_form_test::FightFormTest {
 protected:
  // Pop-ups open over a current form, so the HUD runs before each test. The variates are left to
  // the tests, which load them before opening a pop-up, some with the hub locked.
  FightPopUpFormsTest() {
    loadForms();
    ui().runWithFormByName("fm1");
  }
  bool paused() { return GameManager::getInstance().isPaused(); }
  // True while the form is open, whatever the method's name suggests.
  bool open(const char* form) { return ui().isPopUpFormExit(form); }
};

// Each pop-up takes and releases a hold of its own, and the fight runs again only when no hold is
// left. The test lets go of two other holds while the pause is open, then of the pause's own.
TEST_F(FightPopUpFormsTest, PauseHoldsTheFightUntilTheLastPausingPopUpHasGone) {
  loadVariates();
  addHero();
  kx::UIBase* pause = moq::FormGamePauseUI::openOverFight();
  ASSERT_NE(pause, nullptr);
  EXPECT_TRUE(paused());
  // The tag reads -1 while the fight is held and is back at 0 once the last hold has gone.
  EXPECT_EQ(GameManager::getInstance().pauseTag, -1);
  EXPECT_TRUE(hooks->has("banner 4"));
  EXPECT_TRUE(hooks->has("pauseGame"));
  EXPECT_EQ(moq::FormGamePauseUI::openOverFight(), nullptr) << "not twice";

  // The level end lets go of its own hold: the pause still holds.
  GameManager::getInstance().pause(GameManager::PauseLevelEnd);
  GameManager::getInstance().resume(GameManager::PauseLevelEnd);
  EXPECT_TRUE(paused());

  // The reward offer pauses the fight as well, so closing it is the case that could wrongly resume
  // the fight behind the pause.
  kx::UIBase* offer = ui().popUpFormByName("adsbuff", true);
  ASSERT_NE(offer, nullptr);
  ui().removePopUpForm(offer);
  step();
  EXPECT_TRUE(paused()) << "the offer went, the pause is still open";
  ui().removePopUpForm(pause);
  step();
  EXPECT_FALSE(paused());
  EXPECT_EQ(GameManager::getInstance().pauseTag, 0);
  EXPECT_TRUE(hooks->has("no banner 0"));
}

// Without the energy the tap only brings tip 3 and leaves the pause open, so the same button can
// be tried again; with it the form closes and releases its hold.
TEST_F(FightPopUpFormsTest, ReplayFromThePauseNeedsTheEnergy) {
  loadVariates();
  hooks->energy = false;
  moq::FormGamePauseUI::openOverFight();
  tapOn(popUp("pause", "bt1"));
  step();
  EXPECT_TRUE(hooks->has("tips 3"));
  EXPECT_FALSE(hooks->has("replay"));
  EXPECT_TRUE(open("pause"));

  hooks->energy = true;
  tapOn(popUp("pause", "bt1"));
  step();
  EXPECT_EQ(hooks->count("replay"), 1);
  EXPECT_FALSE(open("pause"));
  EXPECT_FALSE(paused());
}

// Variate 11 is the hub lock: at 1 the button is still there to be tapped, but the tap must not
// lead to the main menu.
TEST_F(FightPopUpFormsTest, TheMainMenuButtonIsGreyedWhileTheHubIsLocked) {
  struct Case {
    int hubLock;
    bool touchable;
  } cases[] = {{0, true}, {1, false}};
  for (const Case& c : cases) {
    loadVariates({{11, c.hubLock}});
    kx::UIBase* pause = moq::FormGamePauseUI::openOverFight();
    ASSERT_NE(pause, nullptr);
    tapOn(popUp("pause", "bt3"));
    step();
    EXPECT_EQ(hooks->has("main menu"), c.touchable) << c.hubLock;
    ui().removePopUpForm(pause);
    step();
    // The first case records "main menu"; left in the list, it would be found again in the second.
    hooks->calls.clear();
  }
}

TEST_F(FightPopUpFormsTest, TheVolumeSlidersShowAndSetTheSettings) {
  loadVariates();
  // Set before the form opens, because the slider takes its position from the setting at that
  // moment.
  hooks->music = 70;
  moq::FormGamePauseUI::openOverFight();
  auto* music = popUp<moq::UISlider>("pause", "or3");
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->getPercent(), 70);
  // The point lies inside the slider's rectangle, which spans 300 to 500 across and 400 to 420
  // down.
  tap(375, 410);
  EXPECT_NEAR(hooks->music, 25, 2) << "a quarter along the slider";
}

// Opening the screen settles the loss at once, before any button is touched: the stage's 35 gold
// is paid and shown on the label.
TEST_F(FightPopUpFormsTest, AHeroDeathCountsTheLossOnceAndOffersOneChoice) {
  loadVariates();
  hooks->gold = 35;
  moq::GameFighterHooks fighters;
  fighters.popUpForm("die");
  ASSERT_TRUE(open("die"));
  EXPECT_TRUE(paused());
  // The whole list is compared, so an extra request or another order fails too. The level's name
  // is the difficulty text with "HeroDead" added.
  EXPECT_EQ(hooks->calls,
            (std::vector<std::string>{"failLevel Stage_1_EasyHeroDead", "failed count", "fight lost", "money 0 35"}));
  EXPECT_EQ(popUp<moq::UILabelBase>("die", "tb1")->getString(), "35");

  fighters.popUpForm("failed");
  EXPECT_FALSE(open("failed")) << "one result screen per fight";

  kx::UIBase* replay = popUp("die", "bt1");
  // Both taps come before the next step, while the form is still there; the first has to lock the
  // choice so that the second does nothing.
  tapOn(replay);
  tapOn(replay);
  step();
  EXPECT_EQ(hooks->count("replay"), 1);
  EXPECT_FALSE(open("die"));
}

// The hub lock comes first and leaves only "bt5". With the hub open, "bt2" shows either way and
// the energy chooses between the replay "bt1" and the advert "bt4".
TEST_F(FightPopUpFormsTest, TheLostScreensArrangeTheirButtonsByTheHubLockAndTheEnergy) {
  struct Case {
    int hubLock;
    bool energy;
    std::vector<bool> shown;  // bt1, bt2, bt4, bt5
  } cases[] = {
      {0, true, {true, true, false, false}},
      {0, false, {false, true, true, false}},
      {1, true, {false, false, false, true}},
  };
  for (const Case& c : cases) {
    loadVariates({{11, c.hubLock}});
    hooks->energy = c.energy;
    kx::UIBase* failed = moq::FightPopUpForm::popUpResultForm("failed");
    ASSERT_NE(failed, nullptr);
    std::vector<bool> shown;
    for (const char* name : {"bt1", "bt2", "bt4", "bt5"}) shown.push_back(popUp("failed", name)->isVisible());
    EXPECT_EQ(shown, c.shown) << c.hubLock << " " << c.energy;
    EXPECT_TRUE(hooks->has("failLevel Stage_1_EasyTimeOut"));
    // The screen has to go before the next case, because a second result screen is refused while
    // one is open.
    ui().removePopUpForm(failed);
    step();
  }
}

TEST_F(FightPopUpFormsTest, AContinueAdvertReplaysForFreeWhenItWasWatched) {
  loadVariates();
  // Without energy the screen offers "bt4", the advert's button, in place of the replay.
  hooks->energy = false;
  moq::FightPopUpForm::popUpResultForm("die");
  tapOn(popUp("die", "bt4"));
  step();
  ASSERT_TRUE(hooks->pendingReward);
  // The test plays the platform's part: an unwatched advert leaves the screen open, and the same
  // callback may still bring the free replay.
  hooks->pendingReward(false);
  EXPECT_TRUE(open("die")) << "not watched";
  hooks->pendingReward(true);
  step();
  EXPECT_EQ(hooks->count("free replay"), 1);
  EXPECT_FALSE(open("die"));
}

// The hero starts at 40 percent and the score of 150 is given as experience: 190 makes level 2
// with 90 percent left, which is what the bar and label must show at the end. The command also
// holds the script, and only the closed form releases it.
TEST_F(FightPopUpFormsTest, TheStageScriptsEndOpensTheResultsWhichSettleRevealAndLetTheScriptGoOn) {
  loadVariates();
  addHero();
  moq::ScriptGameHooks::install(std::make_shared<moq::GameScriptHooks>());
  hooks->score = 150;
  hooks->expPercent = 40;
  hooks->missions = {{"Win", true}, {"In time", false}, {"Keep HP", true}};
  moq::scriptAction::ScriptActionSetSystemVariate end;
  // With 3 as its first parameter the command ends the stage and opens the results.
  end.parameters = {3, 0, 0};
  end();
  GameManager& driver = GameManager::getInstance();
  ASSERT_TRUE(open("count"));
  EXPECT_TRUE(driver.scriptHold);
  EXPECT_TRUE(paused());
  auto* results = ui().getPopUpForm<moq::FormGameStageWinUI>("count");
  ASSERT_NE(results, nullptr);
  EXPECT_EQ(hooks->calls.at(0), "before end");
  EXPECT_EQ(popUp<moq::UILabelBase>("count", "tb2")->getString(), "In time");
  EXPECT_TRUE(popUp<moq::UICheckBox>("count", "bt4")->isChecked());
  EXPECT_FALSE(popUp<moq::UICheckBox>("count", "bt5")->isChecked());
  EXPECT_TRUE(hooks->has("exp 150"));
  EXPECT_EQ(hooks->level, 2);
  // The hooks already have the new level here; the bar only catches up with it over the following
  // steps.
  EXPECT_TRUE(results->isExpFilling());
  EXPECT_FALSE(popUp("count", "or5")->isVisible());

  step(120);
  EXPECT_FALSE(results->isExpFilling());
  EXPECT_FLOAT_EQ(popUp<moq::UIProgressBar>("count", "or8")->getPercent(), 90.0f);
  EXPECT_EQ(popUp<moq::UILabelBase>("count", "tb5")->getString(), "2");
  // The reveal waits for the filling to end. The second mission was not met, so "or6" stays hidden
  // while "or5", "or7" and the button appear.
  step(3);
  EXPECT_TRUE(popUp("count", "or5")->isVisible());
  EXPECT_FALSE(popUp("count", "or6")->isVisible()) << "its mission was not met";
  EXPECT_TRUE(popUp("count", "or7")->isVisible());
  EXPECT_TRUE(popUp("count", "bt8")->isVisible());
  EXPECT_TRUE(results->getRevealQueue().empty());
  EXPECT_TRUE(hooks->has("first reward"));

  tapOn(popUp("count", "bt8"));
  // Ten steps are still within the panel's half-second out action, and forty more take it past the
  // end. Script and fight stay held until then.
  step(10);
  EXPECT_TRUE(open("count")) << "its out action runs";
  EXPECT_TRUE(driver.scriptHold);
  step(40);
  EXPECT_FALSE(open("count")) << "gone once the out action ended, though the content does not remove it";
  EXPECT_FALSE(driver.scriptHold);
  EXPECT_FALSE(paused());
  // These hooks were installed by this test and not by the fixture, so the test takes them out
  // itself.
  moq::ScriptGameHooks::install(nullptr);
}

// The callback runs once for each form that was really opened, after it has left. The unknown form
// and the refused "die" both answer false and never call back, so the count ends at 2 after four
// requests.
TEST_F(FightPopUpFormsTest, AFormAScriptOpensTellsTheScriptOnceWhenItHasLeft) {
  loadVariates();
  moq::GameScriptHooks scripts;
  int left = 0;
  EXPECT_FALSE(scripts.popUpForm("no_such_form", [&] { ++left; }));
  ASSERT_TRUE(scripts.popUpForm("adsbuff", [&] { ++left; }));
  step();
  EXPECT_EQ(left, 0);
  ui().removePopUpFormByName("adsbuff");
  step(2);
  EXPECT_EQ(left, 1);
  ASSERT_TRUE(scripts.popUpForm("count", [&] { ++left; }));
  EXPECT_FALSE(scripts.popUpForm("die", [&] { ++left; })) << "a second result screen is refused";
  ui().removePopUpFormByName("count");
  step(2);
  EXPECT_EQ(left, 2);
}

TEST_F(FightPopUpFormsTest, TheDoubleRewardAdvertPaysTheStagesGoldOnce) {
  loadVariates();
  hooks->gold = 40;
  kx::UIBase* results = ui().popUpFormByName("count", true);
  ASSERT_NE(results, nullptr);
  // Long enough for the filling and the reveal to finish, so that "bt7" can be tapped.
  step(200);
  tapOn(popUp("count", "bt7"));
  step();
  // The event's name has to match letter for letter, in the spelling the form sends.
  EXPECT_TRUE(hooks->has("event StageFinshUseAD"));
  ASSERT_TRUE(hooks->pendingReward);
  hooks->pendingReward(true);
  // The platform may report the same advert twice; the 40 gold must still be paid a single time.
  hooks->pendingReward(true);
  EXPECT_EQ(hooks->count("money 0 40"), 1);
}

TEST_F(FightPopUpFormsTest, TheRewardOfferGivesTheChosenRewardAndHidesTheHudsOffer) {
  loadVariates();
  moq::FightObject* hero = addHero();
  hero->setObjectProperty(kx::Hp, 20);
  hero->setObjectProperty(kx::Sp, 10);
  kx::UIBase* hudOffer = hud("bt3");
  // The hero's values were changed directly, so the HUD's offer is refreshed by hand to take them
  // in before it is checked.
  ui().callSpecialUIRefreshFunctions("fm1", "bt3");
  EXPECT_TRUE(hudOffer->isVisible());
  kx::UIBase* offer = ui().popUpFormByName("adsbuff", true);
  ASSERT_NE(offer, nullptr);
  EXPECT_TRUE(hooks->has("ad gift"));
  EXPECT_TRUE(paused());
  EXPECT_FALSE(hudOffer->isVisible());

  // "bt3" restores the skill points from 10 to 100. The tap on "bt1" follows without a step
  // between them, so the form has to refuse it, and the 20 HP stay as they were.
  tapOn(popUp("adsbuff", "bt3"));
  tapOn(popUp("adsbuff", "bt1"));
  step(3);
  EXPECT_FLOAT_EQ(hero->getObjectProperty(kx::Sp), 100.0f) << "skill points";
  EXPECT_FLOAT_EQ(hero->getObjectProperty(kx::Hp), 20.0f) << "one choice";
  EXPECT_FALSE(open("adsbuff"));
  EXPECT_FALSE(paused());
}

}  // namespace
