/*
 * Describes the five kinds of tutorial step for the content tool and hands their callback sets to
 * the tutorial runner. The tables list the elements of each kind by position, and the callbacks
 * read a step's values by those same positions, so a table and its callbacks have to change
 * together. An id ties the two halves: it is the index of the kind's row in the table and the key
 * its callbacks are registered under.
 */
#include "game/teach/TeachTypes.h"

#include "component/teach/TeachDataManager.h"
#include "game/scene/RuntimeConfigManager.h"

namespace moq {

namespace {

using Kind = kx::SourceTeachType;

// The text bubble's eight elements and its exit action, the same in taps and drags.
void addBubble(std::vector<TeachElementInfo>& elements) {
  // Only the order links these rows to the callbacks: a row inserted in the middle would shift
  // each later position, and a step would then read, say, its padding as a font size.
  elements.insert(elements.end(), {{Kind::ListChoice, "showBubble"},
                                   {Kind::String, "bubbleText"},
                                   {Kind::Rect, "bubbleArea"},
                                   {Kind::String, "bubblePicture"},
                                   {Kind::Vec2, "bubbleInsetOrigin"},
                                   {Kind::Vec2, "bubbleInsetSize"},
                                   {Kind::Vec2, "bubblePadding"},
                                   {Kind::Float, "bubbleFontSize"},
                                   {Kind::NodeAction, "bubbleEnter"},
                                   {Kind::NodeAction, "bubbleExit"}});
}

// The rows listed here take positions 0 to 12 and match TapElement in TeachTapType.cpp value for
// value.
TeachTypeInfo tap() {
  TeachTypeInfo type{TeachTypeTap,
                     "tap",
                     {{Kind::Rect, "target"},
                      {Kind::ListChoice, "showMask"},
                      {Kind::Int, "maskOpacity"},
                      {Kind::String, "cutOutPicture"},
                      {Kind::Float, "alphaThreshold"},
                      {Kind::NodeAction, "cutOutEnter"},
                      {Kind::NodeAction, "cutOutExit"},
                      {Kind::AniPair, "pointerAnimation"},
                      {Kind::Vec2, "pointerOffset"},
                      {Kind::NodeAction, "pointerEnter"},
                      {Kind::NodeAction, "pointerExit"},
                      {Kind::Int, "framesBeforeRelease"},
                      {Kind::Int, "completeAtFrame"}}};
  // Thirteen elements stand before it, so the bubble starts at 13 and its exit action lands on 22,
  // the values of Bubble and BubbleExit.
  addBubble(type.elements);
  // Has to follow the bubble: this is position 23, where passesThrough() reads it, and a 1 there
  // lets the tap reach the control below.
  type.elements.push_back({Kind::ListChoice, "passThrough"});
  return type;
}

// The row named "unused" still takes position 20, which keeps the bubble's first element at 21 and
// its exit at 30; dropping it would move the whole bubble down by one.
TeachTypeInfo drag() {
  TeachTypeInfo type{TeachTypeDrag,
                     "drag",
                     {{Kind::ListChoice, "onlyOnRelease"},
                      {Kind::ListChoice, "stayInside"},
                      {Kind::Rect, "startArea"},
                      {Kind::Rect, "endArea"},
                      {Kind::ListChoice, "showMask"},
                      {Kind::Int, "maskOpacity"},
                      {Kind::Float, "alphaThreshold"},
                      {Kind::String, "startPicture"},
                      {Kind::NodeAction, "startEnter"},
                      {Kind::NodeAction, "startExit"},
                      {Kind::String, "endPicture"},
                      {Kind::NodeAction, "endEnter"},
                      {Kind::NodeAction, "endExit"},
                      {Kind::AniPair, "pointerAnimation"},
                      {Kind::ListChoice, "pointerTravels"},
                      {Kind::Float, "journeySeconds"},
                      {Kind::Vec2, "pointerOffset"},
                      {Kind::NodeAction, "pointerEnter"},
                      {Kind::NodeAction, "pointerExit"},
                      {Kind::Int, "framesBeforeDrag"},
                      {Kind::Int, "unused"}}};
  addBubble(type.elements);
  return type;
}

}  // namespace

// Built once, on the first call, so the returned reference stays good until the program exits. The
// rows stand in id order, so a kind's id is also its index.
const std::vector<TeachTypeInfo>& teachTypeInfos() {
  static const std::vector<TeachTypeInfo> types = {
      tap(),
      drag(),
      {TeachTypeWait,
       "wait",
       {{Kind::Int, "endFrame"}, {Kind::NodeAction, "maskEnter"}, {Kind::NodeAction, "maskEnd"}}},
      {TeachTypeMaskAction, "maskAction", {{Kind::NodeAction, "action"}}},
      {TeachTypeShowMask, "showMask", {{Kind::NodeAction, "action"}}},
  };
  return types;
}

kx::TeachSourceTypeCallBackData teachTypeOf(int id, kx::TeachSourceTypeCallBackData::Enter enter,
                                            kx::TeachSourceTypeCallBackData::TouchBegan began,
                                            kx::TeachSourceTypeCallBackData::TouchCall moved,
                                            kx::TeachSourceTypeCallBackData::TouchCall ended,
                                            kx::TeachSourceTypeCallBackData::Update update) {
  kx::TeachSourceTypeCallBackData type;
  type.sourceType = id;
  type.onEnter_ = std::move(enter);
  // Assigned only when given, since assigning an empty callback would wipe out the default that
  // claims the touch.
  if (began) type.onTouchBeganCallBack_ = std::move(began);
  // This one may be left empty; the tap, for instance, passes nullptr for it.
  type.onTouchMovedCallBack_ = std::move(moved);
  type.onTouchEndedCallBack_ = std::move(ended);
  type.onUpdateCallBack_ = std::move(update);
  return type;
}

// Each key has to equal the source type's position in the data; the tap's set carries the same
// number in its sourceType.
void RuntimeConfigManager::registerTeachType() {
  kx::TeachManager& runner = kx::TeachManager::getInstance();
  runner.registerTeachSourceTypeCallBack(TeachTypeTap, makeTeachTapType());
  runner.registerTeachSourceTypeCallBack(TeachTypeDrag, makeTeachDragType());
  runner.registerTeachSourceTypeCallBack(TeachTypeWait, makeTeachWaitType());
  runner.registerTeachSourceTypeCallBack(TeachTypeMaskAction, makeTeachMaskActionType());
  runner.registerTeachSourceTypeCallBack(TeachTypeShowMask, makeTeachShowMaskType());
}

}  // namespace moq
