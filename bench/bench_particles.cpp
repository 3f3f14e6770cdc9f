// One frame of 2,000 live particles (simulated, turned into quads and drawn through the mesh node), next
// to its bound: one frame of a mesh node holding 2,000 static quads of the same picture, which costs the
// same visit, vertex transform and draw call without any simulation. Both run headless through the
// frame loop, on the recording renderer (the CPU side alone) and on the GLES2 renderer with the headless
// context (854 x 480, glFinish each frame). The two halves of the particles' own work are timed alone
// too. On a busy machine, run with --benchmark_enable_random_interleaving=true so that a pair is measured
// under the same load.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/support/BenchMain.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/particles/Emitter.h"
#include "engine/platform/EglHeadlessContext.h"
#include "engine/render/Gles2Renderer.h"
#include "engine/render/MeshNode.h"

namespace {

constexpr int kWidth = 854;
constexpr int kHeight = 480;
constexpr int kParticles = 2000;
constexpr int kSide = 16;

// A soft white disc, premultiplied.
std::vector<uint8_t> discPixels() {
  std::vector<uint8_t> rgba(kSide * kSide * 4);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const float dx = (x + 0.5f) / kSide - 0.5f, dy = (y + 0.5f) / kSide - 0.5f;
      const float a = std::fmax(0.0f, 1.0f - 2.0f * std::sqrt(dx * dx + dy * dy));
      for (int c = 0; c < 4; ++c) rgba[(y * kSide + x) * 4 + c] = uint8_t(255 * a);
    }
  }
  return rgba;
}

// A fountain that keeps 2,000 particles alive once warm: each lives 1 s at 2,000 per second. With every
// option, radial and tangential acceleration and a spin are on, so every per-particle path (turned quads
// included) is taken; without, it is a plain fire or blood effect: gravity, colour and size only.
engine::EmitterConfig fountain(bool everyOption = true) {
  engine::EmitterConfig c;
  c.maxParticles = kParticles;
  c.life = 1.0f;
  c.angle = 90;
  c.angleVariance = 60;
  c.speed = 220;
  c.speedVariance = 60;
  c.gravity = {0, -200};
  c.radialAccelVariance = 20;
  c.tangentialAccelVariance = 20;
  c.sourcePositionVariance = {40, 4};
  c.startSize = 12;
  c.startSizeVariance = 4;
  c.finishSize = 4;
  c.rotationEnd = 360;
  c.rotationEndVariance = 90;
  c.startColor = {1, 0.7f, 0.2f, 1};
  c.startColorVariance = {0, 0.2f, 0.2f, 0};
  c.finishColor = {0.8f, 0.1f, 0, 0};
  c.blend = engine::BlendFunc::additive();
  if (!everyOption) {
    c.radialAccelVariance = c.tangentialAccelVariance = 0;
    c.rotationEnd = c.rotationEndVariance = 0;
  }
  return c;
}

engine::EglHeadlessContext& context() {
  static engine::EglHeadlessContext ctx;
  if (!ctx.isOpen() && !ctx.open(kWidth, kHeight)) std::abort();
  return ctx;
}

// An application on the recording renderer, or on the GLES2 renderer of the headless context.
std::unique_ptr<engine::Application> makeApp(bool gles) {
  auto app = std::make_unique<engine::Application>();
  app->setFrameSize({float(kWidth), float(kHeight)});
  if (gles) {
    engine::EglHeadlessContext& ctx = context();
    ctx.makeCurrent();
    auto renderer = std::make_unique<engine::Gles2Renderer>();
    if (!renderer->init(ctx.framebuffer(), kWidth, kHeight)) std::abort();
    app->setRenderer(std::move(renderer));
  }
  return app;
}

void runFrames(benchmark::State& state, engine::Application& app, bool gles) {
  for (auto _ : state) {
    app.step(1);
    if (gles) glFinish();
  }
}

void particles(benchmark::State& state, bool gles, bool everyOption = true) {
  auto app = makeApp(gles);
  const std::vector<uint8_t> pixels = discPixels();
  engine::Random random(7);
  {
    auto texture = engine::Texture::create(app->renderer(), kSide, kSide, pixels.data());
    auto scene = engine::Scene::create();
    auto emitter = engine::Emitter::createWithConfig(fountain(everyOption), texture);
    emitter->setRandom(random);
    emitter->setPosition(kWidth / 2.0f, 60);
    scene->addChild(emitter);
    app->runWithScene(scene);
    app->step(90);  // warm: a full second and a half of emission, so the count is steady
    if (emitter->particleCount() < kParticles * 99 / 100) std::abort();
    state.counters["live"] = double(emitter->particleCount());
  }
  runFrames(state, *app, gles);
}

