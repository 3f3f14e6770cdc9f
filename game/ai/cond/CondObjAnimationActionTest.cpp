#include "game/ai/cond/CondObjAnimationActionTest.h"

#include "component/editorData/AniPlayer.h"
#include "component/object/BaseObject.h"
#include "game/ai/OptSymbol.h"

namespace moq {

CondObjAnimationActionTest::CondObjAnimationActionTest(const kx::AIParams& params)
    : op(params.getInt(0)), hasAction(params.getList(1).size() >= 2), actionID(hasAction ? params.getList(1)[1] : 0) {}

bool CondObjAnimationActionTest::operator()(kx::AINameMachine&, kx::AINameContext& context) const {
  if (!hasAction || !context.owner) return false;
  const kx::AniPlayer* node = context.owner->getAniPlayer();
  if (!node) return false;
  const kx::BaseAniPlayer* clip = node->getInnerPlayer();
  return getValueByOptSymbol(op, actionID, clip ? clip->getActionID() : 0);
}

}  // namespace moq
