// The small value by which the whole game names an animation to play: which class's animation file,
// which action and sequence entry, whether the player advances itself, and how it plays.
#pragma once

namespace kx {

enum AniPlayState : int {
  AniPlayStateLoop = 0,
  AniPlayStateOnce = 1,
  AniPlayStateStop = 2,
};

enum AniPlayType : int {
  AniPlayTypeForward = 0,
  AniPlayTypeBackward = 1,
};

struct AnimationID {
  int classID = 0;
  int actionID = 0;
  int sequenceID = 0;
  bool selfUpdate = true;
  AniPlayState playState = AniPlayStateLoop;
  AniPlayType playType = AniPlayTypeForward;

  AnimationID() = default;
  AnimationID(int classID_, int actionID_, int sequenceID_, bool selfUpdate_, AniPlayState playState_,
              AniPlayType playType_)
      : classID(classID_),
        actionID(actionID_),
        sequenceID(sequenceID_),
        selfUpdate(selfUpdate_),
        playState(playState_),
        playType(playType_) {}

  // All six fields, in declaration order.
  bool operator==(const AnimationID&) const = default;
};

}  // namespace kx
