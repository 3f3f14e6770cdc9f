/*
 * Selects an action on the owner's clip and starts it in the state and direction the play mode
 * asks for. The constructor settles whether the data names an action at all; without one, or
 * without a clip, the call changes nothing.
 */
#include "game/ai/action/ActionPlayAniAction.h"

#include "component/editorData/BaseAniPlayer.h"
#include "component/object/BaseObject.h"
#include "game/ai/AIReads.h"

namespace moq {

// hasAction has to stay declared before actionID: members are initialised in declaration order,
// and index 1 may be read only once the list's size is known.
ActionPlayAniAction::ActionPlayAniAction(const kx::AIParams& params)
    : hasAction(params.getList(0).size() >= 2),
      actionID(hasAction ? params.getList(0)[1] : 0),
      playMode(params.getInt(1)) {}

kx::AIMachine::ActionRet_t ActionPlayAniAction::operator()(kx::AINameMachine&, kx::AINameContext& context) const {
  kx::BaseAniPlayer* clip = hasAction && context.owner ? clipOf(*context.owner) : nullptr;
  if (!clip) return kx::AIMachine::Continue;
  // Only the switch is skipped for an action already set; modes 0, 1, 3, 4 and 5 still restart it
  // below.
  if (clip->getActionID() != actionID) clip->setActionID(actionID);
  constexpr bool kRestart = true;
  switch (playMode) {
    case 0:
      clip->setPlayState(kx::AniPlayStateOnce, kRestart);
      break;
    case 1:
      clip->setPlayState(kx::AniPlayStateLoop, kRestart);
      break;
    case 3:
      clip->setPlayState(kx::AniPlayStateStop, kRestart);
      break;
    case 4:
      clip->setPlayState(kx::AniPlayStateLoop, kRestart);
      clip->setPlayType(kx::AniPlayTypeBackward, kRestart);
      break;
    case 5:
      clip->setPlayState(kx::AniPlayStateOnce, kRestart);
      clip->setPlayType(kx::AniPlayTypeBackward, kRestart);
      break;
    default:
      break;
  }
  return kx::AIMachine::Continue;
}

}  // namespace moq
