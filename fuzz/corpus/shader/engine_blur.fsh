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
