// The loading bar: a picture shown from one end up to a percent of its width, left to right or right to
// left (health, charge and loading bars). The picture keeps its size; only the part shown is cropped.
#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/render/Texture.h"
#include "engine/text/QuadMesh.h"

namespace engine::ui {

enum class BarDirection : uint8_t { LeftToRight = 0, RightToLeft = 1 };

class LoadingBar : public Node {
 public:
  // Null when the picture cannot be loaded.
  static RefPtr<LoadingBar> create(const std::string& picture, float percent = 100);
  static RefPtr<LoadingBar> createWithTexture(RefPtr<Texture> texture, float percent = 100);

  void setTexture(RefPtr<Texture> texture);
  Texture* texture() const { return texture_.get(); }
  // Clamped to 0..100.
  void setPercent(float percent);
  float percent() const { return percent_; }
  void setDirection(BarDirection direction);
  BarDirection direction() const { return direction_; }

  // The part of the content box shown, in node space.
  Rect shownRect() const;

  void draw(DrawContext& context) override;

 private:
  RefPtr<Texture> texture_;
  float percent_ = 100;
  BarDirection direction_ = BarDirection::LeftToRight;
  QuadMesh mesh_;
};

}  // namespace engine::ui
