// Frames per second of the GLES2 renderer drawing 200 and 1000 alpha-blended sprites of 48 to 144 pixels
// from 4 textures at 854 x 480 on the headless context, next to the bound on this machine: a bare GLES2
// loop that streams the same quads and draws them in one call per texture.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <array>
#include <cmath>
#include <vector>

#include "bench/support/BenchMain.h"
#include "engine/core/Random.h"
#include "engine/platform/EglHeadlessContext.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlTexture.h"
#include "engine/render/gl/GlVertexStream.h"
#include "engine/render/gl/ShaderSources.h"

namespace {

constexpr int kWidth = 854;
constexpr int kHeight = 480;
constexpr int kTextures = 4;
constexpr int kTextureSide = 128;

struct Quad {
  int texture;
  float x, y, w, h;
};

// The same sprites for both paths: positions anywhere on screen, sides from 48 to 144, grouped by texture
// in draw order (as a scene of part sprites and effects usually is).
std::vector<Quad> makeQuads(int count) {
  engine::Random random(count);
  std::vector<Quad> quads;
  for (int t = 0; t < kTextures; ++t) {
    for (int i = t; i < count; i += kTextures) {
      const float side = float(random.uniformInt(48, 144));
      quads.push_back({t, random.uniform(-side / 2, kWidth - side / 2), random.uniform(-side / 2, kHeight - side / 2),
                       side, side * random.uniform(0.75f, 1.0f)});
    }
  }
  return quads;
}

// A soft disc with premultiplied alpha, tinted per texture.
std::vector<uint8_t> discPixels(int index) {
  static const uint8_t kTints[kTextures][3] = {{255, 80, 80}, {80, 255, 80}, {80, 80, 255}, {255, 255, 80}};
  std::vector<uint8_t> rgba(kTextureSide * kTextureSide * 4);
  for (int y = 0; y < kTextureSide; ++y) {
    for (int x = 0; x < kTextureSide; ++x) {
      const float dx = (x + 0.5f) / kTextureSide - 0.5f, dy = (y + 0.5f) / kTextureSide - 0.5f;
      const float d = 1.0f - 2.0f * std::sqrt(dx * dx + dy * dy);
      const float a = d <= 0 ? 0.0f : (d >= 0.5f ? 0.9f : d * 1.8f);
      uint8_t* p = &rgba[(y * kTextureSide + x) * 4];
      for (int c = 0; c < 3; ++c) p[c] = uint8_t(kTints[index][c] * a);
      p[3] = uint8_t(255 * a);
    }
  }
  return rgba;
}

engine::EglHeadlessContext& context() {
  static engine::EglHeadlessContext ctx;
  if (!ctx.isOpen() && !ctx.open(kWidth, kHeight)) std::abort();
  return ctx;
}

struct BareVertex {
  float x, y, u, v;
  uint8_t r, g, b, a;
};

// The bound: the quads of each texture in one streamed upload and one draw call, nothing else.
void BM_BareGles2(benchmark::State& state) {
  engine::EglHeadlessContext& ctx = context();
  ctx.makeCurrent();
  engine::gl::GlProgram program;
  if (!program.build(engine::gl::shaders::kVertex, engine::gl::shaders::kTextureColorFragment, "bare")) std::abort();
  std::array<engine::gl::GlTexture, kTextures> textures;
  for (int t = 0; t < kTextures; ++t) textures[t].create(kTextureSide, kTextureSide, discPixels(t).data());
  engine::gl::GlVertexStream stream;
  stream.create();

  std::array<std::vector<BareVertex>, kTextures> vertices;
  std::array<std::vector<uint16_t>, kTextures> indices;
  for (const Quad& q : makeQuads(int(state.range(0)))) {
    auto& v = vertices[q.texture];
    const auto base = uint16_t(v.size());
    v.push_back({q.x, q.y, 0, 1, 255, 255, 255, 255});
    v.push_back({q.x + q.w, q.y, 1, 1, 255, 255, 255, 255});
    v.push_back({q.x, q.y + q.h, 0, 0, 255, 255, 255, 255});
    v.push_back({q.x + q.w, q.y + q.h, 1, 0, 255, 255, 255, 255});
    for (uint16_t i : {0, 1, 2, 2, 1, 3}) indices[q.texture].push_back(uint16_t(base + i));
  }

  glBindFramebuffer(GL_FRAMEBUFFER, ctx.framebuffer());
  glViewport(0, 0, kWidth, kHeight);
  glUseProgram(program.id());
  glUniform4f(program.uniformLocation("u_viewTransform"), 2.0f / kWidth, 2.0f / kHeight, -1.0f, -1.0f);
  glUniform1i(program.uniformLocation("u_texture"), 0);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnableVertexAttribArray(engine::gl::kPositionAttribute);
  glEnableVertexAttribArray(engine::gl::kTexCoordAttribute);
  glEnableVertexAttribArray(engine::gl::kColorAttribute);
  for (auto _ : state) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    for (int t = 0; t < kTextures; ++t) {
      stream.upload(vertices[t].data(), vertices[t].size() * sizeof(BareVertex), indices[t].data(), indices[t].size());
      glVertexAttribPointer(engine::gl::kPositionAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(BareVertex), nullptr);
      glVertexAttribPointer(engine::gl::kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(BareVertex),
                            reinterpret_cast<void*>(8));
      glVertexAttribPointer(engine::gl::kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(BareVertex),
                            reinterpret_cast<void*>(16));
      glBindTexture(GL_TEXTURE_2D, textures[t].id());
      glDrawElements(GL_TRIANGLES, GLsizei(indices[t].size()), GL_UNSIGNED_SHORT, nullptr);
    }
    glFinish();
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draws"] = kTextures;
}
BENCHMARK(BM_BareGles2)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

RUCKWERK_BENCH_MAIN({"BM_BareGles2/200", "BM_BareGles2/200", false})
