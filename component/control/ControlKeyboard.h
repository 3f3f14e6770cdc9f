// The keys that play the on-screen controls: A, D, W and S are joystick 0; J is button 0, Y buttons 1
// and 4, U buttons 2 and 5, I buttons 3 and 6, H button 7. A key sends what the widget it stands for
// sends, so a keyboard, or a game controller that the host turns into the same keys, drives the hero
// exactly as touches do.
#pragma once

#include "engine/core/Input.h"

namespace kx {

struct ControlKeyboard {
  // Down: the control's Pressed edge, then Held (a joystick key with its angle; A and D push at
  // strength 50, W and S at 0). False, with nothing sent, for a key that is none of them.
  static bool keyPressed(engine::Key key);
  // Up: Held off, then the Released edge; a joystick key releases with its angle and strength 50.
  static bool keyReleased(engine::Key key);
};

}  // namespace kx
