// The nine-slice picture: a picture cut by its cap insets into corners that keep their size, edges that
// stretch one way and a centre that stretches both, drawn at any content size (text bubbles, edit-box
// backgrounds). Without insets the picture is cut in thirds.
#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/render/Texture.h"
#include "engine/text/QuadMesh.h"

namespace engine::ui {

class NineSlice : public Node {
 public:
  static RefPtr<NineSlice> create(const std::string& picture);
  static RefPtr<NineSlice> createWithTexture(RefPtr<Texture> texture);

  // The content size becomes the picture's size.
  void setTexture(RefPtr<Texture> texture);
  Texture* texture() const { return texture_.get(); }
  // The stretching centre, in picture pixels from the top-left; an empty rectangle means thirds.
  void setCapInsets(Rect insets);
  Rect capInsets() const { return insets_; }

  // The nine destination rectangles (node space) and source rectangles (picture pixels from the
  // top-left), row by row from the bottom; slices of no size are left out.
  struct Slice {
    Rect target;
    Rect source;
  };
  std::vector<Slice> slices() const;

  void draw(DrawContext& context) override;

 private:
  Rect effectiveInsets() const;

  RefPtr<Texture> texture_;
  Rect insets_;
  QuadMesh mesh_;
};

}  // namespace engine::ui
