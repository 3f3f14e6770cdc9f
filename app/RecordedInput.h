// One piece of input as a replay file keeps it: a key or touches that the input step dispatched, or a
// write to the player-control table (a joystick or button state) that the autoplayer pressed. apply()
// gives it to the game the way it first arrived: keys and touches are queued for the next input step,
// control writes go to the table at once.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Input.h"

namespace app {

struct RecordedInput {
  enum Kind { Key, Touch, Joy, Button };
  struct Point {
    int id = 0;
    float x = 0.0f, y = 0.0f;
    bool operator==(const Point&) const = default;
  };

  Kind kind = Key;
  // Key: the key and whether it went down. Touch: the phase (as its number) and the points. Joy and
  // Button: the control's index, the state (ControlManager::ControlState), on, and a joystick's angle
  // and strength.
  int key = 0;
  bool on = false;
  int phase = 0;
  std::vector<Point> points;
  int index = 0;
  int state = 0;
  int angle = 0;
  int strength = 0;

  static RecordedInput ofKey(engine::Key key, bool down);
  static RecordedInput ofTouches(engine::TouchPhase phase, const std::vector<engine::TouchPoint>& points);
  static RecordedInput ofJoy(int index, int state, bool on, int angle, int strength);
  static RecordedInput ofButton(int index, int state, bool on);

  void apply() const;

  // One line of text, and back (nullopt for a line that is not one); floats keep every bit.
  std::string toText() const;
  static std::optional<RecordedInput> fromText(const std::string& text);

  bool operator==(const RecordedInput&) const = default;
};

}  // namespace app
