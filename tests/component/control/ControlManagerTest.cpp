// The player-control table frame by frame: input first, then the frame's logic reads the table, then
// the main-thread task queue drains once, as the engine's frame runs them.
#include "component/control/ControlManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "component/control/ControlKeyboard.h"
#include "engine/core/TaskQueue.h"

namespace {

using kx::ControlKeyboard;
using kx::ControlManager;
using State = ControlManager::ControlState;

// What one frame's logic saw of a button.
struct ButtonSeen {
  bool pressed;
  bool released;
  bool held;
  bool idle;
  // Lets a test compare the four flags of a frame in one expectation.
  bool operator==(const ButtonSeen&) const = default;
};

class ControlManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ControlManager::resetInstance();
    // The queue outlives the manager, so an edge left by an earlier test would otherwise land in
    // this table.
    engine::TaskQueue::main().clear();
    controls().initJoyControlCount(1);
    // Eight buttons, 0 to 7, are what the keyboard mapping below reaches.
    controls().initButtonControlCount(8);
  }
  void TearDown() override {
    engine::TaskQueue::main().clear();
    ControlManager::resetInstance();
  }

  static ControlManager& controls() { return ControlManager::getInstance(); }

  // One frame: the input, then what the logic sees of button 0, then the task queue.
  ButtonSeen frame(const std::function<void()>& input = {}) {
    if (input) input();
    const ControlManager& c = controls();
    // Read before the drain. Held changes at once and shows in the same frame, but Pressed and
    // Released go through the queue, so an edge sent in this frame's input shows in the next one.
    const ButtonSeen seen{c.testButtonState(0, State::Pressed), c.testButtonState(0, State::Released),
                          c.testButtonState(0, State::Held), c.testButtonState(0, State::Idle)};
    engine::TaskQueue::main().drain();
    return seen;
  }

  // What the touch widgets send.
  static void touchBegan(int button) {
    // Pressed just queues an edge here; the Held call below is what changes the table immediately.
    controls().setButtonState(button, State::Pressed, true);
    controls().setButtonState(button, State::Held, true);
  }
  static void touchEnded(int button) {
    // Held goes off at once while Released waits for the queue, so for the rest of this frame the
    // button shows neither.
    controls().setButtonState(button, State::Held, false);
    controls().setButtonState(button, State::Released, true);
  }
};

TEST_F(ControlManagerTest, AButtonTappedWithinOneFrameShowsBothEdgesInTheNextFrameOnly) {
  // A fresh record starts out idle.
  EXPECT_EQ(frame(), (ButtonSeen{false, false, false, true}));
  // Held went on and off within the touch handling; the edges wait for the queue.
  EXPECT_EQ(frame([] {
              touchBegan(0);
              touchEnded(0);
            }),
            (ButtonSeen{false, false, false, false}));
  // The drain that ended the previous frame set both edges, and the one ending this frame clears
  // them again.
  EXPECT_EQ(frame(), (ButtonSeen{true, true, false, false}));
  EXPECT_EQ(frame(), (ButtonSeen{false, false, false, true}));
  EXPECT_EQ(frame(), (ButtonSeen{false, false, false, true}));
}

TEST_F(ControlManagerTest, AButtonHeldForTenFrames) {
  std::vector<ButtonSeen> seen;
  seen.push_back(frame([] { touchBegan(0); }));
  // Held is sent again in each frame. The repeats must not produce another Pressed edge.
  for (int i = 1; i < 10; ++i) seen.push_back(frame([] { controls().setButtonState(0, State::Held, true); }));
  seen.push_back(frame([] { touchEnded(0); }));
  seen.push_back(frame());
  seen.push_back(frame());

  for (int i = 0; i < 10; ++i) {
    EXPECT_TRUE(seen[i].held) << i;
    EXPECT_FALSE(seen[i].idle) << i;
    // The press was sent in frame 0, so its edge is seen in frame 1 and in no other.
    EXPECT_EQ(seen[i].pressed, i == 1) << i;
    EXPECT_FALSE(seen[i].released) << i;
  }
  // The frame of the release: Held is already off, the Released edge has not arrived, and Idle is
  // not back yet.
  EXPECT_EQ(seen[10], (ButtonSeen{false, false, false, false}));
  EXPECT_EQ(seen[11], (ButtonSeen{false, true, false, false}));
  // Idle comes back one frame after the release.
  EXPECT_EQ(seen[12], (ButtonSeen{false, false, false, true}));
}

TEST_F(ControlManagerTest, AKeyPressedAgainRightAfterItsReleaseStaysHeld) {
  // A key sends Held once per press, so the end of the earlier release must not take the new hold away.
  frame([] { ControlKeyboard::keyPressed(engine::Key::J); });
  frame([] { ControlKeyboard::keyReleased(engine::Key::J); });
  // The Released edge of the frame before and the new hold are seen together. The new Pressed edge
  // is still in the queue.
  EXPECT_EQ(frame([] { ControlKeyboard::keyPressed(engine::Key::J); }), (ButtonSeen{false, true, true, false}));
  EXPECT_EQ(frame(), (ButtonSeen{true, false, true, false}));
  // No input came in this frame, so Held is on purely because the earlier release did not clear
  // it.
  EXPECT_EQ(frame(), (ButtonSeen{false, false, true, false}));
}

