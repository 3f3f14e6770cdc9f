// The key listener of the fight and hub scenes. The control keys play joystick 0 and the buttons
// (kx::ControlKeyboard), so a keyboard, or a game controller the host maps to the same keys, drives the
// hero. Releasing the back key asks the platform to quit.
//
// The developer keys work while debugKeys is on (by default in debug builds):
//   3        camera hit shake 10, 10
//   4, 5     a camera zoom cycle to 2.0 (4) or 0.5 (5): 30 frames in, 50 held, 70 out
//   6, 7     the world node's scale set to 1.5 (6) or 1.0 (7)
//   8, 9     on release: slow motion for 180 frames at 0.2 (8) or 0 (9)
//   Z        fight only: the fighter placed as actor 5 is thrown up, its air state becomes 2 and its AI
//            goes to "landHurt3"
//   0, 1, 2  fight only: a shadow clone of the hero that repeats its moves 12 (0, 1) or 24 (2) frames
//            later and is gone after 3600 frames
// The fight's Enter (a pick-up thrown out at the hero) comes with the pick-ups.
#pragma once

#include "engine/core/Input.h"
#include "engine/core/Node.h"

namespace moq {

class GameKeyListener {
 public:
#ifdef NDEBUG
  static inline bool debugKeys = false;
#else
  static inline bool debugKeys = true;
#endif

  // A key handler with the mapping, registered for the scene (fight: with the fight-only keys). The
  // scene removes it when it goes.
  static engine::RefPtr<engine::KeyHandler> attach(engine::Node* scene, bool fight);

  static void keyPressed(engine::Key key, bool fight);
  static void keyReleased(engine::Key key, bool fight);
};

}  // namespace moq
