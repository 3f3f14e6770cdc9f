// The loading bar: a picture shown from one end up to a percent of its width, left to right or right to
// left (health, charge and loading bars). The picture keeps its size; only the part shown is cropped.
#pragma once

#include <string>

#include "engine/widgets/ProgressPicture.h"

namespace engine::ui {

enum class BarDirection : uint8_t { LeftToRight = 0, RightToLeft = 1 };

class LoadingBar : public ProgressPicture {
 public:
  // Null when the picture cannot be loaded.
  static RefPtr<LoadingBar> create(const std::string& picture, float percent = 100) {
    return make<LoadingBar>(load(picture), percent);
  }
  static RefPtr<LoadingBar> createWithTexture(RefPtr<Texture> texture, float percent = 100) {
    return make<LoadingBar>(std::move(texture), percent);
  }

  void setDirection(BarDirection direction);
  BarDirection direction() const { return direction_; }

  // The part of the content box shown, in node space.
  Rect shownRect() const;

  void draw(DrawContext& context) override;

 private:
  BarDirection direction_ = BarDirection::LeftToRight;
};

}  // namespace engine::ui
