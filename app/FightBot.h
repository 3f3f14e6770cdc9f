// The fight's autoplayer, its decisions only: once a frame it looks at the fight (the hero, the enemies
// that are up, a dialog line waiting to be read) and says what a player would do with the controls now:
// where to push the joystick, and whether to strike, jump or read on. It never changes the fight itself;
// a presser (ControlTablePresser) turns its intents into control input, so the same decisions can be
// pressed through the control table or through the on-screen controls.
//
// The plan is simple and the same on every run: read every dialog line; go for the nearest enemy that is
// up, line up with it on its depth a blow's reach away on the side the hero is on, face it and strike
// (pressing again while a blow is out, which runs the chain); with nobody to fight, run to the right.
#pragma once

#include <cstdint>

namespace app {

struct FightIntent {
  bool move = false;  // the joystick pushed at angle (degrees clockwise from up) with strength (percent)
  int angle = 0;
  int strength = 0;
  bool attack = false;  // button 0 pressed in this frame
  bool jump = false;    // button 7 pressed in this frame
  bool readDialog = false;

  bool operator==(const FightIntent&) const = default;
};

class FightBot {
 public:
  // A blow lands from this far (the hero's jab reaches 46 pixels ahead, an enemy's body is half as wide).
  static constexpr float kStrikeDistance = 34.0f;
  static constexpr float kLineUpSlack = 8.0f;
  static constexpr float kDepthSlack = 5.0f;
  // Farther than this the hero runs.
  static constexpr float kRunDistance = 160.0f;
  static constexpr int kWalkStrength = 50;
  static constexpr int kRunStrength = 100;
  // Frames between two presses of the attack button: the chain takes a press once a blow is out.
  static constexpr int kPressEvery = 10;

  // What to do in the frame after the one that just ran.
  FightIntent decide();

 private:
  int64_t frame_ = 0;
  int64_t lastPress_ = -1000;
  bool pressedLastFrame_ = false;
};

}  // namespace app
