// What the drawing nodes share when they turn themselves into draw commands: the clipping in force, the
// vertex colour of a node's displayed colour and opacity, and the program a node's override stands for.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Mat4.h"
#include "engine/render/DrawContext.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

// Every texture holds premultiplied pixels, so tints are premultiplied too: the opacity scales the
// colour channels as well as alpha.
constexpr Color4B premultipliedColor(Color3B color, uint8_t opacity) {
  return {multiplyChannel(color.r, opacity), multiplyChannel(color.g, opacity), multiplyChannel(color.b, opacity),
          opacity};
}

// Empties a command kept between frames (its buffers keep their capacity) and gives it the clipping of
// the visit.
void resetCommand(DrawCommand& command, const DrawContext& context);

// The program and uniforms of an override, or the fallback when there is none or it no longer exists.
void applyProgram(DrawCommand& command, const ShaderProgram* program, ProgramId fallback);

// Appends a quad from corners (bottom left, bottom right, top left, top right) through a transform, with
// uvs for the same corners, as two indexed triangles.
void appendQuad(std::vector<Vertex>& vertices, std::vector<uint16_t>& indices, const Mat4& transform,
                const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Color4B color);

}  // namespace engine
