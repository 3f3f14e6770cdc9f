// What the loading bar and the radial bar share: a picture shown up to a percent (0 to 100), whose size
// is the node's content size.
#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/render/Texture.h"
#include "engine/text/QuadMesh.h"

namespace engine::ui {

class ProgressPicture : public Node {
 public:
  void setTexture(RefPtr<Texture> texture);
  Texture* texture() const { return texture_.get(); }
  // Clamped to 0..100; not a number counts as 0.
  void setPercent(float percent);
  float percent() const { return percent_; }

 protected:
  // The picture from the texture store, or from a texture; null when the picture cannot be loaded.
  template <class Bar>
  static RefPtr<Bar> make(RefPtr<Texture> texture, float percent) {
    if (!texture) return nullptr;
    RefPtr<Bar> bar = makeRef<Bar>();
    bar->setTexture(std::move(texture));
    bar->setPercent(percent);
    return bar;
  }
  static RefPtr<Texture> load(const std::string& picture);

  RefPtr<Texture> texture_;
  float percent_ = 100;
  QuadMesh mesh_;
};

}  // namespace engine::ui
