// What a visit hands to a renderer: draw commands with their whole GPU state (texture, program, blend,
// stencil, scissor, uniforms) and vertices already in design space, grouped in passes onto the screen
// or an offscreen target. A backend may merge consecutive commands whose state is equal.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {

using TextureId = uint32_t;  // 0: no texture
using ProgramId = uint32_t;  // 0: no program
using TargetId = uint32_t;   // 0: the screen

// Programs every backend provides under these ids; programs made from sources get higher ids.
namespace programs {
constexpr ProgramId kPositionTextureColor = 1;  // sprites, text, particles, meshes
constexpr ProgramId kPositionColor = 2;         // colour layers, lines
constexpr ProgramId kAlphaTest = 3;             // position-texture-colour discarding alpha <= uniform "threshold"
constexpr ProgramId kFirstCustom = 16;
}  // namespace programs

// Blend factors are the GL enumeration values, so custom pairs from content pass straight through.
struct BlendFunc {
  static constexpr uint32_t kZero = 0;
  static constexpr uint32_t kOne = 1;
  static constexpr uint32_t kSrcColor = 0x0300;
  static constexpr uint32_t kOneMinusSrcColor = 0x0301;
  static constexpr uint32_t kSrcAlpha = 0x0302;
  static constexpr uint32_t kOneMinusSrcAlpha = 0x0303;
  static constexpr uint32_t kDstAlpha = 0x0304;
  static constexpr uint32_t kOneMinusDstAlpha = 0x0305;
  static constexpr uint32_t kDstColor = 0x0306;
  static constexpr uint32_t kOneMinusDstColor = 0x0307;

  uint32_t src = kOne;
  uint32_t dst = kOneMinusSrcAlpha;

  static constexpr BlendFunc premultiplied() { return {kOne, kOneMinusSrcAlpha}; }
  static constexpr BlendFunc additive() { return {kSrcAlpha, kOne}; }
  static constexpr BlendFunc nonPremultiplied() { return {kSrcAlpha, kOneMinusSrcAlpha}; }
  static constexpr BlendFunc opaque() { return {kOne, kZero}; }
  constexpr bool operator==(const BlendFunc&) const = default;
};

enum class CompareFunc : uint8_t { Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };
enum class StencilOp : uint8_t { Keep, Zero, Replace, Increment, Decrement, Invert };

struct StencilState {
  bool enabled = false;
  CompareFunc func = CompareFunc::Always;
  uint8_t ref = 0;
  uint8_t readMask = 0xff;
  uint8_t writeMask = 0xff;
  StencilOp fail = StencilOp::Keep;
  StencilOp depthFail = StencilOp::Keep;
  StencilOp pass = StencilOp::Keep;
  constexpr bool operator==(const StencilState&) const = default;
};

// A scissor rectangle in design units of the current pass.
struct ScissorState {
  bool enabled = false;
  Rect rect;
  constexpr bool operator==(const ScissorState&) const = default;
};

struct Vertex {
  Vec2 position;  // design units of the current pass
  Vec2 uv;
  Color4B color;
};

struct Uniform {
  std::string name;
  uint8_t count = 0;  // 1 to 4 floats, or 16 for a matrix
  std::array<float, 16> values{};
  bool operator==(const Uniform&) const = default;
};

enum class Primitive : uint8_t { Triangles, Lines };

struct DrawCommand {
  Primitive primitive = Primitive::Triangles;
  TextureId texture = 0;
  ProgramId program = programs::kPositionTextureColor;
  BlendFunc blend;
  StencilState stencil;
  ScissorState scissor;
  bool colorWrite = true;  // off while a clipping stencil is written
  std::vector<Uniform> uniforms;
  std::vector<Vertex> vertices;
  std::vector<uint16_t> indices;  // empty: vertices in order
};

// One pass: where it draws, what it clears first, and which design-space area fills the target.
struct PassDesc {
  TargetId target = 0;
  bool clearColor = true;
  Color4F clearColorValue{0, 0, 0, 1};
  bool clearDepthStencil = true;
  Size viewSize{854.0f, 480.0f};
};

}  // namespace engine
