// Batching of quads and their per-frame transform into draw commands.
#include "engine/text/QuadMesh.h"

#include "engine/text/GlyphTextures.h"

namespace engine {

namespace {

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
  if (used_ == 0 || !(batches_[used_ - 1].source == source) ||
      batches_[used_ - 1].vertices.size() / 4 >= kMaxQuadsPerBatch) {
    if (used_ == batches_.size()) batches_.emplace_back();
    batches_[used_].source = source;
    ++used_;
  }
  std::vector<Vertex>& v = batches_[used_ - 1].vertices;
  const float x0 = rect.minX(), x1 = rect.maxX(), y0 = rect.minY(), y1 = rect.maxY();
  const float s0 = shear * (y0 - baseline), s1 = shear * (y1 - baseline);
  // Bottom-left, bottom-right, top-right, top-left; v grows downward in the picture.
  v.push_back({{x0 + s0, y0}, {uv.minX(), uv.maxY()}, color});
  v.push_back({{x1 + s0, y0}, {uv.maxX(), uv.maxY()}, color});
  v.push_back({{x1 + s1, y1}, {uv.maxX(), uv.minY()}, color});
  v.push_back({{x0 + s1, y1}, {uv.minX(), uv.minY()}, color});
}

void QuadMesh::addGlyph(const GlyphAtlas& atlas, const GlyphAtlas::Entry& entry, float x, float y, Color4B color,
                        float shear, float scale) {
  if (entry.width == 0 || entry.height == 0) return;
  const float size = static_cast<float>(atlas.pages()[entry.page].size);
  const Rect rect(x + static_cast<float>(entry.left) * scale, y + static_cast<float>(entry.top - entry.height) * scale,
                  static_cast<float>(entry.width) * scale, static_cast<float>(entry.height) * scale);
  const Rect uv(static_cast<float>(entry.x) / size, static_cast<float>(entry.y) / size,
                static_cast<float>(entry.width) / size, static_cast<float>(entry.height) / size);
  Source source;
  source.atlas = &atlas;
  source.page = entry.page;
  addQuad(source, rect, uv, color, shear, y);
}

void QuadMesh::addTextLines(const SizedFont& font, float x, float baseline, float width, bool underline, bool strike,
                            Color4B color) {
  if (width <= 0) return;
  const float thickness = font.underlineThickness();
  if (underline) addRect({x, baseline - font.underlinePosition() - thickness / 2, width, thickness}, color);
  // Through the middle of lower-case letters, about 0.3 of the ascender up.
  if (strike) addRect({x, baseline + font.ascender() * 0.3f - thickness / 2, width, thickness}, color);
}

void QuadMesh::draw(DrawContext& context, const Mat4& world, Color3B tint, uint8_t opacity) const {
  for (size_t b = 0; b < used_; ++b) {
    const Batch& batch = batches_[b];
    DrawCommand& command = command_;
    command.texture = 0;
    if (batch.source.atlas != nullptr) {
      command.texture = GlyphTextures::shared().texture(context.renderer, *batch.source.atlas, batch.source.page);
      if (command.texture == 0) continue;
    } else {
      command.texture = batch.source.texture;
    }
    command.program = command.texture != 0 ? programs::kPositionTextureColor : programs::kPositionColor;
    command.blend = BlendFunc::premultiplied();
    command.stencil = context.stencil;
    command.scissor = context.scissor;
    command.vertices.resize(batch.vertices.size());
    for (size_t i = 0; i < batch.vertices.size(); ++i) {
      const Vertex& in = batch.vertices[i];
      Vertex& out = command.vertices[i];
      out.position = world.transformPoint(in.position);
      out.uv = in.uv;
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
      index[0] = base, index[1] = static_cast<uint16_t>(base + 1), index[2] = static_cast<uint16_t>(base + 2);
      index[3] = base, index[4] = static_cast<uint16_t>(base + 2), index[5] = static_cast<uint16_t>(base + 3);
    }
    context.submit(command);
  }
}

}  // namespace engine