TEST_F(ControlManagerTest, DeactivatedControlsTakeNoInputAndComeBackIdle) {
  frame([] { touchBegan(0); });
  // Held on a joystick also takes effect without the queue, so there is something to let go of
  // when the controls are switched off.
  controls().setJoyState(0, State::Held, true, 90, 50);
  controls().setActivate(false);
  EXPECT_FALSE(controls().isActivated());
  // Switching off let go of what was held.
  EXPECT_EQ(frame(), (ButtonSeen{false, false, false, true}));
  EXPECT_FALSE(controls().testJoyState(0, State::Held));

  frame([] {
    touchBegan(0);
    controls().setJoyState(0, State::Pressed, true, 90, 50);
  });
  // The refused input must leave nothing behind in the queue that could show up after the controls
  // are switched on again.
  EXPECT_EQ(engine::TaskQueue::main().pending(), 0u);
  EXPECT_EQ(frame(), (ButtonSeen{false, false, false, true}));

  controls().setActivate(true);
  for (int button = 0; button < controls().getButtonCount(); ++button) {
    // Goes through the states by number, so that Idle is the one state left on for any button or
    // the joystick.
    for (int state = 0; state < ControlManager::kStateCount; ++state)
      EXPECT_EQ(controls().testButtonState(button, State(state)), state == State::Idle) << button << " " << state;
  }
  for (int state = 0; state < ControlManager::kStateCount; ++state)
    EXPECT_EQ(controls().testJoyState(0, State(state)), state == State::Idle) << state;
}

TEST_F(ControlManagerTest, AJoystickIsAlwaysIdleAndItsEdgesLastOneFrame) {
  // The Idle record has to be active and also carry no angle or strength, whatever the other calls
  // passed in.
  const auto idle = [] {
    const kx::JoyBaseState& state = controls().getJoyState(0, State::Idle);
    return state.active && state.angle == 0 && state.strength == 0;
  };
  EXPECT_TRUE(idle());
  frame([] {
    controls().setJoyState(0, State::Pressed, true, 45, 80);
    controls().setJoyState(0, State::Held, true, 45, 80);
    // An attempt to switch Idle off, with an angle and strength as well. It must have no effect,
    // so a joystick can be held and idle together, unlike a button.
    controls().setJoyState(0, State::Idle, false, 45, 80);
  });
  EXPECT_TRUE(controls().testJoyState(0, State::Held));
  EXPECT_TRUE(idle());
  // Kept as a copy, since the record itself is cleared by the next frame.
  const kx::JoyBaseState pressed = controls().getJoyState(0, State::Pressed);
  EXPECT_TRUE(pressed.active);
  EXPECT_EQ(pressed.angle, 45);
  EXPECT_EQ(pressed.strength, 80);
  // This frame's drain ends the edge and wipes its angle and strength along with the active flag.
  frame();
  const kx::JoyBaseState cleared = controls().getJoyState(0, State::Pressed);
  EXPECT_FALSE(cleared.active);
  EXPECT_EQ(cleared.angle, 0);
  EXPECT_EQ(cleared.strength, 0);
  frame([] { controls().setJoyState(0, State::Held, false, 0, 0); });
  EXPECT_TRUE(idle());
}

TEST_F(ControlManagerTest, TheAKeyReleasesAtAngle270AndStrength50WhileHeldIsCleared) {
  frame([] { ControlKeyboard::keyPressed(engine::Key::A); });
  const kx::JoyBaseState held = controls().getJoyState(0, State::Held);
  EXPECT_TRUE(held.active);
  EXPECT_EQ(held.angle, 270);
  EXPECT_EQ(held.strength, 50);

  frame([] { ControlKeyboard::keyReleased(engine::Key::A); });
  // Letting go clears the angle and strength of Held, so code that needs the last direction has to
  // read it from the Released record checked below.
  const kx::JoyBaseState afterRelease = controls().getJoyState(0, State::Held);
  EXPECT_FALSE(afterRelease.active);
  EXPECT_EQ(afterRelease.angle, 0);
  EXPECT_EQ(afterRelease.strength, 0);
  // Readable right after frame() returns, because the drain at its end has already delivered the
  // edge.
  const kx::JoyBaseState released = controls().getJoyState(0, State::Released);
  EXPECT_TRUE(released.active);
  EXPECT_EQ(released.angle, 270);
  EXPECT_EQ(released.strength, 50);
}

