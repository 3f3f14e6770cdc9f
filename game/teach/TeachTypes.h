// The five kinds of tutorial step, each a set of callbacks for the tutorial runner, registered under the
// source type's position in "teachData.bin" (RuntimeConfigManager::registerTeachType). A content
// compiler writes the source types in this order, each with the element kinds (SourceTeachType codes)
// its callbacks read at each position.
#pragma once

#include <vector>

#include "component/teach/TeachManager.h"

namespace moq {

enum TeachSourceTypeId : int {
  TeachTypeTap = 0,         // tap a highlighted area
  TeachTypeDrag = 1,        // drag from one area to another
  TeachTypeWait = 2,        // wait some frames
  TeachTypeMaskAction = 3,  // run a node action on the mask
  TeachTypeShowMask = 4,    // show the mask through a node action
  TeachTypeCount = 5,
};

struct TeachElementInfo {
  int kind;          // kx::SourceTeachType::BaseElementType
  const char* name;  // what the element means, for the content tool
};
struct TeachTypeInfo {
  int id;
  const char* name;
  std::vector<TeachElementInfo> elements;  // by position
};
// The five, in id order.
const std::vector<TeachTypeInfo>& teachTypeInfos();

// The callback set of one kind of step. A kind that does not look at touches as they begin claims
// them all (the runner's default); the other callbacks may be left out.
kx::TeachSourceTypeCallBackData teachTypeOf(int id, kx::TeachSourceTypeCallBackData::Enter enter,
                                            kx::TeachSourceTypeCallBackData::TouchBegan began = nullptr,
                                            kx::TeachSourceTypeCallBackData::TouchCall moved = nullptr,
                                            kx::TeachSourceTypeCallBackData::TouchCall ended = nullptr,
                                            kx::TeachSourceTypeCallBackData::Update update = nullptr);

kx::TeachSourceTypeCallBackData makeTeachTapType();
kx::TeachSourceTypeCallBackData makeTeachDragType();
kx::TeachSourceTypeCallBackData makeTeachWaitType();
kx::TeachSourceTypeCallBackData makeTeachMaskActionType();
kx::TeachSourceTypeCallBackData makeTeachShowMaskType();

}  // namespace moq
