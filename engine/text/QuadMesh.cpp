// Batching of quads and their per-frame transform into draw commands.
#include "engine/text/QuadMesh.h"

#include "engine/text/GlyphTextures.h"

namespace engine {

namespace {

// Gathers quads into batches by pixel source and turns each batch into a draw command. Callers
// clear the mesh, add quads and then draw; glyphs and rectangles become four points that all end
// in addPoints. Drawing leaves the stored vertices alone, so one mesh can be drawn again with
// another transform, tint or opacity. Batches hold a plain pointer to their atlas, which must
// still exist at draw time. The limit gives at most 64000 vertices per batch, within the 65536
// that 16-bit indices reach.
constexpr size_t kMaxQuadsPerBatch = 16000;  // 16-bit indices

}  // namespace

void QuadMesh::clear() {
  for (size_t b = 0; b < used_; ++b) batches_[b].vertices.clear();
  used_ = 0;
}

size_t QuadMesh::quadCount() const {
  size_t count = 0;
  for (size_t b = 0; b < used_; ++b) count += batches_[b].vertices.size() / 4;
  return count;
}

void QuadMesh::addQuad(const Source& source, const Rect& rect, const Rect& uv, Color4B color, float shear,
                       float baseline) {
  const float x0 = rect.minX(), x1 = rect.maxX(), y0 = rect.minY(), y1 = rect.maxY();
  // With shear 0.2, an edge 10 above the baseline moves right by 2 and one below it moves left.
  const float s0 = shear * (y0 - baseline), s1 = shear * (y1 - baseline);
  // v grows downward in the picture.
  const Vec2 points[4] = {{x0 + s0, y0}, {x1 + s0, y0}, {x1 + s1, y1}, {x0 + s1, y1}};
  const Vec2 uvs[4] = {{uv.minX(), uv.maxY()}, {uv.maxX(), uv.maxY()}, {uv.maxX(), uv.minY()}, {uv.minX(), uv.minY()}};
  addPoints(source, points, uvs, color);
}

void QuadMesh::addPoints(const Source& source, const Vec2 (&points)[4], const Vec2 (&uvs)[4], Color4B color) {
  // Only the newest batch is compared, which keeps the drawing order: sources A, B, A make three
  // batches, not two.
  if (used_ == 0 || !(batches_[used_ - 1].source == source) ||
      batches_[used_ - 1].vertices.size() / 4 >= kMaxQuadsPerBatch) {
    // A batch left over from before clear is reused with its storage; the list grows only when
    // none is left.
    if (used_ == batches_.size()) batches_.emplace_back();
    batches_[used_].source = source;
    ++used_;
  }
  std::vector<Vertex>& v = batches_[used_ - 1].vertices;
  for (int k = 0; k < 4; ++k) v.push_back({points[k], uvs[k], color});
}

void QuadMesh::addGlyph(const GlyphAtlas& atlas, const GlyphAtlas::Entry& entry, float x, float y, Color4B color,
                        float shear, float scale) {
  if (entry.width == 0 || entry.height == 0) return;
  const float size = static_cast<float>(atlas.pages()[entry.page].size);
  // y counts upward here, so the bottom edge is top minus height: top 9 and height 12 at y 100
  // span 97 to 109.
  const Rect rect(x + static_cast<float>(entry.left) * scale, y + static_cast<float>(entry.top - entry.height) * scale,
                  static_cast<float>(entry.width) * scale, static_cast<float>(entry.height) * scale);
  const Rect uv(static_cast<float>(entry.x) / size, static_cast<float>(entry.y) / size,
                static_cast<float>(entry.width) / size, static_cast<float>(entry.height) / size);
  Source source;
  source.atlas = &atlas;
  source.page = entry.page;
  addQuad(source, rect, uv, color, shear, y);
}

TextLineMetrics TextLineMetrics::of(const SizedFont& font) {
  return {font.underlinePosition(), font.underlineThickness(), font.ascender()};
}

void QuadMesh::addTextLines(const TextLineMetrics& metrics, float x, float baseline, float width, bool underline,
                            bool strike, Color4B color) {
  if (width <= 0) return;
  const float half = metrics.thickness / 2;
  // Half the thickness is taken off to centre the bar: baseline 100, position 2 and thickness 1
  // cover 97.5 to 98.5.
  if (underline) addRect({x, baseline - metrics.underlinePosition - half, width, metrics.thickness}, color);
  if (strike) addRect({x, baseline + metrics.ascender * 0.3f - half, width, metrics.thickness}, color);
}

void QuadMesh::draw(DrawContext& context, const Mat4& world, Color3B tint, uint8_t opacity) const {
  for (size_t b = 0; b < used_; ++b) {
    const Batch& batch = batches_[b];
    DrawCommand& command = command_;
    command.texture = 0;
    if (batch.source.atlas != nullptr) {
      command.texture = GlyphTextures::shared().texture(context.renderer, *batch.source.atlas, batch.source.page);
      // Without this, glyphs whose texture was refused would be drawn as solid rectangles by the
      // untextured program.
      if (command.texture == 0) continue;
    } else {
      command.texture = batch.source.texture;
    }
    command.program = command.texture != 0 ? programs::kPositionTextureColor : programs::kPositionColor;
    command.blend = BlendFunc::premultiplied();
    command.stencil = context.stencil;
    command.scissor = context.scissor;
    // The command is shared by all batches, so its vertex and index counts are set anew for each.
    command.vertices.resize(batch.vertices.size());
    for (size_t i = 0; i < batch.vertices.size(); ++i) {
      const Vertex& in = batch.vertices[i];
      Vertex& out = command.vertices[i];
      out.position = world.transformPoint(in.position);
      out.uv = in.uv;
      // Opacity goes into alpha first, since the colours below are multiplied by the final alpha.
      const uint8_t a = multiplyChannel(in.color.a, opacity);
      // Premultiplied, as the textures are.
      out.color = {multiplyChannel(multiplyChannel(in.color.r, tint.r), a),
                   multiplyChannel(multiplyChannel(in.color.g, tint.g), a),
                   multiplyChannel(multiplyChannel(in.color.b, tint.b), a), a};
    }
    command.indices.resize(batch.vertices.size() / 4 * 6);
    for (size_t q = 0; q < batch.vertices.size() / 4; ++q) {
      const auto base = static_cast<uint16_t>(q * 4);
      uint16_t* index = &command.indices[q * 6];
      // Two triangles share the diagonal; the second quad uses 4, 5, 6 and 4, 6, 7.
      index[0] = base, index[1] = static_cast<uint16_t>(base + 1), index[2] = static_cast<uint16_t>(base + 2);
      index[3] = base, index[4] = static_cast<uint16_t>(base + 2), index[5] = static_cast<uint16_t>(base + 3);
    }
    context.submit(command);
  }
}

}  // namespace engine
