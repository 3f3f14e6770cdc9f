// The radial progress bar: a picture revealed clockwise from twelve o'clock about its centre, up to a
// percent of the full turn (cool-down rings, timers).
#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/render/Texture.h"
#include "engine/text/QuadMesh.h"

namespace engine::ui {

class RadialBar : public Node {
 public:
  static RefPtr<RadialBar> create(const std::string& picture, float percent = 100);
  static RefPtr<RadialBar> createWithTexture(RefPtr<Texture> texture, float percent = 100);

  void setTexture(RefPtr<Texture> texture);
  Texture* texture() const { return texture_.get(); }
  void setPercent(float percent);
  float percent() const { return percent_; }

  // The outline of the part shown, in node space: the centre, then points along the box edge clockwise.
  std::vector<Vec2> shownPolygon() const;

  void draw(DrawContext& context) override;

 private:
  RefPtr<Texture> texture_;
  float percent_ = 100;
  QuadMesh mesh_;
};

}  // namespace engine::ui
