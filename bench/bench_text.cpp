// Damage numbers: 200 labels whose numbers change every frame, laid out again and drawn, next to the same
// 200 labels drawn as they are (laid out once: the bound a label cannot beat). One iteration is a frame.
// Bitmap-font labels are what the fight shows; TrueType labels (outlined) are measured the same way.
// Frames go to the recording renderer (the engine's own cost) and, where a headless GL context opens, to
// the GLES2 renderer (a whole frame as the player's machine draws it).
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchMain.h"
#include "engine/core/Assets.h"
#include "engine/core/Random.h"
#include "engine/platform/EglHeadlessContext.h"
#include "engine/render/ActiveRenderer.h"
#include "engine/render/Gles2Renderer.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/text/BitmapFontLabel.h"
#include "engine/text/TrueTypeLabel.h"

namespace {

constexpr int kLabels = 200;
constexpr int kWidth = 854, kHeight = 480;

enum class Kind { Bitmap, TrueType };

// The bitmap-font fixture of the tests, found from the working directory or the source tree.
std::string fixtures() {
  const char* source = std::getenv("RUCKWERK_SOURCE_DIR");
  return std::string(source != nullptr ? source : ".") + "/tests/fixtures/text";
}

// The renderer a frame goes to: recording, or GLES2 on a headless context (null when none opens).
std::unique_ptr<engine::Renderer> makeRenderer(bool gl, engine::EglHeadlessContext& context) {
  if (!gl) return std::make_unique<engine::RecordingRenderer>();
  if (!context.open(kWidth, kHeight)) return nullptr;
  auto renderer = std::make_unique<engine::Gles2Renderer>();
  if (!renderer->init(context.framebuffer(), kWidth, kHeight)) return nullptr;
  return renderer;
}

struct Frame {
  engine::EglHeadlessContext context;
  std::unique_ptr<engine::Renderer> renderer;
  engine::RefPtr<engine::Node> root = engine::Node::create();
  std::vector<engine::TextLabel*> labels;
  engine::Random random{7};

  Frame(Kind kind, bool gl) : renderer(makeRenderer(gl, context)) {
    if (!renderer) return;
    engine::setActiveRenderer(renderer.get());
    engine::Assets::shared().setSearchPaths({fixtures()});
    for (int i = 0; i < kLabels; ++i) {
      engine::RefPtr<engine::TextLabel> label;
      if (kind == Kind::Bitmap) {
        auto bitmap = engine::BitmapFontLabel::create("0", "digits.fnt", 24);
        bitmap->enableItalic(true);  // damage numbers are shown in italics
        label = bitmap;
      } else {
        auto trueType = engine::TrueTypeLabel::create("0", "", 24);
        trueType->enableOutline({0, 0, 0, 255}, 2);
        label = trueType;
      }
      label->setPosition(float(i % 20) * 42.0f, float(i / 20) * 46.0f);
      root->addChild(label);
      labels.push_back(label.get());
    }
    // Every digit once, so glyphs and pages are in place, as they are a few hits into a fight.
    for (engine::TextLabel* label : labels) label->setString("0123456789");
    draw();
  }
  ~Frame() { engine::setActiveRenderer(nullptr); }

  void renumber() {
    for (engine::TextLabel* label : labels) label->setString(std::to_string(random.uniformInt(1, 99999)));
  }

  void draw() {
    renderer->beginFrame();
    engine::PassDesc pass;
    pass.viewSize = {float(kWidth), float(kHeight)};
    renderer->beginPass(pass);
    engine::DrawContext drawContext(*renderer);
    root->visit(drawContext, engine::Mat4::identity());
    renderer->endPass();
    renderer->endFrame();
    // The GPU's work counts as part of the frame.
    if (dynamic_cast<engine::Gles2Renderer*>(renderer.get()) != nullptr) glFinish();
  }
};

void run(benchmark::State& state, Kind kind, bool gl, bool changing) {
  Frame frame(kind, gl);
  if (!frame.renderer) {
    state.SkipWithError("no headless GL context");
    return;
  }
  if (!changing) frame.renumber();
  for (auto _ : state) {
    if (changing) frame.renumber();
    frame.draw();
  }
}

void BM_ChangingBitmapLabels(benchmark::State& s) {
  run(s, Kind::Bitmap, false, true);
}
void BM_PreLaidOutBitmapLabels(benchmark::State& s) {
  run(s, Kind::Bitmap, false, false);
}
void BM_ChangingTrueTypeLabels(benchmark::State& s) {
  run(s, Kind::TrueType, false, true);
}
void BM_PreLaidOutTrueTypeLabels(benchmark::State& s) {
  run(s, Kind::TrueType, false, false);
}
void BM_ChangingBitmapLabelsGL(benchmark::State& s) {
  run(s, Kind::Bitmap, true, true);
}
void BM_PreLaidOutBitmapLabelsGL(benchmark::State& s) {
  run(s, Kind::Bitmap, true, false);
}
void BM_ChangingTrueTypeLabelsGL(benchmark::State& s) {
  run(s, Kind::TrueType, true, true);
}
void BM_PreLaidOutTrueTypeLabelsGL(benchmark::State& s) {
  run(s, Kind::TrueType, true, false);
}

BENCHMARK(BM_ChangingBitmapLabels)->Unit(benchmark::kMicrosecond)->Repetitions(7);
BENCHMARK(BM_PreLaidOutBitmapLabels)->Unit(benchmark::kMicrosecond)->Repetitions(7);
BENCHMARK(BM_ChangingTrueTypeLabels)->Unit(benchmark::kMicrosecond)->Repetitions(7);
BENCHMARK(BM_PreLaidOutTrueTypeLabels)->Unit(benchmark::kMicrosecond)->Repetitions(7);
BENCHMARK(BM_ChangingBitmapLabelsGL)->Unit(benchmark::kMicrosecond)->Repetitions(7);
BENCHMARK(BM_PreLaidOutBitmapLabelsGL)->Unit(benchmark::kMicrosecond)->Repetitions(7);
BENCHMARK(BM_ChangingTrueTypeLabelsGL)->Unit(benchmark::kMicrosecond)->Repetitions(7);
BENCHMARK(BM_PreLaidOutTrueTypeLabelsGL)->Unit(benchmark::kMicrosecond)->Repetitions(7);

}  // namespace

RUCKWERK_BENCH_MAIN(bench::Comparison{"BM_ChangingBitmapLabels", "BM_PreLaidOutBitmapLabels", false},
                    bench::Comparison{"BM_ChangingTrueTypeLabels", "BM_PreLaidOutTrueTypeLabels", false},
                    bench::Comparison{"BM_ChangingBitmapLabelsGL", "BM_PreLaidOutBitmapLabelsGL", false},
                    bench::Comparison{"BM_ChangingTrueTypeLabelsGL", "BM_PreLaidOutTrueTypeLabelsGL", false})
