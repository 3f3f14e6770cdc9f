// Skeletal animation costs. 200 skeletons of 30 bones (30 slots, each showing a region of one atlas page),
// each stepped by one frame and drawn per frame: the animation state, every timeline, the world
// transforms, the triangles in one batch. Next to it, 200 clip players showing frames of 30 parts each,
// stepped and drawn the same way, and a floor under any skeleton drawn through vertex buffers: writing the
// same vertices and indices with nothing computed. Both players draw through a renderer that only counts,
// so the counters show the draw calls per frame (for the skeletons: one per skeleton, its one page).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/BenchMain.h"
#include "component/editorData/ClipAniPlayer.h"
#include "component/editorData/EditorDataManager.h"
#include "engine/core/Assets.h"
#include "engine/core/Mat4.h"
#include "engine/render/ActiveRenderer.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Image.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/TextureStore.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonNode.h"
#include "tools/content/formats/ActorWriter.h"

namespace {

constexpr int kCount = 200;
constexpr int kParts = 30;
constexpr float kFrame = 1.0f / 60;

// Takes draw commands and keeps only their number and size, so that neither player pays for recording.
class CountingRenderer : public engine::RecordingRenderer {
 public:
  void draw(const engine::DrawCommand& command) override {
    ++draws;
    vertices += command.vertices.size();
  }
  size_t draws = 0;
  size_t vertices = 0;
};

// Five limbs of six bones hang from the root (30 bones); every bone carries a slot with a region. The
// animation turns every bone on Bézier curves, moves the limbs' first bones and tints five slots.
std::string skeletonJson() {
  std::ostringstream bones, slots, skin, timelines, colours;
  bones << R"({"name": "b0"})";
  for (int i = 1; i < kParts; ++i) {
    const int limb = (i - 1) / 6, joint = (i - 1) % 6;
    bones << R"(, {"name": "b)" << i << R"(", "parent": "b)" << (joint == 0 ? 0 : i - 1) << R"(", "x": )"
          << (joint == 0 ? 10 : 14) << R"(, "rotation": )" << limb * 72 << "}";
  }
  for (int i = 0; i < kParts; ++i) {
    const char* comma = i ? ", " : "";
    slots << comma << R"({"name": "s)" << i << R"(", "bone": "b)" << i << R"(", "attachment": "part"})";
    skin << comma << R"("s)" << i << R"(": {"part": {"x": 6, "width": 14, "height": 10}})";
    timelines << comma << R"("b)" << i << R"(": {"rotate": [
      {"time": 0, "angle": 0, "curve": 0.25, "c3": 0.75}, {"time": 0.5, "angle": )"
              << 10 + i % 7 * 5 << R"(, "curve": 0.3, "c2": 0.1, "c3": 0.7, "c4": 0.9},
      {"time": 1, "angle": 0}])";
    if (i > 0 && (i - 1) % 6 == 0) {
      timelines << R"(, "translate": [{"time": 0}, {"time": 0.4, "x": 3, "y": -2}, {"time": 1}])";
    }
    timelines << "}";
    if (i % 6 == 5) {
      colours << (i > 5 ? ", " : "") << R"("s)" << i
              << R"(": {"color": [{"time": 0, "color": "ffffffff"}, {"time": 1, "color": "ff8080c0"}]})";
    }
  }
  std::ostringstream json;
  json << R"({"skeleton": {"spine": "3.8.99"}, "bones": [)" << bones.str() << R"(], "slots": [)" << slots.str()
       << R"(], "skins": [{"name": "default", "attachments": {)" << skin.str()
       << R"(}}], "animations": {"move": {"bones": {)" << timelines.str() << R"(}, "slots": {)" << colours.str()
       << "}}}}";
  return json.str();
}

// The content both players load: the skeleton with its atlas, and an actor of frames of 30 parts.
class Content {
 public:
  static Content& shared() {
    static Content content;
    return content;
  }
  const std::filesystem::path& root() const { return root_; }

 private:
  Content() {
    root_ = std::filesystem::temp_directory_path() / ("ruckwerk-bench-skeleton-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_ / "EFFECT");
    std::filesystem::create_directories(root_ / "ANIMATION");
    std::filesystem::create_directories(root_ / "vfs");
    engine::Image picture;
    picture.width = picture.height = 64;
    picture.rgba.assign(64 * 64 * 4, 200);
    const engine::Bytes png = picture.encodePng();
    write(root_ / "EFFECT" / "page.png", png);
    write(root_ / "vfs" / "parts.png", png);
    const std::string atlas = "page.png\nsize: 64, 64\npart\nbounds: 0, 0, 14, 10\n";
    write(root_ / "EFFECT" / "body.atlas", engine::Bytes(atlas.begin(), atlas.end()));
    const std::string json = skeletonJson();
    write(root_ / "EFFECT" / "body.json", engine::Bytes(json.begin(), json.end()));

    // Eight frames of 30 parts, each shown for four ticks.
    content::ActorFile actor;
    actor.addImage("parts.png");
    for (int i = 0; i < kParts; ++i) actor.addClip(0, (i % 4) * 16, (i / 4) % 4 * 16, 14, 10);
    actor.addCollisionBox(-20, -90, 20, 0);
    actor.addAttackBox(0, 0, 0, 0);
    std::vector<content::ActorFile::Entry> entries;
    for (int frame = 0; frame < 8; ++frame) {
      std::vector<content::ActorFile::Part> parts(kParts);
      for (int i = 0; i < kParts; ++i) {
        parts[size_t(i)].clip = i;
        parts[size_t(i)].code = (i + frame) % 8;
        parts[size_t(i)].x = (i % 6) * 12 - 36 + frame;
        parts[size_t(i)].y = -(i / 6) * 14;
      }
      actor.addFrame(parts);
      content::ActorFile::Entry entry;
      entry.duration = 4;
      entry.frame = frame;
      entries.push_back(entry);
    }
    actor.addAction(entries);
    write(root_ / "ANIMATION" / "parts.actor", content::ActorWriter::write(actor));
  }
  ~Content() {
    std::error_code error;
    std::filesystem::remove_all(root_, error);
  }
  static void write(const std::filesystem::path& path, const engine::Bytes& bytes) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
  }

