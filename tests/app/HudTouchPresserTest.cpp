// The autoplayer's touch presser plays the fight HUD's own joystick and buttons: frame by frame its
// touches reach the controls at the input step and the controls write the player-control table the hero
// reads, the joystick held while a button is tapped, and a button the HUD does not show is not pressed.
#include "app/HudTouchPresser.h"

#include <gtest/gtest.h>

#include "app/ControlTablePresser.h"
#include "component/control/ControlManager.h"
#include "engine/core/InputRouter.h"
#include "tests/game/ui/FightFormFixture.h"

namespace {

using kx::ControlManager;
using State = ControlManager::ControlState;

class HudTouchPresserTest : public fight_form_test::FightFormTest {
 protected:
  void SetUp() override {
    FightFormTest::SetUp();
    loadVariates();
    addHero();
    ControlManager::getInstance().initJoyControlCount(1);
    ControlManager::getInstance().initButtonControlCount(8);
  }
};

TEST_F(HudTouchPresserTest, WithoutTheHudThereIsNothingToTouch) {
  EXPECT_FALSE(app::HudTouchPresser::hudIsUp());
  app::HudTouchPresser presser;
  presser.press({true, 90, 100, true});
  EXPECT_FALSE(presser.touching());
  step(2);
  EXPECT_FALSE(ControlManager::getInstance().testJoyState(0, State::Held));
  EXPECT_FALSE(ControlManager::getInstance().testButtonState(0, State::Held));
}

TEST_F(HudTouchPresserTest, TheTouchesPushTheJoystickAndStrikeFrameByFrame) {
  loadForms();
  ui().runWithFormByName("fm1");
  step();
  ASSERT_TRUE(app::HudTouchPresser::hudIsUp());
  const ControlManager& table = ControlManager::getInstance();
  struct Seen {
    bool joyHeld, joyPressed, joyReleased;
    int angle, strength;
    bool attackHeld, attackPressed, attackReleased;
    bool jumpHeld;
  };
  app::FightIntent run{true, 90, 100};
  app::FightIntent runAndStrike = run;
  runAndStrike.attack = true;
  app::FightIntent jump;
  jump.jump = true;
  // The strength is read back from the thumb's point; a full push lands a hair inside the rim first.
  const struct {
    app::FightIntent intent;
    Seen expected;
  } frames[] = {
      {run, {true, true, false, 90, 100, false, false, false, false}},          // the finger goes down
      {run, {true, false, false, 90, 100, false, false, false, false}},         // and stays
      {runAndStrike, {true, false, false, 90, 100, true, true, false, false}},  // a second finger strikes
      {run, {true, false, false, 90, 100, false, false, true, false}},          // and comes up again
      {jump, {false, false, true, 0, 0, false, false, false, false}},           // no jump button shown
      {{}, {false, false, false, 0, 0, false, false, false, false}},
  };
  app::HudTouchPresser presser;
  for (size_t f = 0; f < std::size(frames); ++f) {
    presser.press(frames[f].intent);
    step();  // the input step dispatches the touches, the HUD's update forwards the push
    const Seen& want = frames[f].expected;
    EXPECT_EQ(table.testJoyState(0, State::Held), want.joyHeld) << "frame " << f;
    EXPECT_EQ(table.testJoyState(0, State::Pressed), want.joyPressed) << "frame " << f;
    EXPECT_EQ(table.testJoyState(0, State::Released), want.joyReleased) << "frame " << f;
    if (want.joyHeld) {
      EXPECT_EQ(table.getJoyState(0, State::Held).angle, want.angle) << "frame " << f;
      EXPECT_NEAR(table.getJoyState(0, State::Held).strength, want.strength, 2) << "frame " << f;
    }
    EXPECT_EQ(table.testButtonState(0, State::Held), want.attackHeld) << "frame " << f;
    EXPECT_EQ(table.testButtonState(0, State::Pressed), want.attackPressed) << "frame " << f;
    EXPECT_EQ(table.testButtonState(0, State::Released), want.attackReleased) << "frame " << f;
    EXPECT_EQ(table.testButtonState(app::ControlTablePresser::kJumpButton, State::Held), want.jumpHeld)
        << "frame " << f;
  }
  EXPECT_FALSE(presser.touching());
  EXPECT_EQ(engine::InputRouter::shared().activeTouch(app::HudTouchPresser::kJoystickTouch), nullptr);
}

}  // namespace
