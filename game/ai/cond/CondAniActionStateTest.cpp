/*
 * Tests how the owner's clip is playing. Kinds 0, 1, 4 and 5 need both the play state and the
 * direction to match, while 2 and 3 take no account of direction.
 */
#include "game/ai/cond/CondAniActionStateTest.h"

#include "component/editorData/BaseAniPlayer.h"
#include "component/object/BaseObject.h"
#include "game/ai/AIReads.h"

namespace moq {

bool CondAniActionStateTest::operator()(kx::AINameMachine&, kx::AINameContext& context) const {
  const kx::BaseAniPlayer* clip = context.owner ? clipOf(*context.owner) : nullptr;
  if (!clip) return false;
  const kx::AniPlayState state = clip->getPlayState();
  // Tested separately from reverse, so a play type that is neither of the two satisfies none of
  // the directed kinds.
  const bool forward = clip->getPlayType() == kx::AniPlayTypeForward;
  const bool reverse = clip->getPlayType() == kx::AniPlayTypeBackward;
  switch (kind) {
    case 0:
      return state == kx::AniPlayStateOnce && forward;
    case 1:
      return state == kx::AniPlayStateLoop && forward;
    case 2:
      return clip->isPlayOver();
    case 3:
      return state == kx::AniPlayStateStop;
    case 4:
      return state == kx::AniPlayStateLoop && reverse;
    case 5:
      return state == kx::AniPlayStateOnce && reverse;
    default:
      return false;
  }
}

}  // namespace moq
