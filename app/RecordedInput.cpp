/*
 * Holds one input event in a form that can be written as a line of text, read back and applied
 * again. The makers and fromText() fill the fields that belong to the event's kind, and toText()
 * and apply() switch on that kind. Enum values are kept as plain numbers, so renumbering those
 * enums would change what stored lines mean.
 */
#include "app/RecordedInput.h"

#include <cstdio>
#include <sstream>

#include "component/control/ControlManager.h"
#include "engine/core/InputRouter.h"

namespace app {

namespace {

// fromText() takes this as the highest key value, so a key numbered above Down would be refused.
constexpr int kLastKey = static_cast<int>(engine::Key::Down);
constexpr int kLastPhase = static_cast<int>(engine::TouchPhase::Cancelled);
// No more fingers than a screen takes; a longer list is not a line we wrote.
constexpr size_t kMostPoints = 16;

// Nine significant digits are enough to bring any finite float back exactly, so a replayed touch
// lands on the recorded point: 0.1f is written as 0.100000001.
std::string floatText(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", double(v));
  return text;
}

}  // namespace

RecordedInput RecordedInput::ofKey(engine::Key key, bool down) {
  RecordedInput input;
  input.kind = Key;
  input.key = static_cast<int>(key);
  input.on = down;
  return input;
}

RecordedInput RecordedInput::ofTouches(engine::TouchPhase phase, const std::vector<engine::TouchPoint>& points) {
  RecordedInput input;
  input.kind = Touch;
  input.phase = static_cast<int>(phase);
  for (const engine::TouchPoint& point : points) input.points.push_back({point.id, point.position.x, point.position.y});
  return input;
}

RecordedInput RecordedInput::ofJoy(int index, int state, bool on, int angle, int strength) {
  RecordedInput input;
  input.kind = Joy;
  input.index = index;
  input.state = state;
  input.on = on;
  input.angle = angle;
  input.strength = strength;
  return input;
}

RecordedInput RecordedInput::ofButton(int index, int state, bool on) {
  RecordedInput input;
  input.kind = Button;
  input.index = index;
  input.state = state;
  input.on = on;
  return input;
}

// Keys and touches are queued in the input router for its next dispatch, while joystick and button
// states are written to the control table at once.
void RecordedInput::apply() const {
  kx::ControlManager& controls = kx::ControlManager::getInstance();
  using State = kx::ControlManager::ControlState;
  switch (kind) {
    case Key:
      engine::InputRouter::shared().queueKey(static_cast<engine::Key>(key), on);
      break;
    case Touch: {
      std::vector<engine::TouchPoint> touches;
      for (const Point& point : points) touches.push_back({point.id, {point.x, point.y}});
      engine::InputRouter::shared().queueTouches(static_cast<engine::TouchPhase>(phase), std::move(touches));
      break;
    }
    case Joy:
      controls.setJoyState(index, static_cast<State>(state), on, angle, strength);
      break;
    case Button:
      controls.setButtonState(index, static_cast<State>(state), on);
      break;
  }
}

// The order of the fields must match fromText(). A joystick line "joy 0 1 1 90 100" holds index 0,
// state 1, on, angle 90 and strength 100.
std::string RecordedInput::toText() const {
  std::ostringstream out;
  switch (kind) {
    case Key:
      out << "key " << key << ' ' << int(on);
      break;
    case Touch:
      out << "touch " << phase << ' ' << points.size();
      for (const Point& point : points)
        out << ' ' << point.id << ' ' << floatText(point.x) << ' ' << floatText(point.y);
      break;
    case Joy:
      out << "joy " << index << ' ' << state << ' ' << int(on) << ' ' << angle << ' ' << strength;
      break;
    case Button:
      out << "button " << index << ' ' << state << ' ' << int(on);
      break;
  }
  return out.str();
}

std::optional<RecordedInput> RecordedInput::fromText(const std::string& text) {
  std::istringstream in(text);
  std::string word;
  in >> word;
  RecordedInput input;
  int on = 0;
  // No kind is set in this branch, so it relies on a new RecordedInput starting as Key.
  if (word == "key") {
    in >> input.key >> on;
    if (!in || input.key < 0 || input.key > kLastKey) return std::nullopt;
  } else if (word == "touch") {
    size_t count = 0;
    in >> input.phase >> count;
    // The count is checked before the resize, so a bad line cannot ask for a huge list. A negative
    // count wraps to a very large one and is refused too.
    if (!in || input.phase < 0 || input.phase > kLastPhase || count == 0 || count > kMostPoints) return std::nullopt;
    input.kind = Touch;
    input.points.resize(count);
    for (Point& point : input.points) in >> point.id >> point.x >> point.y;
    // One test after the loop is enough, because a stream that failed once stays failed.
    if (!in) return std::nullopt;
  } else if (word == "joy") {
    input.kind = Joy;
    in >> input.index >> input.state >> on >> input.angle >> input.strength;
    if (!in) return std::nullopt;
  } else if (word == "button") {
    input.kind = Button;
    in >> input.index >> input.state >> on;
    if (!in) return std::nullopt;
  } else {
    return std::nullopt;
  }
  // Read as a number so that a 2 is refused and not taken for true; a touch line has no such field
  // and keeps the 0.
  if (on != 0 && on != 1) return std::nullopt;
  input.on = on == 1;
  std::string rest;
  // A further word makes the whole line invalid, while spaces at its end do no harm.
  if (in >> rest) return std::nullopt;
  return input;
}

}  // namespace app
