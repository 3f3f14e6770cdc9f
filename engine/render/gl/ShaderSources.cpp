/*
 * Holds the GLSL sources: one vertex shader, which passes texture coordinates and colour through,
 * and four fragment shaders that take the varyings they need from it.
 */
#include "engine/render/gl/ShaderSources.h"

namespace engine::gl::shaders {

// u_viewTransform holds the scale in xy and the offset in zw. With an x scale of 0.0025 and an
// offset of -1, x = 400 lands at 0, the middle of the view.
const char* const kVertex = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec4 u_viewTransform;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
  gl_Position = vec4(a_position * u_viewTransform.xy + u_viewTransform.zw, 0.0, 1.0);
  v_texCoord = a_texCoord;
  v_color = a_color;
}
)";

const char* const kTextureColorFragment = R"(
precision mediump float;
varying vec2 v_texCoord;
varying vec4 v_color;
uniform sampler2D u_texture;
void main() {
  gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

const char* const kColorFragment = R"(
precision mediump float;
varying vec4 v_color;
void main() {
  gl_FragColor = v_color;
}
)";

// An alpha equal to the threshold is discarded too, so a threshold of 0 still drops fully
// transparent fragments.
const char* const kAlphaTestFragment = R"(
precision mediump float;
varying vec2 v_texCoord;
varying vec4 v_color;
uniform sampler2D u_texture;
uniform float threshold;
void main() {
  vec4 color = texture2D(u_texture, v_texCoord) * v_color;
  if (color.a <= threshold) discard;
  gl_FragColor = color;
}
)";

// GLSL ES 1.00 guarantees only loops with constant bounds, so both run from -4 to 4 and skip taps
// beyond n. With n = 2 the weights along an axis are 1, 2, 3, 2, 1 and total 81 over the grid; a
// blurRadius of 6 puts the taps 3 pixels apart, the outermost at 6. Dividing by total keeps the
// brightness, and the lower limit on resolution prevents a division by zero.
const char* const kBlurFragment = R"(
precision mediump float;
varying vec2 v_texCoord;
varying vec4 v_color;
uniform sampler2D u_texture;
uniform vec2 resolution;
uniform float blurRadius;
uniform float sampleNum;
// A tent-weighted grid of up to 9 x 9 taps spread over blurRadius pixels.
void main() {
  float n = clamp(floor(sampleNum), 1.0, 4.0);
  vec2 spacing = (blurRadius / n) / max(resolution, vec2(1.0));
  vec4 sum = vec4(0.0);
  float total = 0.0;
  for (int i = -4; i <= 4; ++i) {
    float x = float(i);
    if (abs(x) > n) continue;
    for (int j = -4; j <= 4; ++j) {
      float y = float(j);
      if (abs(y) > n) continue;
      float weight = (n + 1.0 - abs(x)) * (n + 1.0 - abs(y));
      sum += texture2D(u_texture, v_texCoord + vec2(x, y) * spacing) * weight;
      total += weight;
    }
  }
  gl_FragColor = sum / total * v_color;
}
)";

}  // namespace engine::gl::shaders
