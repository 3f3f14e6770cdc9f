// Source types 2, 3 and 4: steps that take every touch and end by time or by the end of a node action
// on the mask: a timed wait (which may fade the mask in at its start and out at its end), a node action
// on the mask as it is, and showing the mask (made if need be) through a node action. A node action that
// runs nothing ends its step on the next turn, as the end of an action would, instead of never.
#include "component/editorData/NodeActionDataManager.h"
#include "component/teach/UITeachLayerBase.h"
#include "game/teach/TeachStep.h"
#include "game/teach/TeachTypes.h"

namespace moq {

namespace {

using Overlay = kx::UITeachLayerBase;

enum WaitElement : int { EndFrame = 0, MaskEnterAction = 1, MaskEndAction = 2 };
constexpr int kMaskAction = 0;  // the only element of types 3 and 4

void waitEnter(Overlay* overlay, int teach, int index) {
  const TeachStep step(overlay, teach, index);
  step.setLocked(true, true);
  const int action = step.action(MaskEnterAction);
  if (engine::Node* mask = overlay->getMask(); mask && action >= 0) {
    kx::NodeActionDataManager::getInstance().runActionByNode(mask, action, -1);
  }
}

void waitUpdate(Overlay* overlay, int teach, int index, float) {
  const TeachStep step(overlay, teach, index);
  // Reached or passed: a step entered from inside an update first counts 1, and a negative frame is
  // already behind. The end starts once.
  if (overlay->stepFrames < step.integer(EndFrame) || !kx::TeachManager::getInstance().claimStepEnd()) return;
  const int action = step.action(MaskEndAction);
  engine::Node* mask = overlay->getMask();
  if (mask && action >= 0) {
    step.runThenComplete(mask, action);
  } else {
    step.completeNow();
  }
}

void maskActionEnter(Overlay* overlay, int teach, int index) {
  const TeachStep step(overlay, teach, index);
  step.setLocked(true, true);
  if (engine::Node* mask = overlay->getMask()) {
    step.runThenComplete(mask, step.action(kMaskAction));
  } else {
    // On the next turn: completing inside the enter would enter the next step from here, and a run of
    // such steps would nest one call per step.
    step.complete();
  }
}

void showMaskEnter(Overlay* overlay, int teach, int index) {
  const TeachStep step(overlay, teach, index);
  step.setLocked(true, true);
  step.runThenComplete(step.takeOrMakeMask(), step.action(kMaskAction));
}

}  // namespace

kx::TeachSourceTypeCallBackData makeTeachWaitType() {
  return teachTypeOf(TeachTypeWait, waitEnter, nullptr, nullptr, nullptr, waitUpdate);
}

kx::TeachSourceTypeCallBackData makeTeachMaskActionType() {
  return teachTypeOf(TeachTypeMaskAction, maskActionEnter);
}

kx::TeachSourceTypeCallBackData makeTeachShowMaskType() {
  return teachTypeOf(TeachTypeShowMask, showMaskEnter);
}

}  // namespace moq