  std::filesystem::path root_;
};

// The counting renderer in force and the content folder searched, for as long as a benchmark runs.
class Stage {
 public:
  Stage() {
    engine::setActiveRenderer(&renderer);
    engine::Assets::shared().setSearchPaths({Content::shared().root().string()});
  }
  ~Stage() {
    engine::TextureStore::shared().clear();
    engine::setActiveRenderer(nullptr);
  }
  CountingRenderer renderer;
};

// Each frame: every object stepped by `step`, then drawn; the draw calls and vertices per frame counted.
template <class Object, class Step>
void stepAndDraw(benchmark::State& state, Stage& stage, std::vector<engine::RefPtr<Object>>& objects, Step step) {
  engine::DrawContext context(stage.renderer);
  const engine::Mat4 identity;
  size_t frames = 0;
  stage.renderer.draws = stage.renderer.vertices = 0;
  for (auto _ : state) {
    for (auto& object : objects) {
      step(*object);
      object->visit(context, identity);
    }
    ++frames;
  }
  state.counters["draws_per_frame"] = double(stage.renderer.draws) / double(frames);
  state.counters["vertices_per_frame"] = double(stage.renderer.vertices) / double(frames);
  state.counters["ns_per_object"] =
      benchmark::Counter(double(kCount), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_SkeletonsStepAndDraw(benchmark::State& state) {
  Stage stage;
  std::string error;
  const std::shared_ptr<engine::skeleton::Atlas> atlas = engine::skeleton::Atlas::load("EFFECT/body.atlas", error);
  const std::shared_ptr<engine::skeleton::SkeletonData> data =
      atlas ? engine::skeleton::SkeletonJson(*atlas).readFile("EFFECT/body.json", error) : nullptr;
  if (!data || data->bones.size() != size_t(kParts)) {
    state.SkipWithError(("the skeleton did not load: " + error).c_str());
    return;
  }
  std::vector<engine::RefPtr<engine::skeleton::SkeletonNode>> nodes;
  for (int i = 0; i < kCount; ++i) {
    engine::RefPtr<engine::skeleton::SkeletonNode> node = engine::skeleton::SkeletonNode::create(data, atlas);
    node->unscheduleUpdate();
    node->setAnimation(0, "move", true);
    node->setPosition(float(i % 20) * 40, float(i / 20) * 45);
    node->advance(float(i) * 0.013f);  // not all in step
    nodes.push_back(std::move(node));
  }
  stepAndDraw(state, stage, nodes, [](engine::skeleton::SkeletonNode& node) { node.advance(kFrame); });
}

void BM_ClipPlayersStepAndDraw(benchmark::State& state) {
  Stage stage;
  std::vector<engine::RefPtr<kx::ClipAniPlayer>> players;
  for (int i = 0; i < kCount; ++i) {
    engine::RefPtr<kx::ClipAniPlayer> player =
        kx::ClipAniPlayer::create("parts", 0, 0, false, kx::AniPlayStateLoop, kx::AniPlayTypeForward);
    if (!player) {
      state.SkipWithError("the actor did not load");
      return;
    }
    player->setPosition(float(i % 20) * 40, float(i / 20) * 45);
    for (int tick = 0; tick < i % 32; ++tick) player->update(kFrame);  // not all in step
    players.push_back(std::move(player));
  }
  stepAndDraw(state, stage, players, [](kx::ClipAniPlayer& player) { player.update(kFrame); });
  kx::EditorDataManager::resetInstance();
}

// The floor: per skeleton, the vertices and indices of its 30 quads written into its batch, positions
// and colours from counters, with no pose, transform or timeline computed.
void BM_SkeletonVertexFloor(benchmark::State& state) {
  std::vector<engine::DrawCommand> batches(kCount);
  float touch = 0;
  for (auto _ : state) {
    touch += 1.0f;
    for (engine::DrawCommand& batch : batches) {
      batch.vertices.clear();
      batch.indices.clear();
      for (int part = 0; part < kParts; ++part) {
        const auto base = uint16_t(batch.vertices.size());
        for (int corner = 0; corner < 4; ++corner) {
          batch.vertices.push_back({{touch, float(corner)}, {0, 0}, {255, 255, 255, 255}});
        }
        for (uint16_t i : {0, 1, 2, 2, 3, 0}) batch.indices.push_back(uint16_t(base + i));
      }
    }
    benchmark::DoNotOptimize(batches.data());
  }
  state.counters["ns_per_object"] =
      benchmark::Counter(double(kCount), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_SkeletonsStepAndDraw)->Unit(benchmark::kMicrosecond)->Repetitions(7);
BENCHMARK(BM_ClipPlayersStepAndDraw)->Unit(benchmark::kMicrosecond)->Repetitions(7);
BENCHMARK(BM_SkeletonVertexFloor)->Unit(benchmark::kMicrosecond)->Repetitions(7);

}  // namespace

RUCKWERK_BENCH_MAIN(bench::Comparison{"BM_SkeletonsStepAndDraw", "BM_ClipPlayersStepAndDraw", false},
                    bench::Comparison{"BM_SkeletonsStepAndDraw", "BM_SkeletonVertexFloor", false})
