// The radial progress bar: a picture revealed clockwise from twelve o'clock about its centre, up to a
// percent of the full turn (cool-down rings, timers).
#pragma once

#include <string>

#include <vector>

#include "engine/widgets/ProgressPicture.h"

namespace engine::ui {

class RadialBar : public ProgressPicture {
 public:
  // Null when the picture cannot be loaded.
  static RefPtr<RadialBar> create(const std::string& picture, float percent = 100) {
    return make<RadialBar>(load(picture), percent);
  }
  static RefPtr<RadialBar> createWithTexture(RefPtr<Texture> texture, float percent = 100) {
    return make<RadialBar>(std::move(texture), percent);
  }

  // The outline of the part shown, in node space: the centre, then points along the box edge clockwise.
  std::vector<Vec2> shownPolygon() const;

  void draw(DrawContext& context) override;
};

}  // namespace engine::ui
