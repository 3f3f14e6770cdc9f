// Presses the autoplayer's intents on the fight HUD's own controls, as fingers would: the on-screen
// joystick and the attack and jump buttons of "fm1" get touches through the input router, each control
// with a touch id of its own so the joystick can stay held while a button is tapped. The joystick's touch
// lands on the push's point (a hair inside the rim for a full push), follows the push while it lasts and ends when it
// is let go; a button's touch begins in one frame and ends in the next. A dialog line is read with the Enter key. The
// touches are queued for the next input step, as the platform's are, so a recording keeps them as it keeps a player's
// and a replay queues them again.
#pragma once

#include <optional>

#include "app/FightBot.h"
#include "engine/core/Vec2.h"

namespace app {

class HudTouchPresser {
 public:
  static constexpr int kJoystickTouch = 11;
  static constexpr int kAttackTouch = 12;
  static constexpr int kJumpTouch = 13;
  static constexpr int kLandingStrength = 98;

  // True while the HUD shows a joystick to press: without one the fight is pressed another way.
  static bool hudIsUp();

  void press(const FightIntent& intent);
  // A finger is still on one of the HUD's controls.
  bool touching() const { return joystick_.down || attack_.down || jump_.down; }

 private:
  struct Finger {
    int id;
    bool down = false;
    engine::Vec2 at;
  };
  static void touch(int phase, const Finger& finger);
  void tap(Finger& finger, int controlKey, bool pressNow);

  Finger joystick_{kJoystickTouch, false, {}};
  Finger attack_{kAttackTouch, false, {}};
  Finger jump_{kJumpTouch, false, {}};
  bool enterDown_ = false;
};

}  // namespace app