void staticQuads(benchmark::State& state, bool gles) {
  auto app = makeApp(gles);
  const std::vector<uint8_t> pixels = discPixels();
  {
    auto texture = engine::Texture::create(app->renderer(), kSide, kSide, pixels.data());
    auto scene = engine::Scene::create();
    auto mesh = engine::MeshNode::create();
    engine::MeshNode::Batch& batch =
        mesh->addBatch(texture, engine::BlendFunc{engine::BlendFunc::kOne, engine::BlendFunc::kOne});
    engine::Random random(8);
    for (int i = 0; i < kParticles; ++i) {
      const float x = random.uniform(0, kWidth), y = random.uniform(0, kHeight), h = random.uniform(4, 8);
      const engine::Vec2 corners[4] = {{x - h, y - h}, {x + h, y - h}, {x - h, y + h}, {x + h, y + h}};
      const engine::Vec2 uvs[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
      engine::MeshNode::addQuad(batch, corners, uvs, {255, 180, 60, 255});
    }
    scene->addChild(mesh);
    app->runWithScene(scene);
    app->step(1);
  }
  runFrames(state, *app, gles);
}

void BM_ParticlesRecording(benchmark::State& state) {
  particles(state, false);
}
void BM_PlainParticlesRecording(benchmark::State& state) {
  particles(state, false, false);
}
void BM_StaticQuadsRecording(benchmark::State& state) {
  staticQuads(state, false);
}
void BM_ParticlesGles2(benchmark::State& state) {
  particles(state, true);
}
void BM_StaticQuadsGles2(benchmark::State& state) {
  staticQuads(state, true);
}

// The two halves of the particles' own work, without the frame loop: one simulation step (ageing,
// moving, emitting about 33), and writing the 2,000 quads.
engine::ParticleSimulation warmSimulation(engine::Random& random) {
  engine::ParticleSimulation simulation(fountain());
  simulation.setRandom(random);
  for (int i = 0; i < 90; ++i) simulation.step(1.0f / 60.0f, {});
  return simulation;
}

void BM_ParticleStep(benchmark::State& state) {
  engine::Random random(7);
  engine::ParticleSimulation simulation = warmSimulation(random);
  for (auto _ : state) simulation.step(1.0f / 60.0f, {});
}

void BM_ParticleQuads(benchmark::State& state) {
  engine::Random random(7);
  const engine::ParticleSimulation simulation = warmSimulation(random);
  std::vector<engine::Vertex> vertices;
  std::vector<uint16_t> indices;
  for (auto _ : state) {
    simulation.writeQuads({}, vertices, indices);
    benchmark::DoNotOptimize(vertices.data());
    benchmark::ClobberMemory();
  }
}

BENCHMARK(BM_ParticlesRecording)->Unit(benchmark::kMicrosecond)->Repetitions(9)->UseRealTime();
BENCHMARK(BM_PlainParticlesRecording)->Unit(benchmark::kMicrosecond)->Repetitions(9)->UseRealTime();
BENCHMARK(BM_StaticQuadsRecording)->Unit(benchmark::kMicrosecond)->Repetitions(9)->UseRealTime();
BENCHMARK(BM_ParticlesGles2)->Unit(benchmark::kMicrosecond)->Repetitions(9)->UseRealTime();
BENCHMARK(BM_StaticQuadsGles2)->Unit(benchmark::kMicrosecond)->Repetitions(9)->UseRealTime();
BENCHMARK(BM_ParticleStep)->Unit(benchmark::kMicrosecond)->Repetitions(9);
BENCHMARK(BM_ParticleQuads)->Unit(benchmark::kMicrosecond)->Repetitions(9);

}  // namespace

RUCKWERK_BENCH_MAIN(bench::Comparison{"BM_ParticlesRecording", "BM_StaticQuadsRecording", false},
                    bench::Comparison{"BM_PlainParticlesRecording", "BM_StaticQuadsRecording", false},
                    bench::Comparison{"BM_ParticlesGles2", "BM_StaticQuadsGles2", false})
