// Where to touch the fight HUD to play a control: the point on the on-screen joystick for a push in a
// direction, and the centre of the shown button that sends a control key. What plays the fight by touch
// (the autoplayer, tests) presses the HUD's own widgets with these, exactly as a finger would.
#pragma once

#include <optional>

#include "engine/core/Vec2.h"

namespace moq {

struct FightHudTouchPoints {
  // In design coordinates (y up). Degrees clockwise from straight up; strength in percent of the full
  // push (squared distance over squared radius). None without a shown joystick on the HUD.
  static std::optional<engine::Vec2> joystick(float degrees, int strength);
  // The centre of the first shown button or skill button of the HUD that sends the control key; none
  // when no shown one does.
  static std::optional<engine::Vec2> button(int controlKey);
};

}  // namespace moq
