// Which point of its block a control's position stands for, and the touch rectangle that follows from
// it: the rectangle of the control's content size placed around its position in node space.
#pragma once

#include "engine/core/Geometry.h"

namespace kx {

enum class UIAnchorType : int {
  Center = 0,
  TopLeft = 1,
  BottomLeft = 2,
  TopRight = 3,
  BottomRight = 4,
  TopCenter = 5,
  BottomCenter = 6,
  LeftCenter = 7,
  RightCenter = 8,
};

// A record's anchor value; one outside 0..8 is Center.
inline UIAnchorType anchorTypeOf(int value) {
  return value >= 0 && value <= 8 ? static_cast<UIAnchorType>(value) : UIAnchorType::Center;
}

inline engine::Rect touchRectFor(UIAnchorType anchor, engine::Size size) {
  const float w = size.width, h = size.height;
  switch (anchor) {
    case UIAnchorType::TopLeft:
      return {0, -h, w, h};
    case UIAnchorType::BottomLeft:
      return {0, 0, w, h};
    case UIAnchorType::TopRight:
      return {-w, -h, w, h};
    case UIAnchorType::BottomRight:
      return {-w, 0, w, h};
    case UIAnchorType::TopCenter:
      return {-w / 2, -h, w, h};
    case UIAnchorType::BottomCenter:
      return {-w / 2, 0, w, h};
    case UIAnchorType::LeftCenter:
      return {0, -h / 2, w, h};
    case UIAnchorType::RightCenter:
      return {-w, -h / 2, w, h};
    case UIAnchorType::Center:
      break;
  }
  return {-w / 2, -h / 2, w, h};
}

}  // namespace kx
