// Presses the autoplayer's intents as control input, the way the keyboard and the on-screen joystick
// write the player-control table: the joystick goes Pressed and Held when pushed, Held follows it while
// it stays pushed, and Held off with Released when it is let go; a button goes Pressed and Held for one
// frame, then Held off and Released. A dialog line is read with the Enter key. Every piece of input it
// makes is handed to `sink` first (the replay recorder), then applied.
#pragma once

#include <functional>

#include "app/FightBot.h"
#include "app/RecordedInput.h"

namespace app {

class ControlTablePresser {
 public:
  static constexpr int kJoystick = 0;
  static constexpr int kAttackButton = 0;
  static constexpr int kJumpButton = 7;

  explicit ControlTablePresser(std::function<void(const RecordedInput&)> sink = nullptr) : sink_(std::move(sink)) {}

  void press(const FightIntent& intent);

 private:
  void send(const RecordedInput& input);
  void button(int index, bool pressNow, bool& held);

  std::function<void(const RecordedInput&)> sink_;
  bool joyHeld_ = false;
  int angle_ = 0;
  int strength_ = 0;
  bool attackHeld_ = false;
  bool jumpHeld_ = false;
  bool enterDown_ = false;
};

}  // namespace app
