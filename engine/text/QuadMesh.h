// The quads a text node or widget draws, kept in node space between frames: glyph images from atlas pages,
// pictures from ready textures (bitmap-font pages, bars, nine-slices) and untextured rectangles (underlines,
// scroll bars). Drawing moves them into design space with the node's world transform, tints them with the
// node's displayed colour and opacity, and emits one command per run of quads that share a texture.
#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Mat4.h"
#include "engine/render/DrawContext.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/SizedFont.h"

namespace engine {

// Where underline and strike-through go for a font: the underline below the baseline, the strike at
// about 0.3 of the ascender up (through lower-case letters).
struct TextLineMetrics {
  float underlinePosition = 0;
  float thickness = 1;
  float ascender = 0;

  static TextLineMetrics of(const SizedFont& font);
};

class QuadMesh {
 public:
  // Where a quad's pixels come from.
  struct Source {
    const GlyphAtlas* atlas = nullptr;  // a glyph-atlas page, or
    uint16_t page = 0;
    TextureId texture = 0;  // a ready texture; neither: an untextured rectangle
    bool operator==(const Source&) const = default;
  };

  void clear();
  bool empty() const { return used_ == 0; }
  size_t quadCount() const;

  // A quad over rect (node space) showing uv (0..1, v down); shear moves points right by shear x their
  // height above baseline (italics).
  void addQuad(const Source& source, const Rect& rect, const Rect& uv, Color4B color, float shear = 0,
               float baseline = 0);
  void addRect(const Rect& rect, Color4B color) { addQuad(Source(), rect, Rect(), color); }
  // Any four points (bottom-left, bottom-right, top-right, top-left order for a rectangle; a repeated
  // last point makes a triangle), with their uvs.
  void addPoints(const Source& source, const Vec2 (&points)[4], const Vec2 (&uvs)[4], Color4B color);
  // A glyph-atlas entry drawn with its pen position at (x, y) and its pixels scaled by scale.
  void addGlyph(const GlyphAtlas& atlas, const GlyphAtlas::Entry& entry, float x, float y, Color4B color,
                float shear = 0, float scale = 1);

  // Underline and strike-through of a run of text, from x along width on the baseline.
  void addTextLines(const TextLineMetrics& metrics, float x, float baseline, float width, bool underline, bool strike,
                    Color4B color);

  void draw(DrawContext& context, const Mat4& world, Color3B tint, uint8_t opacity) const;

 private:
  struct Batch {
    Source source;
    std::vector<Vertex> vertices;  // node space, straight colours
  };

  std::vector<Batch> batches_;  // the first used_ are live; the rest keep their storage for the next build
  size_t used_ = 0;
  mutable DrawCommand command_;  // reused so a frame's draw allocates nothing once warmed up
};

}  // namespace engine