TEST_F(ControlManagerTest, KeysPlayTheirJoystickAngleAndButtons) {
  struct JoyCase {
    engine::Key key;
    int angle;
    int strength;
  };
  // W and S hold with strength 0 while D holds with 50, yet the release reports 50 for all three.
  // Code that reads strength must not expect the two to agree.
  for (const JoyCase& c :
       {JoyCase{engine::Key::D, 90, 50}, JoyCase{engine::Key::W, 0, 0}, JoyCase{engine::Key::S, 180, 0}}) {
    frame([&] { EXPECT_TRUE(ControlKeyboard::keyPressed(c.key)); });
    const kx::JoyBaseState held = controls().getJoyState(0, State::Held);
    EXPECT_TRUE(held.active);
    EXPECT_EQ(held.angle, c.angle);
    EXPECT_EQ(held.strength, c.strength);
    frame([&] { EXPECT_TRUE(ControlKeyboard::keyReleased(c.key)); });
    EXPECT_EQ(controls().getJoyState(0, State::Released).angle, c.angle);
    EXPECT_EQ(controls().getJoyState(0, State::Released).strength, 50);
    // Runs one more drain so that the Released edge of this key is gone before the next key is
    // tried.
    frame();
  }

  struct ButtonCase {
    engine::Key key;
    std::vector<int> buttons;
  };
  for (const ButtonCase& c :
       {ButtonCase{engine::Key::J, {0}}, ButtonCase{engine::Key::Y, {1, 4}}, ButtonCase{engine::Key::U, {2, 5}},
        ButtonCase{engine::Key::I, {3, 6}}, ButtonCase{engine::Key::H, {7}}}) {
    frame([&] { ControlKeyboard::keyPressed(c.key); });
    // Looks at all eight buttons, not just the expected ones, so a key that also set a wrong
    // button would fail.
    for (int button = 0; button < 8; ++button) {
      const bool played = std::find(c.buttons.begin(), c.buttons.end(), button) != c.buttons.end();
      EXPECT_EQ(controls().testButtonState(button, State::Held), played) << button;
      EXPECT_EQ(controls().testButtonState(button, State::Pressed), played) << button;
    }
    frame([&] { ControlKeyboard::keyReleased(c.key); });
    for (int button : c.buttons) EXPECT_TRUE(controls().testButtonState(button, State::Released)) << button;
    frame();
    frame();
  }
  // A key without a mapping returns false for press and release alike.
  EXPECT_FALSE(ControlKeyboard::keyPressed(engine::Key::K));
  EXPECT_FALSE(ControlKeyboard::keyReleased(engine::Key::Num8));
}

TEST_F(ControlManagerTest, IndicesAndStatesWithoutARecordAreIgnoredAndReadInactive) {
  // With one joystick, 1 is the first index past the end. Such an index reads false even for Idle,
  // which an existing joystick always shows.
  for (int index : {-1, 1, 1000}) {
    controls().setJoyState(index, State::Pressed, true, 90, 50);
    controls().setJoyState(index, State::Held, true, 90, 50);
    EXPECT_FALSE(controls().testJoyState(index, State::Idle)) << index;
  }
  for (int index : {-1, 8}) {
    controls().setButtonState(index, State::Released, true);
    EXPECT_FALSE(controls().testButtonState(index, State::Idle)) << index;
  }
  // State values outside the enum's range must be refused before they are used as an index or
  // queued.
  controls().setButtonState(0, State(7), true);
  controls().setJoyState(0, State(-2), true, 1, 1);
  EXPECT_EQ(engine::TaskQueue::main().pending(), 0u);
  EXPECT_FALSE(controls().testButtonState(0, State(5)));
  // Button 0 exists and must be untouched by the bad calls made on it.
  EXPECT_EQ(frame(), (ButtonSeen{false, false, false, true}));

  // A negative count is taken as zero buttons.
  controls().initButtonControlCount(-3);
  EXPECT_EQ(controls().getButtonCount(), 0);
}

TEST_F(ControlManagerTest, ResetKeepsAnglesAndEdgesAlreadyQueuedStillArrive) {
  controls().setJoyState(0, State::Held, true, 135, 70);
  // Queued but not yet delivered when the reset comes, which is the case this test is about.
  controls().setButtonState(0, State::Pressed, true);
  controls().reset();
  const kx::JoyBaseState held = controls().getJoyState(0, State::Held);
  // The reset switches the record off but leaves its numbers, unlike a release, which sets them to
  // zero.
  EXPECT_FALSE(held.active);
  EXPECT_EQ(held.angle, 135);
  EXPECT_EQ(held.strength, 70);
  EXPECT_EQ(frame(), (ButtonSeen{false, false, false, true}));
  // The queued edge arrives after the reset and takes the button out of Idle.
  EXPECT_EQ(frame(), (ButtonSeen{true, false, false, false}));
  // The edge has ended but Idle has not returned, as no release was sent.
  EXPECT_EQ(frame(), (ButtonSeen{false, false, false, false}));

  // Records remade while an edge is queued: the edge lands on the fresh record of that index, or is
  // dropped when the index has none.
  touchBegan(0);
  controls().initButtonControlCount(1);
  // The hold set by touchBegan went with the old record, so the fresh one reads idle until the
  // edge arrives.
  EXPECT_EQ(frame(), (ButtonSeen{false, false, false, true}));
  EXPECT_EQ(frame(), (ButtonSeen{true, false, false, false}));
  touchBegan(0);
  controls().initButtonControlCount(0);
  // The queued edge finds no record for index 0 here and must be dropped without touching the
  // empty table.
  frame();
  frame();
  EXPECT_FALSE(controls().testButtonState(0, State::Pressed));
}

}  // namespace
