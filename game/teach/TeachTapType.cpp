// Source type 0: tap a highlighted area. The mask darkens the screen with a hole over the target, a
// bubble says what to do and a pointer points at it. A tap that begins and ends inside the target
// completes the step once the step has run long enough; with pass-through the tap also reaches the
// control below (the real button the tutorial teaches). The step may also complete by itself after
// some frames, with pass-through by tapping the target's centre as a player would.
#include "component/teach/UITeachLayerBase.h"
#include "engine/core/InputRouter.h"
#include "engine/core/TaskQueue.h"
#include "game/teach/TeachStep.h"
#include "game/teach/TeachTypes.h"

namespace moq {

namespace {

using Overlay = kx::UITeachLayerBase;

enum TapElement : int {
  Target = 0,
  ShowMask = 1,
  MaskOpacity = 2,
  CutOutPicture = 3,
  AlphaThreshold = 4,
  CutOutEnter = 5,
  CutOutExit = 6,
  PointerAnimation = 7,
  PointerOffset = 8,
  PointerEnter = 9,
  PointerExit = 10,
  FramesBeforeRelease = 11,
  CompleteAtFrame = 12,
  Bubble = 13,  // the bubble's eight elements from here
  BubbleExit = 22,
  PassThrough = 23,
};

bool passesThrough(const TeachStep& step) {
  return step.list(PassThrough) == 1;
}

void retireShown(const TeachStep& step) {
  step.retire(Overlay::kFirstCutOutTag, step.action(CutOutExit));
  step.retire(Overlay::kTextBubbleTag, step.action(BubbleExit));
  step.retire(Overlay::kPointerTag, step.action(PointerExit));
}

void enter(Overlay* overlay, int teach, int index) {
  const TeachStep step(overlay, teach, index);
  const engine::Rect target = step.rect(Target);
  if (step.beginHighlight(ShowMask, MaskOpacity, AlphaThreshold)) {
    step.cutOut(step.text(CutOutPicture), target, Overlay::kFirstCutOutTag, step.action(CutOutEnter));
  }
  step.textBubble(Bubble);
  step.pointer(PointerAnimation, target, PointerOffset, PointerEnter);
}

bool touchBegan(Overlay* overlay, const engine::Touch& touch, engine::InputEvent&, int teach, int index) {
  const TeachStep step(overlay, teach, index);
  if (step.rect(Target).containsPoint(touch.view)) {
    step.setLocked(false, !passesThrough(step));
  } else {
    step.setLocked(true, true);
  }
  return true;
}

void touchEnded(Overlay* overlay, const engine::Touch& touch, engine::InputEvent&, int teach, int index) {
  const TeachStep step(overlay, teach, index);
  if (!step.rect(Target).containsPoint(touch.view) || overlay->isTouchCallBackLocked()) {
    step.setLocked(true, true);
    return;
  }
  step.setLocked(false, !passesThrough(step));
  if (overlay->stepFrames < step.integer(FramesBeforeRelease)) return;
  retireShown(step);
  step.complete();
}

void update(Overlay* overlay, int teach, int index, float) {
  const TeachStep step(overlay, teach, index);
  const int frame = step.integer(CompleteAtFrame);
  if (frame < 1 || overlay->stepFrames != frame) return;
  if (!passesThrough(step)) {
    retireShown(step);
    step.complete();
    return;
  }
  // A tap at the target's centre, which the control below contains (a corner of the area may miss it);
  // it goes the normal way, through this step's touch callbacks and on to the control.
  const engine::Rect target = step.rect(Target);
  const engine::Vec2 centre(target.midX(), target.midY());
  engine::InputRouter::shared().inject(engine::TouchPhase::Began, 0, centre);
  engine::TaskQueue::main().post(
      [centre] { engine::InputRouter::shared().inject(engine::TouchPhase::Ended, 0, centre); });
}

}  // namespace

kx::TeachSourceTypeCallBackData makeTeachTapType() {
  return teachTypeOf(TeachTypeTap, enter, touchBegan, nullptr, touchEnded, update);
}

}  // namespace moq
