// The fight HUD "fm1" over a hero and a boss: the bars following the fighters (and keeping their value
// while a fighter is gone), the burst button, the boss group, the skill buttons hidden while locked and
// switching to the air set, the countdown to the time-out screen (opened once) or the way back to the
// menus (asked once), the combo display, the goals reached in the fight popping up one at a time, the pause button
// while the fight is paused, and the joystick and buttons played by touches where the HUD says they are.
#include "game/ui/FormGameFightUI.h"

#include <gtest/gtest.h>

#include "component/control/ControlManager.h"
#include "component/object/GameObjectManager.h"
#include "component/ui/UIManager.h"
#include "engine/core/InputRouter.h"
#include "game/runData/GoalNotices.h"
#include "game/runData/RunDataGameHooks.h"
#include "game/runData/RunDataTypes.h"
#include "game/scene/GameFighterHooks.h"
#include "game/scene/GameRunDataHooks.h"
#include "game/ui/FightHudTouchPoints.h"
#include "game/ui/FightPopUpForm.h"
#include "game/ui/UILabelBase.h"
#include "game/ui/UIProgressBar.h"
#include "game/ui/UISkillButton.h"
#include "tests/game/ui/FightFormFixture.h"

namespace {

using moq::FormGameFightUI;
using moq::GameManager;
using moq::UILabelBase;
using moq::UIProgressBar;
using moq::UISkillButton;

// The helpers read each value from the HUD's own elements and not from the form, so a test checks
// what the player sees. They use the found element without a null check, so pass names that exist
// in "fm1" with the type the helper asks for.
class FormGameFightUITest : public fight_form_test::FightFormTest {
 protected:
  // Prepare the variates first, and also the fighters and skills that the first refresh should
  // find, because the closing step already fills the HUD. The ASSERT ends this helper only: after
  // a failure here the calling test still goes on. A hero is not required, as the test of the
  // block positions runs the HUD without one.
  void runHud() {
    loadForms();
    ui().runWithFormByName("fm1");
    ASSERT_NE(ui().getFormByName<FormGameFightUI>("fm1"), nullptr);
    step();
  }
  float percent(const char* bar) { return hud<UIProgressBar>(bar)->getPercent(); }
  std::string text(const char* label) { return hud<UILabelBase>(label)->getString(); }
  bool shown(const char* element) { return hud(element)->isVisible(); }
};

TEST_F(FormGameFightUITest, TheBarsFollowTheFightersAndKeepTheirValueWhileOneIsGone) {
  loadVariates();
  moq::FightObject* hero = addHero();
  runHud();
  EXPECT_FLOAT_EQ(percent("tb1"), 100.0f);
  // The percentages below show the maxima behind these values: Sp 30 fills 30 of 100, and Burst 25
  // fills half of a gauge of 50.
  hero->setObjectProperty(kx::Hp, 50);
  hero->setObjectProperty(kx::Sp, 30);
  hero->setObjectProperty(kx::Burst, 25);
  step();
  EXPECT_FLOAT_EQ(percent("tb1"), 25.0f) << "50 of 200";
  EXPECT_FLOAT_EQ(percent("tb2"), 30.0f);
  EXPECT_FLOAT_EQ(percent("or21"), 50.0f);
  EXPECT_FALSE(shown("or19")) << "no boss";

  // With Hp 400 shown as 40 percent, the boss's maximum is 1000. The armour has its own maximum,
  // so 30 of 60 fills half of its bar.
  moq::FightObject* boss = addBoss();
  boss->setObjectProperty(kx::Hp, 400);
  boss->setObjectProperty(kx::Armor, 30);
  boss->setObjectProperty(kx::MaxArmor, 60);
  step();
  EXPECT_TRUE(shown("or19"));
  EXPECT_FLOAT_EQ(percent("tb7"), 40.0f);
  EXPECT_FLOAT_EQ(percent("tb8"), 50.0f);

  // Releasing boss_ ends the boss, so the raw boss pointer must not be used from here on. Two
  // cases share these steps: the boss's bar freezes at 40 while its group hides, and the hero's
  // maximum of 0 must give 0 percent, although Hp is still 50, and not a division by zero.
  boss_.reset();
  hero->setObjectProperty(kx::MaxHp, 0);
  step(2);
  EXPECT_FALSE(shown("or19")) << "the boss went: its group hides";
  EXPECT_FLOAT_EQ(percent("tb7"), 40.0f) << "the last value stays";
  EXPECT_FLOAT_EQ(percent("tb1"), 0.0f) << "a maximum of 0 shows an empty bar";
  // The same rule for the hero: with no hero to read, the bar keeps its 30 percent and does not
  // fall to 0. The raw hero pointer is dead after this line.
  hero_.reset();
  step();
  EXPECT_FLOAT_EQ(percent("tb2"), 30.0f);
}

TEST_F(FormGameFightUITest, TheBurstButtonShowsWhenTheGaugeIsFullAndStartsTheBurstOnce) {
  loadVariates();
  moq::FightObject* hero = addHero();
  runHud();
  EXPECT_FALSE(shown("bt2"));
  // 50 is the full gauge, since 25 filled half of it in the test above. The button appears at the
  // next step, not on the write itself.
  hero->setObjectProperty(kx::Burst, 50);
  step();
  ASSERT_TRUE(shown("bt2"));
  tapOn(hud("bt2"));
  step();
  EXPECT_EQ(hooks->count("burst"), 1);

  // The gauge stays at 50 here, so nothing but the Bursting flag can refuse this second tap.
  hero->setObjectProperty(kx::Bursting, 1);
  tapOn(hud("bt2"));
  step();
  EXPECT_EQ(hooks->count("burst"), 1) << "not while the burst runs";
  // The burst is over, but a gauge at 10 of 50 is not full, so the button has to go.
  hero->setObjectProperty(kx::Bursting, 0);
  hero->setObjectProperty(kx::Burst, 10);
  step();
  EXPECT_FALSE(shown("bt2"));
}

TEST_F(FormGameFightUITest, SkillButtonsHideWhileLockedAndTheAirSetShowsInAnOwnJump) {
  // Variate 4 starts at 0, below the 5 that skill 2 asks for, so that skill begins locked.
  loadVariates({{4, 0}});
  moq::FightObject* hero = addHero();
  addSkill(1);
  addSkill(2, 10, 0, 5);  // locked until variate 4 reaches 5
  addSkill(4, 10, 1);
  runHud();
  // The order matters for the vectors below: the first three names are the ground set, the last
  // three the air set.
  const char* names[] = {"or10", "or9", "or8", "or15", "or16", "or17"};
  const auto visible = [&] {
    std::vector<bool> v;
    for (const char* name : names) v.push_back(shown(name));
    return v;
  };
  // Skill 1 alone shows. The second place stays hidden because skill 2 is locked, and the air
  // skill 4 does not show while the hero stands on the ground.
  EXPECT_EQ(visible(), (std::vector<bool>{true, false, false, false, false, false}));
  EXPECT_TRUE(hud<UISkillButton>("or10")->getShownData().ready);

  // The air state swaps the whole set: or10 hides although skill 1 is still usable, and skill 4
  // appears at the first air place.
  hero->setObjectProperty(kx::AirState, 1);
  step();
  EXPECT_EQ(visible(), (std::vector<bool>{false, false, false, true, false, false})) << "the air set";
  EXPECT_TRUE(hud<UISkillButton>("or15")->getShownData().ready);

  // Back on the ground, variate 4 reaches exactly 5, which is enough to unlock skill 2. The test
  // asks for the refresh registered under "bt1" itself after writing the variate.
  hero->setObjectProperty(kx::AirState, 0);
  kx::EditorDataManager::getInstance().setSystemVariateValue(4, 5);
  ui().callSpecialUIRefreshFunctions("fm1", "bt1");
  step();
  EXPECT_EQ(visible(), (std::vector<bool>{true, true, false, false, false, false})) << "skill 2 unlocked";

  // Too few skill points change the ready flag, which is read from the button's shown data. This
  // is separate from the lock, which hides the button.
  hero->setObjectProperty(kx::Sp, 5);
  step();
  EXPECT_FALSE(hud<UISkillButton>("or10")->getShownData().ready) << "short of skill points";
}

TEST_F(FormGameFightUITest, TheCountdownWarnsAndOpensTheTimeOutScreenOnce) {
  loadVariates();
  addHero();
  runHud();
  EXPECT_FALSE(shown("or13"));
  hooks->timeLimit = true;
  // The time left is counted in frames, 60 to a second. 907 frames are 15 whole seconds for tb4
  // and a rest of 7 frames for tb5, which is shown without a leading zero.
  hooks->timeLeft = 15 * 60 + 7;
  step();
  ASSERT_TRUE(shown("or13"));
  EXPECT_EQ(text("tb4"), "15");
  EXPECT_EQ(text("tb5"), "7");
  EXPECT_FALSE(shown("or24"));
  // 600 frames are exactly ten seconds, so the warning includes its limit. At 15 seconds it was
  // still hidden.
  hooks->timeLeft = 10 * 60;
  step();
  EXPECT_TRUE(shown("or24")) << "ten seconds left";

  // Three frames pass at zero, so a form that opened the screen on each frame would be caught by
  // the count of pop-ups.
  hooks->timeLeft = 0;
  step(3);
  EXPECT_TRUE(ui().isPopUpFormExit("failed"));
  EXPECT_EQ(ui().getPopUpFormCount(), 1u) << "opened once";
  EXPECT_FALSE(shown("or13"));
  EXPECT_TRUE(GameManager::getInstance().fightOver);

  // The hero falls meanwhile: the second result screen does not open.
  EXPECT_EQ(moq::FightPopUpForm::popUpResultForm("die"), nullptr);
  // Still the time-out screen alone: a refused result form returns nullptr and leaves the pop-ups
  // as they were.
  EXPECT_EQ(ui().getPopUpFormCount(), 1u);
}

TEST_F(FormGameFightUITest, ATimeOutWithAReturnOwedGoesBackToTheMenusOnce) {
  loadVariates();
  addHero();
  runHud();
  hooks->timeLimit = true;
  // A pending return changes what the end of the countdown does: the HUD asks for the main menu,
  // and "failed" must not open.
  hooks->pendingReturns = 1;
  // One second is left first, so the HUD sees a running countdown before it reaches zero. The five
  // frames at zero must then give a single request.
  hooks->timeLeft = 60;
  step();
  hooks->timeLeft = 0;
  step(5);
  EXPECT_EQ(hooks->count("main menu"), 1);
  EXPECT_FALSE(ui().isPopUpFormExit("failed"));

  // The field's countdown stops and a later one starts again: it may run out again.
  hooks->timeLimit = false;
  // Switching the limit off also re-arms the request. The 40 frames leave time for the countdown
  // group to disappear.
  step(40);
  EXPECT_FALSE(shown("or13"));
  hooks->timeLimit = true;
  hooks->timeLeft = 0;
  // The total is 2, one request for each countdown, although this one was already at zero when it
  // started.
  step(2);
  EXPECT_EQ(hooks->count("main menu"), 2);
}

TEST_F(FormGameFightUITest, TheComboShowsFromTwoHitsWithTheDamageBonus) {
  loadVariates();
  addHero();
  runHud();
  // The combo group is refreshed by the function registered under "or14", so the test calls it
  // after each change of the hooks' values.
  hooks->combo = 1;
  ui().callSpecialUIRefreshFunctions("fm1", "or14");
  step();
  EXPECT_FALSE(shown("or14"));

  hooks->combo = 2;
  // The combo damage is a percentage of the normal damage, and the label shows the part above 100:
  // 120 becomes +20%.
  hooks->comboDamage = 120;
  ui().callSpecialUIRefreshFunctions("fm1", "or14");
  // No step lies between the refresh and these checks, so they see the first moment of the fade:
  // already visible, but with opacity 0.
  EXPECT_TRUE(shown("or14"));
  EXPECT_EQ(hud("or14")->opacity(), 0) << "fading in";
  EXPECT_EQ(text("tb9"), "2");
  EXPECT_EQ(text("tb10"), "Damage +20%");
  // 30 frames are half a second, enough for both the fade and the pop of the count to finish.
  step(30);
  EXPECT_EQ(hud("or14")->opacity(), 255);
  EXPECT_FLOAT_EQ(hud("tb9")->scaleX(), 1.0f) << "the count popped to full size";

  // A further hit restarts the pop of the number from half size. The damage value is unchanged and
  // is still reported as 120.
  hooks->combo = 3;
  ui().callSpecialUIRefreshFunctions("fm1", "or14");
  EXPECT_FLOAT_EQ(hud("tb9")->scaleX(), 0.5f) << "the count pops again";
  EXPECT_EQ(text("tb9"), "3");
  EXPECT_EQ(ui().getFormByName<FormGameFightUI>("fm1")->getLastComboDamageShown(), 120);

  // Ending the combo does not hide the group at once. It is still visible after 10 frames and gone
  // after 40, so its visibility ends with the fade.
  hooks->combo = 0;
  ui().callSpecialUIRefreshFunctions("fm1", "or14");
  step(10);
  EXPECT_TRUE(shown("or14")) << "fading out";
  step(30);
  EXPECT_FALSE(shown("or14"));
}

TEST_F(FormGameFightUITest, ThePauseButtonTakesNoTouchWhileTheFightIsPausedAndTheHudModeSwitchesControls) {
  loadVariates({{1, 1}});
  addHero();
  runHud();
  EXPECT_TRUE(hud("bt4")->getEnableUserTouch());
  // The button follows the pause through the frame update, which is why a step comes before each
  // check. The fight is resumed with the same reason it was paused with.
  GameManager::getInstance().pause(GameManager::PauseLevelEnd);
  step();
  EXPECT_FALSE(hud("bt4")->getEnableUserTouch());
  GameManager::getInstance().resume(GameManager::PauseLevelEnd);
  step();
  EXPECT_TRUE(hud("bt4")->getEnableUserTouch());

  // Variate 1 is the HUD mode. At 0 the refresh of "or18" turns off the controls and the joystick
  // group together, and the group is checked two frames later. At 1 both are back directly after
  // the refresh, without a step.
  kx::EditorDataManager::getInstance().setSystemVariateValue(1, 0);
  ui().callSpecialUIRefreshFunctions("fm1", "or18");
  step(2);
  EXPECT_FALSE(kx::ControlManager::getInstance().isActivated());
  EXPECT_FALSE(shown("or18"));
  kx::EditorDataManager::getInstance().setSystemVariateValue(1, 1);
  ui().callSpecialUIRefreshFunctions("fm1", "or18");
  EXPECT_TRUE(kx::ControlManager::getInstance().isActivated());
  EXPECT_TRUE(shown("or18"));
}

TEST_F(FormGameFightUITest, TouchesOnTheHudsJoystickAndButtonsPlayTheControls) {
  loadVariates();
  addHero();
  kx::ControlManager& controls = kx::ControlManager::getInstance();
  // One joystick and eight buttons give the controls the indices read below: joystick 0 and button
  // 0.
  controls.initJoyControlCount(1);
  controls.initButtonControlCount(8);
  runHud();
  // The points are asked of the HUD and not written as fixed coordinates, so the test still holds
  // when the layout moves. The joystick point stands for angle 90 and strength 81, and the button
  // point for key 0.
  const std::optional<engine::Vec2> push = moq::FightHudTouchPoints::joystick(90, 81);
  const std::optional<engine::Vec2> attack = moq::FightHudTouchPoints::button(0);
  ASSERT_TRUE(push && attack);
  // Key 5 lies within the eight keys, yet there is no point to touch for it, so the lookup returns
  // an empty optional.
  EXPECT_FALSE(moq::FightHudTouchPoints::button(5)) << "no shown button sends key 5";
  // The view reports touches with y downward.
  const auto view = [](engine::Vec2 design) { return engine::Vec2(design.x, 480 - design.y); };
  engine::InputRouter& input = engine::InputRouter::shared();
  // Each finger has its own id, 1 and 2, so both touches are down together and neither replaces
  // the other.
  input.inject(engine::TouchPhase::Began, 1, view(*push));
  input.inject(engine::TouchPhase::Began, 2, view(*attack));
  step(6);
  using State = kx::ControlManager::ControlState;
  EXPECT_TRUE(controls.testJoyState(0, State::Held));
  EXPECT_EQ(controls.getJoyState(0, State::Held).angle, 90);
  // The strength is recovered from the distance of a touch, so a difference of up to 2 is
  // accepted, while the angle has to match exactly.
  EXPECT_NEAR(controls.getJoyState(0, State::Held).strength, 81, 2);
  EXPECT_TRUE(controls.testButtonState(0, State::Held)) << "both fingers at once";
  // Each touch ends under the id it began with, and both controls must then leave the Held state.
  input.inject(engine::TouchPhase::Ended, 1, view(*push));
  input.inject(engine::TouchPhase::Ended, 2, view(*attack));
  step(6);
  EXPECT_FALSE(controls.testJoyState(0, State::Held));
  EXPECT_FALSE(controls.testButtonState(0, State::Held));
}

TEST_F(FormGameFightUITest, TheFightersFindAHudBlockInTheObjectsRoot) {
  loadVariates();
  runHud();
  // The root is moved 100 to the right, so a result in screen coordinates and one relative to the
  // root differ, and the check can tell them apart.
  engine::RefPtr<engine::Node> root = engine::Node::create();
  root->setPosition(100, 0);
  stage.scene->addChild(root);
  kx::GameObjectManager::getInstance().setRootNode(root.get());
  moq::GameFighterHooks fighters;
  const std::optional<engine::Vec2> pause = fighters.hudBlockPosition("fm1", "bt4");
  ASSERT_TRUE(pause);
  // The block's centre (50, 50) with y downward is (50, 430) on screen, 100 to the left of the root.
  EXPECT_FLOAT_EQ(pause->x, -50.0f);
  EXPECT_FLOAT_EQ(pause->y, 430.0f);
  EXPECT_FALSE(fighters.hudBlockPosition("fm1", "no_such_block"));
  // The manager was given a raw pointer to the root, so it is reset before root goes out of scope
  // here.
  kx::GameObjectManager::resetInstance();
}

TEST_F(FormGameFightUITest, LeavingTheSceneTakesTheHudsRefreshesAway) {
  loadVariates();
  addHero();
  runHud();
  // The refreshes live in the UI manager under form and element names, not in the form itself.
  // This check first proves that one was registered, otherwise its absence after the removal would
  // prove nothing.
  ASSERT_TRUE(ui().hasSpecialUIRefreshFunction("fm1", "or18"));
  ui().getCurrentForm()->removeFromParent();
  EXPECT_FALSE(ui().hasSpecialUIRefreshFunction("fm1", "or18"));
  EXPECT_FALSE(ui().hasSpecialUIRefreshFunction("fm1", "or14"));
}

// Goals reached in the fight pop up one at a time, oldest first, each for its while: the one reached
// before the HUD came up shows at once, the one posted while it shows waits its turn, and the group
// hides once none is left. Posting goes through the game's run-data hooks, as the managers do.
TEST_F(FormGameFightUITest, GoalsReachedInTheFightPopUpOneAtATime) {
  loadVariates();
  addHero();
  moq::RunDataGameHooks::install(std::make_shared<moq::GameRunDataHooks>());
  moq::GoalNotices& notices = moq::GoalNotices::getInstance();
  // The notices are opened before the first post, and that post comes before the HUD exists, so it
  // has to be kept until the form can show it.
  notices.open();
  using Kind = moq::GoalNotice::Kind;
  const moq::GoalNotice kills{Kind::Achievement, moq::AT_EnemiesKilled, 0};
  const moq::GoalNotice won{Kind::DailyMission, moq::DMT_StagesWon, 1};
  notices.post(kills);
  runHud();
  FormGameFightUI* form = ui().getFormByName<FormGameFightUI>("fm1");
  ASSERT_TRUE(shown("or30")) << "reached during the stage's opening";
  EXPECT_EQ(form->getShownGoalNotice(), kills);
  EXPECT_EQ(text("tb30"), FormGameFightUI::kAchievementNoticeText);

  notices.post(won);
  step();
  EXPECT_EQ(form->getShownGoalNotice(), kills) << "the first keeps its while";
  // The time of one notice in frames at 60 a second, with two more as a margin so that the change
  // has surely happened.
  const int frames = int(FormGameFightUI::kGoalNoticeSeconds * 60) + 2;
  step(frames);
  ASSERT_TRUE(shown("or30"));
  EXPECT_EQ(form->getShownGoalNotice(), won);
  EXPECT_EQ(text("tb30"), FormGameFightUI::kMissionNoticeText);
  // A notice leaves the queue when its turn begins, not when its time ends: the queue is empty
  // while the second one is still on the screen.
  EXPECT_FALSE(notices.hasNotice());

  step(frames);
  EXPECT_FALSE(form->getShownGoalNotice().has_value());
  EXPECT_FALSE(shown("or30")) << "nothing left to show";
  // No step follows this post, so the notice has to reach the form within the call when nothing
  // else is showing.
  notices.post(kills);
  EXPECT_EQ(form->getShownGoalNotice(), kills) << "a new goal shows at once";
  // The notices and the installed hooks are shared by the whole process, so both are put back for
  // the tests that follow.
  notices.close();
  moq::RunDataGameHooks::install(nullptr);
}

}  // namespace
