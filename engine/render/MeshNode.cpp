/*
 * Draws each batch as its own command, in the order added. One command object is refilled per
 * batch, with positions moved to world space and colours tinted on the way; the stored vertices
 * stay unchanged.
 */
#include "engine/render/MeshNode.h"

#include <utility>

#include "engine/render/NodeDrawing.h"

namespace engine {

// The reference points into a vector: another addBatch may move the batches and clearBatches
// destroys them, so finish using it first.
MeshNode::Batch& MeshNode::addBatch(RefPtr<Texture> texture, BlendFunc blend) {
  batches_.push_back({});
  batches_.back().texture = std::move(texture);
  batches_.back().blend = blend;
  return batches_.back();
}

void MeshNode::addQuad(Batch& batch, const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Color4B color) {
  appendQuad(batch.vertices, batch.indices, Mat4(), corners, uvs, color);
}

void MeshNode::draw(DrawContext& context) {
  const Mat4& world = worldTransform();
  const Color4B tint = premultipliedColor(displayedColor(), displayedOpacity());
  // A tint of 255 in every channel would change nothing, so the per-vertex multiplication is
  // skipped.
  const bool tinted = !(tint == Color4B(255, 255, 255, 255));
  for (const Batch& batch : batches_) {
    if (batch.vertices.empty()) continue;
    const TextureId texture = batch.texture ? batch.texture->id() : 0;
    // A batch that has a texture with id 0 is skipped, whereas one without a texture goes on with
    // id 0 and is drawn untextured.
    if (batch.texture && !texture) continue;
    resetCommand(command_, context);
    command_.texture = texture;
    command_.blend = batch.blend;
    applyProgram(command_, batch.program.get(), programs::kPositionTextureColor);
    command_.vertices.reserve(batch.vertices.size());
    for (const Vertex& v : batch.vertices) {
      Color4B color = v.color;
      if (tinted) {
        color = {multiplyChannel(color.r, tint.r), multiplyChannel(color.g, tint.g), multiplyChannel(color.b, tint.b),
                 multiplyChannel(color.a, tint.a)};
      }
      command_.vertices.push_back({world.transformPoint(v.position), v.uv, color});
    }
    command_.indices = batch.indices;
    context.submit(command_);
  }
}

}  // namespace engine
