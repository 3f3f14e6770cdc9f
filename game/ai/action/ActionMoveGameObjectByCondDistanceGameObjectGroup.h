// Action 8 (move mode, facing mode, speed × 10, no-vertical flag, speed property): approaches the run's
// target (move mode 0), backs away from it (1) or only turns (any other mode).
//
// Facing: mode 1 turns away from the target, 2 keeps the facing, any other turns towards it. The speed is
// the parameter / 10, or the owner's property of that id / 10 when the id is 1 or more, never below 0;
// during a slow motion that does not spare the owner's data type it is scaled by the slow motion.
// - Approaching closes the x gap by up to the speed while the collision boxes do not overlap in x (the
//   owner stops at the target's box), and the depth gap by up to the speed unless vertical moves are off.
// - Backing away steps the speed away from the target in x, and in depth by a vertical choice drawn
//   again at the first run of every group: away from the viewer, towards it or none, each a third of
//   the time (always none when vertical moves are off). The choice belongs to this action of this
//   machine and starts as none.
// Moves are added to the owner's movement offset. Without a target the action logs and does nothing.
#pragma once

#include "component/ai/AIMachineT.h"
#include "component/ai/AIParams.h"

namespace moq {

class ActionMoveGameObjectByCondDistanceGameObjectGroup {
 public:
  enum Vertical : int { DecreaseDepth = 0, IncreaseDepth = 1, NoVertical = 2 };

  explicit ActionMoveGameObjectByCondDistanceGameObjectGroup(const kx::AIParams& params)
      : moveMode(params.getInt(0)),
        faceMode(params.getInt(1)),
        speedX10(params.getInt(2)),
        noVertical(params.getInt(3) == 1),
        speedProperty(params.getInt(4)) {}
  kx::AIMachine::ActionRet_t operator()(kx::AINameMachine& machine, kx::AINameContext& context);

  int moveMode;
  int faceMode;
  int speedX10;
  bool noVertical;
  int speedProperty;
  Vertical vertical = NoVertical;
};

}  // namespace moq
