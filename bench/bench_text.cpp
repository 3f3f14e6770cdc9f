// Damage numbers: 200 labels whose numbers change every frame, laid out again and drawn, next to the same
// 200 labels drawn as they are (laid out once: the bound a label cannot beat). One iteration is a frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/BenchMain.h"
#include "engine/core/Random.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/text/TrueTypeLabel.h"

namespace {

constexpr int kLabels = 200;

struct Scene {
  engine::RefPtr<engine::Node> root = engine::Node::create();
  std::vector<engine::TrueTypeLabel*> labels;
  engine::RecordingRenderer renderer;
  engine::Random random{7};

  Scene() {
    for (int i = 0; i < kLabels; ++i) {
      engine::RefPtr<engine::TrueTypeLabel> label = engine::TrueTypeLabel::create("0", "", 24);
      label->enableOutline({0, 0, 0, 255}, 2);
      label->setPosition(float(i % 20) * 40.0f, float(i / 20) * 45.0f);
      root->addChild(label);
      labels.push_back(label.get());
    }
    // Every digit once, so the atlas is warm, as it is a few hits into a fight.
    for (engine::TrueTypeLabel* label : labels) label->setString("0123456789");
    frame();
  }

  void renumber() {
    for (engine::TrueTypeLabel* label : labels) label->setString(std::to_string(random.uniformInt(1, 99999)));
  }

  void frame() {
    renderer.beginFrame();
    engine::DrawContext context(renderer);
    root->visit(context, engine::Mat4::identity());
    renderer.endFrame();
  }
};

void BM_ChangingLabels(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    scene.renumber();
    scene.frame();
  }
}

void BM_PreLaidOutLabels(benchmark::State& state) {
  Scene scene;
  scene.renumber();
  scene.frame();
  for (auto _ : state) scene.frame();
}

BENCHMARK(BM_ChangingLabels)->Unit(benchmark::kMicrosecond)->Repetitions(7);
BENCHMARK(BM_PreLaidOutLabels)->Unit(benchmark::kMicrosecond)->Repetitions(7);

}  // namespace

RUCKWERK_BENCH_MAIN(bench::Comparison{"BM_ChangingLabels", "BM_PreLaidOutLabels", false})
