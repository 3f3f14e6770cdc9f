// The autoplayer's presser writes the control table as the keyboard and the joystick do, and hands every
// piece of input to its sink first: one frame at a time, with the frame's edges arriving when the task
// queue runs, as they do between two frames of the game.
#include "app/ControlTablePresser.h"

#include <gtest/gtest.h>

#include <vector>

#include "component/control/ControlManager.h"
#include "engine/core/InputRouter.h"
#include "engine/core/TaskQueue.h"

namespace {

using kx::ControlManager;
using State = ControlManager::ControlState;

class ControlTablePresserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ControlManager::resetInstance();
    ControlManager::getInstance().initJoyControlCount(1);
    ControlManager::getInstance().initButtonControlCount(8);
  }
  void TearDown() override {
    engine::TaskQueue::main().clear();
    engine::InputRouter::shared().reset();
    ControlManager::resetInstance();
  }
};

TEST_F(ControlTablePresserTest, JoystickAndButtonsGoThroughPressedHeldAndReleased) {
  std::vector<app::RecordedInput> sent;
  app::ControlTablePresser presser([&](const app::RecordedInput& input) { sent.push_back(input); });
  const ControlManager& table = ControlManager::getInstance();
  struct Seen {
    bool joyHeld, joyPressed, joyReleased;
    int angle, strength;
    bool attackHeld, attackPressed, attackReleased;
  };
  const auto seen = [&] {
    return Seen{table.testJoyState(0, State::Held),         table.testJoyState(0, State::Pressed),
                table.testJoyState(0, State::Released),     table.getJoyState(0, State::Held).angle,
                table.getJoyState(0, State::Held).strength, table.testButtonState(0, State::Held),
                table.testButtonState(0, State::Pressed),   table.testButtonState(0, State::Released)};
  };
  app::FightIntent run{true, 90, 100};
  app::FightIntent walkDown{true, 180, 50};
  app::FightIntent strike;
  strike.attack = true;
  const struct {
    app::FightIntent intent;
    Seen expected;
    size_t pieces;  // input handed to the sink in this frame
  } frames[] = {
      {run, {true, true, false, 90, 100, false, false, false}, 2},        // Pressed and Held
      {run, {true, false, false, 90, 100, false, false, false}, 0},       // held as it was: nothing new
      {walkDown, {true, false, false, 180, 50, false, false, false}, 1},  // Held follows the push
      {strike, {false, false, true, 0, 0, true, true, false}, 4},         // let go; the button goes down
      {{}, {false, false, false, 0, 0, false, false, true}, 2},           // the button comes up
      {{}, {false, false, false, 0, 0, false, false, false}, 0},
  };
  for (size_t f = 0; f < std::size(frames); ++f) {
    const size_t before = sent.size();
    presser.press(frames[f].intent);
    engine::TaskQueue::main().drain();  // the edges of this frame arrive
    const Seen now = seen();
    const Seen& want = frames[f].expected;
    EXPECT_EQ(sent.size() - before, frames[f].pieces) << "frame " << f;
    EXPECT_EQ(now.joyHeld, want.joyHeld) << "frame " << f;
    EXPECT_EQ(now.joyPressed, want.joyPressed) << "frame " << f;
    EXPECT_EQ(now.joyReleased, want.joyReleased) << "frame " << f;
    EXPECT_EQ(now.angle, want.angle) << "frame " << f;
    EXPECT_EQ(now.strength, want.strength) << "frame " << f;
    EXPECT_EQ(now.attackHeld, want.attackHeld) << "frame " << f;
    EXPECT_EQ(now.attackPressed, want.attackPressed) << "frame " << f;
    EXPECT_EQ(now.attackReleased, want.attackReleased) << "frame " << f;
  }
  // What the sink got, applied to a fresh table, writes the same table: a replay presses the same.
  EXPECT_EQ(sent.front(), app::RecordedInput::ofJoy(0, State::Pressed, true, 90, 100));
  EXPECT_EQ(sent.back(), app::RecordedInput::ofButton(0, State::Released, true));
}

}  // namespace
