// Textured, coloured triangles in node space, in batches that each have their own texture, program and
// blend: the base of the ground layer (one quad batch per picture), particles and skeleton meshes.
// Vertex colours are premultiplied and are multiplied by the node's displayed colour and opacity.
#pragma once

#include <vector>

#include "engine/core/Node.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture.h"

namespace engine {

class MeshNode : public Node {
 public:
  struct Batch {
    RefPtr<Texture> texture;        // null: untextured (drawn as white texels)
    RefPtr<ShaderProgram> program;  // null: position-texture-colour
    BlendFunc blend = BlendFunc::premultiplied();
    std::vector<Vertex> vertices;   // node space
    std::vector<uint16_t> indices;  // triangles; empty: the vertices in threes
  };

  static RefPtr<MeshNode> create() { return makeRef<MeshNode>(); }

  Batch& addBatch(RefPtr<Texture> texture, BlendFunc blend = BlendFunc::premultiplied());
  std::vector<Batch>& batches() { return batches_; }
  const std::vector<Batch>& batches() const { return batches_; }
  void clearBatches() { batches_.clear(); }

  // Appends a quad (corners bottom left, bottom right, top left, top right) to a batch.
  static void addQuad(Batch& batch, const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Color4B color);

  void draw(DrawContext& context) override;

 private:
  std::vector<Batch> batches_;
  DrawCommand command_;
};

}  // namespace engine
