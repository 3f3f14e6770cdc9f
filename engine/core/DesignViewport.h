// The design resolution and its exact fit to the window: the whole design area is stretched over the
// whole window, each axis scaled on its own (no borders, no cropping). Maps points between window pixels
// (origin top left), the view (design units, origin top left) and engine space (design units, origin
// bottom left).
#pragma once

#include "engine/core/Geometry.h"

namespace engine {

class DesignViewport {
 public:
  static constexpr Size kDefaultDesignSize{854.0f, 480.0f};

  Size designSize() const { return design_; }
  void setDesignSize(Size size);
  // The window in pixels.
  Size frameSize() const { return frame_; }
  void setFrameSize(Size pixels);

  float scaleX() const { return frame_.width / design_.width; }
  float scaleY() const { return frame_.height / design_.height; }
  // The area of the window the design covers: all of it.
  Rect viewportInPixels() const { return {0, 0, frame_.width, frame_.height}; }

  Vec2 windowToView(Vec2 pixel) const { return {pixel.x / scaleX(), pixel.y / scaleY()}; }
  Vec2 viewToWindow(Vec2 view) const { return {view.x * scaleX(), view.y * scaleY()}; }
  Vec2 viewToEngine(Vec2 view) const { return {view.x, design_.height - view.y}; }
  Vec2 engineToView(Vec2 point) const { return {point.x, design_.height - point.y}; }
  Vec2 windowToEngine(Vec2 pixel) const { return viewToEngine(windowToView(pixel)); }
  Vec2 engineToWindow(Vec2 point) const { return viewToWindow(engineToView(point)); }

 private:
  Size design_ = kDefaultDesignSize;
  Size frame_ = kDefaultDesignSize;
};

}  // namespace engine
