/*
 * Shared steps for filling a draw command: reset it, choose its program, then append quads.
 */
#include "engine/render/NodeDrawing.h"

namespace engine {

// Texture, program and blend keep their old values, so the caller must set them after this.
// Clearing the vectors keeps their capacity for the next draw.
void resetCommand(DrawCommand& command, const DrawContext& context) {
  command.primitive = Primitive::Triangles;
  command.stencil = context.stencil;
  command.scissor = context.scissor;
  command.colorWrite = true;
  command.uniforms.clear();
  command.vertices.clear();
  command.indices.clear();
}

void applyProgram(DrawCommand& command, const ShaderProgram* program, ProgramId fallback) {
  const ProgramId id = program ? program->id() : 0;
  command.program = id ? id : fallback;
  // Uniforms are copied only with a usable custom program; the fallback relies on resetCommand
  // having emptied them.
  if (id) command.uniforms = program->uniforms();
}

void appendQuad(std::vector<Vertex>& vertices, std::vector<uint16_t>& indices, const Mat4& transform,
                const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Color4B color) {
  // Taken before the corners are added: with 4 vertices present, the indices become 4, 5, 6, 6, 5,
  // 7. They are 16-bit, so the last corner's index must not exceed 65535.
  const auto base = static_cast<uint16_t>(vertices.size());
  for (int i = 0; i < 4; ++i) vertices.push_back({transform.transformPoint(corners[i]), uvs[i], color});
  for (uint16_t i : {0, 1, 2, 2, 1, 3}) indices.push_back(static_cast<uint16_t>(base + i));
}

}  // namespace engine
