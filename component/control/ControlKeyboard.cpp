/*
 * Translates keys into joystick and button states of ControlManager by searching two tables. A
 * press sets Pressed and then Held; a release clears Held and sets Released. Pressed is not
 * cleared here, nor is Released. The result tells the caller whether the key was in a table; an
 * unknown key changes no state.
 */
#include "component/control/ControlKeyboard.h"

#include <array>

#include "component/control/ControlManager.h"

namespace kx {

namespace {

using State = ControlManager::ControlState;

struct JoyKey {
  engine::Key key;
  // Degrees clockwise from W: D is 90, S is 180 and A is 270.
  int angle;
  int strength;
};

// Up and down push with no strength: that is how the game's keyboard has always sent them.
constexpr std::array<JoyKey, 4> kJoyKeys{{
    {engine::Key::A, 270, 50},
    {engine::Key::D, 90, 50},
    {engine::Key::W, 0, 0},
    {engine::Key::S, 180, 0},
}};
constexpr int kReleaseStrength = 50;
constexpr int kJoystick = 0;

// A key plays one or two buttons; -1 is no second button.
struct ButtonKey {
  engine::Key key;
  std::array<int, 2> buttons;
};

constexpr std::array<ButtonKey, 5> kButtonKeys{{
    {engine::Key::J, {0, -1}},
    {engine::Key::Y, {1, 4}},
    {engine::Key::U, {2, 5}},
    {engine::Key::I, {3, 6}},
    {engine::Key::H, {7, -1}},
}};

// Null means the key does not steer. No key stands in both tables, so the order of the two
// searches does not matter.
const JoyKey* joyKey(engine::Key key) {
  for (const JoyKey& entry : kJoyKeys)
    if (entry.key == key) return &entry;
  return nullptr;
}

const ButtonKey* buttonKey(engine::Key key) {
  for (const ButtonKey& entry : kButtonKeys)
    if (entry.key == key) return &entry;
  return nullptr;
}

}  // namespace

bool ControlKeyboard::keyPressed(engine::Key key) {
  ControlManager& controls = ControlManager::getInstance();
  if (const JoyKey* joy = joyKey(key)) {
    controls.setJoyState(kJoystick, State::Pressed, true, joy->angle, joy->strength);
    controls.setJoyState(kJoystick, State::Held, true, joy->angle, joy->strength);
    return true;
  }
  if (const ButtonKey* button = buttonKey(key)) {
    // One key drives both of its buttons in the same call: Y sets 1 and 4, while J sets only 0.
    for (int index : button->buttons) {
      if (index < 0) continue;
      controls.setButtonState(index, State::Pressed, true);
      controls.setButtonState(index, State::Held, true);
    }
    return true;
  }
  return false;
}

bool ControlKeyboard::keyReleased(engine::Key key) {
  ControlManager& controls = ControlManager::getInstance();
  if (const JoyKey* joy = joyKey(key)) {
    controls.setJoyState(kJoystick, State::Held, false, 0, 0);
    // Released carries the angle of the key let go and a fixed strength of 50, even for W and S,
    // which push with 0.
    controls.setJoyState(kJoystick, State::Released, true, joy->angle, kReleaseStrength);
    return true;
  }
  if (const ButtonKey* button = buttonKey(key)) {
    for (int index : button->buttons) {
      if (index < 0) continue;
      controls.setButtonState(index, State::Held, false);
      controls.setButtonState(index, State::Released, true);
    }
    return true;
  }
  return false;
}

}  // namespace kx
