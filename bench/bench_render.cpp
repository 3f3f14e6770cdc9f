// Frames per second of the GLES2 renderer drawing 200 and 1000 alpha-blended sprites of 48 to 144 pixels
// from 4 textures at 854 x 480 on the headless context, next to the bound on this machine: a bare GLES2
// loop that streams the same quads and draws them in one call per texture. The same sprites in an
// order where the texture changes at every sprite are measured too, next to the bare loop drawing that
// order (one call per change).
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "bench/support/BenchMain.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/EglHeadlessContext.h"
#include "engine/render/Gles2Renderer.h"
#include "engine/render/ImageNode.h"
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

// The same sprites for every path: positions anywhere on screen, sides from 48 to 144. Grouped by texture
// in draw order (as a scene of part sprites and effects usually is) or, interleaved, with the texture
// changing at every sprite (the worst order for batching).
std::vector<Quad> makeQuads(int count, bool interleaved = false) {
  engine::Random random(count);
  std::vector<Quad> quads;
  for (int t = 0; t < kTextures; ++t) {
    for (int i = t; i < count; i += kTextures) {
      const float side = float(random.uniformInt(48, 144));
      quads.push_back({t, random.uniform(-side / 2, kWidth - side / 2), random.uniform(-side / 2, kHeight - side / 2),
                       side, side * random.uniform(0.75f, 1.0f)});
    }
  }
  if (interleaved) {
    std::vector<Quad> mixed;
    const size_t perTexture = quads.size() / kTextures;
    for (size_t i = 0; i < perTexture; ++i) {
      for (int t = 0; t < kTextures; ++t) mixed.push_back(quads[t * perTexture + i]);
    }
    quads.swap(mixed);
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

void countFrames(benchmark::State& state, size_t drawCallsPerFrame) {
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draws"] = double(drawCallsPerFrame);
}

struct BareVertex {
  float x, y, u, v;
  uint8_t r, g, b, a;
};

// The bound: a bare GLES2 loop that streams the quads of each run of one texture in draw order with one
// upload and one draw call, and does nothing else. Grouped by texture that is one call per texture.
void BM_Bare(benchmark::State& state, bool interleaved) {
  engine::EglHeadlessContext& ctx = context();
  ctx.makeCurrent();
  engine::gl::GlProgram program;
  if (!program.build(engine::gl::shaders::kVertex, engine::gl::shaders::kTextureColorFragment, "bare")) std::abort();
  std::array<engine::gl::GlTexture, kTextures> textures;
  for (int t = 0; t < kTextures; ++t) textures[t].create(kTextureSide, kTextureSide, discPixels(t).data());
  engine::gl::GlVertexStream stream;
  stream.create();

  struct Run {
    int texture = -1;
    std::vector<BareVertex> vertices;
    std::vector<uint16_t> indices;
  };
  std::vector<Run> runs;
  for (const Quad& q : makeQuads(int(state.range(0)), interleaved)) {
    if (runs.empty() || runs.back().texture != q.texture) runs.push_back({q.texture, {}, {}});
    Run& run = runs.back();
    const auto base = uint16_t(run.vertices.size());
    run.vertices.push_back({q.x, q.y, 0, 1, 255, 255, 255, 255});
    run.vertices.push_back({q.x + q.w, q.y, 1, 1, 255, 255, 255, 255});
    run.vertices.push_back({q.x, q.y + q.h, 0, 0, 255, 255, 255, 255});
    run.vertices.push_back({q.x + q.w, q.y + q.h, 1, 0, 255, 255, 255, 255});
    for (uint16_t i : {0, 1, 2, 2, 1, 3}) run.indices.push_back(uint16_t(base + i));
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
    for (const Run& run : runs) {
      stream.upload(run.vertices.data(), run.vertices.size() * sizeof(BareVertex), run.indices.data(),
                    run.indices.size());
      glVertexAttribPointer(engine::gl::kPositionAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(BareVertex), nullptr);
      glVertexAttribPointer(engine::gl::kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(BareVertex),
                            reinterpret_cast<void*>(8));
      glVertexAttribPointer(engine::gl::kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(BareVertex),
                            reinterpret_cast<void*>(16));
      glBindTexture(GL_TEXTURE_2D, textures[run.texture].id());
      glDrawElements(GL_TRIANGLES, GLsizei(run.indices.size()), GL_UNSIGNED_SHORT, nullptr);
    }
    glFinish();
  }
  countFrames(state, runs.size());
}

BENCHMARK_CAPTURE(BM_Bare, grouped, false)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Bare, interleaved, true)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The engine: an application frame (updates, visit, draw commands, batching, GL) of a scene of image
// nodes, on the GLES2 renderer.
void BM_Engine(benchmark::State& state, bool interleaved) {
  engine::EglHeadlessContext& ctx = context();
  ctx.makeCurrent();
  engine::Application app;
  auto renderer = std::make_unique<engine::Gles2Renderer>();
  if (!renderer->init(ctx.framebuffer(), kWidth, kHeight)) std::abort();
  engine::Gles2Renderer* gles = renderer.get();
  app.setRenderer(std::move(renderer));
  app.setFrameSize({float(kWidth), float(kHeight)});
  {
    std::vector<engine::RefPtr<engine::Texture>> textures;
    for (int t = 0; t < kTextures; ++t) {
      textures.push_back(engine::Texture::create(*gles, kTextureSide, kTextureSide, discPixels(t).data()));
    }
    auto scene = engine::Scene::create();
    for (const Quad& q : makeQuads(int(state.range(0)), interleaved)) {
      auto sprite = engine::ImageNode::createWithTexture(textures[q.texture]);
      sprite->setAnchorPoint({0, 0});
      sprite->setPosition(q.x, q.y);
      sprite->setScale(q.w / kTextureSide, q.h / kTextureSide);
      scene->addChild(sprite);
    }
    app.runWithScene(scene);
  }
  app.step(1);
  for (auto _ : state) {
    app.step(1);
    glFinish();
  }
  countFrames(state, gles->drawCallsLastFrame());
}

BENCHMARK_CAPTURE(BM_Engine, grouped, false)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Engine, interleaved, true)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// The machine is shared while we measure and llvmpipe's threads feel every other process, so by default
// each benchmark repeats ten times in random order and the medians are compared (give either flag to
// choose otherwise).
int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  auto given = [&](const char* flag) {
    for (char* arg : args) {
      if (std::string(arg).rfind(flag, 0) == 0) return true;
    }
    return false;
  };
  static char repetitions[] = "--benchmark_repetitions=10";
  static char interleaving[] = "--benchmark_enable_random_interleaving=true";
  if (!given("--benchmark_repetitions")) args.push_back(repetitions);
  if (!given("--benchmark_enable_random_interleaving")) args.push_back(interleaving);
  int count = int(args.size());
  return bench::runBenchmarks(count, args.data(),
                              {{"BM_Engine/grouped/200", "BM_Bare/grouped/200", false},
                               {"BM_Engine/grouped/1000", "BM_Bare/grouped/1000", false},
                               {"BM_Engine/interleaved/200", "BM_Bare/interleaved/200", false},
                               {"BM_Engine/interleaved/1000", "BM_Bare/interleaved/1000", false},
                               {"BM_Engine/interleaved/200", "BM_Bare/grouped/200", false},
                               {"BM_Engine/interleaved/1000", "BM_Bare/grouped/1000", false}});
}
