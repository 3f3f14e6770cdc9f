/*
 * Compares each intent with what is still held from the call before and sends only the changes. It
 * therefore needs a call every frame, even with nothing to press, since a button or Enter comes up
 * in the call after it went down.
 */
#include "app/ControlTablePresser.h"

#include "component/control/ControlManager.h"

namespace app {

namespace {

using State = kx::ControlManager::ControlState;

}  // namespace

void ControlTablePresser::send(const RecordedInput& input) {
  if (sink_) sink_(input);
  input.apply();
}

// A held button is let go whatever pressNow says, so a press asked for in every frame alternates
// between down and up.
void ControlTablePresser::button(int index, bool pressNow, bool& held) {
  if (held) {
    send(RecordedInput::ofButton(index, State::Held, false));
    send(RecordedInput::ofButton(index, State::Released, true));
    held = false;
  } else if (pressNow) {
    send(RecordedInput::ofButton(index, State::Pressed, true));
    send(RecordedInput::ofButton(index, State::Held, true));
    held = true;
  }
}

void ControlTablePresser::press(const FightIntent& intent) {
  if (intent.move) {
    if (!joyHeld_) send(RecordedInput::ofJoy(kJoystick, State::Pressed, true, intent.angle, intent.strength));
    // A steady push sends nothing; only a new angle or strength does.
    if (!joyHeld_ || intent.angle != angle_ || intent.strength != strength_)
      send(RecordedInput::ofJoy(kJoystick, State::Held, true, intent.angle, intent.strength));
    joyHeld_ = true;
    angle_ = intent.angle;
    strength_ = intent.strength;
  } else if (joyHeld_) {
    send(RecordedInput::ofJoy(kJoystick, State::Held, false, 0, 0));
    // Released carries the last angle and strength pushed, not those of an intent that has no
    // move.
    send(RecordedInput::ofJoy(kJoystick, State::Released, true, angle_, strength_));
    joyHeld_ = false;
  }
  button(kAttackButton, intent.attack, attackHeld_);
  button(kJumpButton, intent.jump, jumpHeld_);
  // The dialog panel reads on as Enter comes up; a frame down and a frame up.
  if (enterDown_) {
    send(RecordedInput::ofKey(engine::Key::Enter, false));
    enterDown_ = false;
  } else if (intent.readDialog) {
    send(RecordedInput::ofKey(engine::Key::Enter, true));
    enterDown_ = true;
  }
}

}  // namespace app
