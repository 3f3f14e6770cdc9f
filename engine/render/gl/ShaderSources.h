// The GLSL ES 1.00 sources of the built-in programs. Every program shares one vertex shader: vertices
// arrive in design units of the current pass (there is no model-view matrix: nodes transform their own
// vertices), and u_viewTransform maps them to clip space. Fragment shaders read "v_texCoord" and
// "v_color" and sample "u_texture" (unit 0); a content fragment shader is paired with the same vertex
// shader and must use these names.
#pragma once

namespace engine::gl::shaders {

extern const char* const kVertex;
extern const char* const kTextureColorFragment;
extern const char* const kColorFragment;
// Discards fragments whose alpha is at most the uniform "threshold".
extern const char* const kAlphaTestFragment;
// The blur the engine falls back on, with the uniforms vec2 "resolution" (texture size in pixels),
// float "blurRadius" (pixels) and float "sampleNum" (samples on each side, 1 to 4).
extern const char* const kBlurFragment;

}  // namespace engine::gl::shaders
