// Source type 1: drag from one area to another. Both areas are cut out of the mask, the pointer can
// travel from the start to the end again and again, and the drag itself reaches the controls below (the
// joystick it teaches). A drag must begin in the start area once the step has run long enough; it
// completes on reaching the end area or, when the step says so, only on being released there. A step
// may also fail a drag that leaves both areas: it then waits for a new one from the start.
#include "component/common/Tools.h"
#include "component/teach/UITeachLayerBase.h"
#include "engine/core/actions/Containers.h"
#include "engine/core/actions/TransformActions.h"
#include "game/teach/TeachStep.h"
#include "game/teach/TeachTypes.h"

namespace moq {

namespace {

using Overlay = kx::UITeachLayerBase;

enum DragElement : int {
  OnlyOnRelease = 0,
  StayInside = 1,
  StartArea = 2,
  EndArea = 3,
  ShowMask = 4,
  MaskOpacity = 5,
  AlphaThreshold = 6,
  StartPicture = 7,
  StartEnter = 8,
  StartExit = 9,
  EndPicture = 10,
  EndEnter = 11,
  EndExit = 12,
  PointerAnimation = 13,
  PointerTravels = 14,
  JourneySeconds = 15,
  PointerOffset = 16,
  PointerEnter = 17,
  PointerExit = 18,
  FramesBeforeDrag = 19,
  Bubble = 21,  // the bubble's eight elements from here; 20 has no effect
  BubbleExit = 30,
};

// The pointer's journey back is near instant, so it seems to start again at the start area.
constexpr float kJourneyBackSeconds = 0.01f;

bool tooEarly(const TeachStep& step) {
  return step.overlay().stepFrames < step.integer(FramesBeforeDrag);
}

void retireShown(const TeachStep& step) {
  step.retire(Overlay::kFirstCutOutTag, step.action(StartExit));
  step.retire(Overlay::kSecondCutOutTag, step.action(EndExit));
  step.retire(Overlay::kTextBubbleTag, step.action(BubbleExit));
  step.retire(Overlay::kPointerTag, step.action(PointerExit));
}

engine::Vec2 scenePoint(engine::Rect area, engine::Vec2 offset) {
  return kx::Tools::ConvertPointToGL({area.midX() + offset.x, area.midY() + offset.y});
}

void enter(Overlay* overlay, int teach, int index) {
  const TeachStep step(overlay, teach, index);
  const engine::Rect start = step.rect(StartArea);
  const engine::Rect end = step.rect(EndArea);
  if (step.beginHighlight(ShowMask, MaskOpacity, AlphaThreshold)) {
    step.cutOut(step.text(StartPicture), start, Overlay::kFirstCutOutTag, step.action(StartEnter));
    step.cutOut(step.text(EndPicture), end, Overlay::kSecondCutOutTag, step.action(EndEnter));
  }
  step.textBubble(Bubble);
  engine::Node* pointer = step.pointer(PointerAnimation, start, PointerOffset, PointerEnter);
  if (pointer && step.list(PointerTravels) == 1) {
    const engine::Vec2 offset = step.point(PointerOffset);
    pointer->runAction(engine::RepeatForever::create(
        engine::Sequence::of(engine::MoveTo::create(step.real(JourneySeconds), scenePoint(end, offset)),
                             engine::MoveTo::create(kJourneyBackSeconds, scenePoint(start, offset)))));
  }
}

bool touchBegan(Overlay* overlay, const engine::Touch& touch, engine::InputEvent&, int teach, int index) {
  const TeachStep step(overlay, teach, index);
  if (!tooEarly(step) && step.rect(StartArea).containsPoint(touch.view)) {
    step.setLocked(false, false);
  } else {
    step.setLocked(true, true);
  }
  return true;
}

void touchMoved(Overlay* overlay, const engine::Touch& touch, engine::InputEvent&, int teach, int index) {
  const TeachStep step(overlay, teach, index);
  if (tooEarly(step)) {
    overlay->setSwallowTouches(true);
    return;
  }
  const bool inStart = step.rect(StartArea).containsPoint(touch.view);
  const bool inEnd = step.rect(EndArea).containsPoint(touch.view);
  if (step.list(StayInside) == 1 && !inStart && !inEnd) step.setLocked(true, true);  // the drag has failed
  if (step.list(OnlyOnRelease) != 1 && inEnd && !overlay->isTouchCallBackLocked()) {
    retireShown(step);
    overlay->setTouchCallBackLocked(true);
    step.complete();
  }
  overlay->setSwallowTouches(false);
}

void touchEnded(Overlay* overlay, const engine::Touch& touch, engine::InputEvent&, int teach, int index) {
  const TeachStep step(overlay, teach, index);
  if (tooEarly(step)) {
    overlay->setSwallowTouches(true);
    return;
  }
  overlay->setSwallowTouches(false);
  if (!overlay->isTouchCallBackLocked() && step.rect(EndArea).containsPoint(touch.view)) {
    retireShown(step);
    step.complete();
  }
}

}  // namespace

kx::TeachSourceTypeCallBackData makeTeachDragType() {
  return teachTypeOf(TeachTypeDrag, enter, touchBegan, touchMoved, touchEnded);
}

}  // namespace moq
