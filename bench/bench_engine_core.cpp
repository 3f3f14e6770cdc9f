// The cost of an engine frame per node: 10,000 nodes each running a sequence of moves, and 10,000 nodes
// each with a scheduled update. Each is set next to its bound, a bare loop over the same nodes doing the
// same arithmetic (the progress, the position, the node transform and its product with the parent's)
// without the engine's bookkeeping, and next to the same loop over small plain records, which also
// leaves out the cost of reaching the nodes in memory.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/BenchMain.h"
#include "engine/core/Application.h"
#include "engine/core/Mat4.h"
#include "engine/core/Node.h"
#include "engine/core/actions/Containers.h"
#include "engine/core/actions/TransformActions.h"

namespace {

constexpr int kNodes = 10000;
constexpr float kDt = engine::Application::kFixedDelta;

void reportPerNode(benchmark::State& state) {
  state.counters["per_node"] =
      benchmark::Counter(kNodes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// What the visit computes for an untransformed node at a position: its matrix and the world product.
engine::Mat4 localAt(engine::Vec2 position) {
  engine::Mat4 m;
  m.m[12] = position.x;
  m.m[13] = position.y;
  return m;
}

// Small plain records standing for the nodes.
struct MovingRecord {
  engine::Vec2 position, start, previous;
  double elapsed = 0.0;
  engine::Mat4 world;
};

void BM_FrameActions(benchmark::State& state) {
  engine::Application app;
  auto scene = engine::Scene::create();
  app.runWithScene(scene);
  for (int i = 0; i < kNodes; ++i) {
    auto node = engine::Node::create();
    node->setPosition(static_cast<float>(i % 854), static_cast<float>(i % 480));
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::of(engine::MoveBy::create(1, {100, 0}), engine::MoveBy::create(1, {-100, 0}))));
    scene->addChild(node);
  }
  app.step();
  for (auto _ : state) app.step();
  reportPerNode(state);
}

void BM_FrameActionsBound(benchmark::State& state) {
  std::vector<MovingRecord> records(kNodes);
  for (int i = 0; i < kNodes; ++i) {
    records[i].position = records[i].start =
        records[i].previous = {static_cast<float>(i % 854), static_cast<float>(i % 480)};
  }
  const engine::Mat4 parent;
  for (auto _ : state) {
    for (MovingRecord& r : records) {
      // Two moves of one second each, repeated: which one runs and how far it is.
      r.elapsed += kDt;
      if (r.elapsed >= 2.0) r.elapsed -= 2.0;
      const bool back = r.elapsed >= 1.0;
      const float t = static_cast<float>(back ? r.elapsed - 1.0 : r.elapsed);
      r.start += r.position - r.previous;
      r.position = r.start + engine::Vec2(back ? -100.0f : 100.0f, 0) * t;
      r.previous = r.position;
      r.world = parent * localAt(r.position);
    }
    benchmark::DoNotOptimize(records.data());
    benchmark::ClobberMemory();
  }
  reportPerNode(state);
}

// The scene of the measured frame, reached directly.
struct BareScene {
  BareScene() {
    scene = engine::Scene::create();
    scene->onEnter();
    for (int i = 0; i < kNodes; ++i) {
      auto node = engine::Node::create();
      node->setPosition(static_cast<float>(i % 854), static_cast<float>(i % 480));
      scene->addChild(node);
      nodes.push_back(node.get());
    }
  }
  engine::RefPtr<engine::Scene> scene;
  std::vector<engine::Node*> nodes;
};

void BM_FrameActionsBoundSameNodes(benchmark::State& state) {
  BareScene bare;
  struct Progress {
    engine::Vec2 start, previous;
    double elapsed = 0.0;
  };
  std::vector<Progress> progress(kNodes);
  for (int i = 0; i < kNodes; ++i) progress[i].start = progress[i].previous = bare.nodes[i]->position();
  const engine::Mat4 parent;
  std::vector<engine::Mat4> world(kNodes);
  for (auto _ : state) {
    for (int i = 0; i < kNodes; ++i) {
      engine::Node* node = bare.nodes[i];
      Progress& p = progress[i];
      p.elapsed += kDt;
      if (p.elapsed >= 2.0) p.elapsed -= 2.0;
      const bool back = p.elapsed >= 1.0;
      const float t = static_cast<float>(back ? p.elapsed - 1.0 : p.elapsed);
      p.start += node->position() - p.previous;
      p.previous = p.start + engine::Vec2(back ? -100.0f : 100.0f, 0) * t;
      node->setPosition(p.previous);
    }
    for (int i = 0; i < kNodes; ++i) world[i] = parent * bare.nodes[i]->nodeToParentTransform();
    benchmark::DoNotOptimize(world.data());
    benchmark::ClobberMemory();
  }
  reportPerNode(state);
}

class Walker : public engine::Node {
 public:
  void update(float dt) override { setPosition(position() + engine::Vec2(speed * dt, 0)); }
  float speed = 30.0f;
};

void BM_FrameUpdates(benchmark::State& state) {
  engine::Application app;
  auto scene = engine::Scene::create();
  app.runWithScene(scene);
  for (int i = 0; i < kNodes; ++i) {
    auto node = engine::makeRef<Walker>();
    node->setPosition(static_cast<float>(i % 854), static_cast<float>(i % 480));
    node->scheduleUpdate();
    scene->addChild(node);
  }
  app.step();
  for (auto _ : state) app.step();
  reportPerNode(state);
}

void BM_FrameUpdatesBoundSameNodes(benchmark::State& state) {
  BareScene bare;
  const engine::Mat4 parent;
  std::vector<engine::Mat4> world(kNodes);
  const float speed = 30.0f;
  for (auto _ : state) {
    for (engine::Node* node : bare.nodes) node->setPosition(node->position() + engine::Vec2(speed * kDt, 0));
    for (int i = 0; i < kNodes; ++i) world[i] = parent * bare.nodes[i]->nodeToParentTransform();
    benchmark::DoNotOptimize(world.data());
    benchmark::ClobberMemory();
  }
  reportPerNode(state);
}

struct WalkingRecord {
  engine::Vec2 position;
  float speed = 30.0f;
  engine::Mat4 world;
};

void BM_FrameUpdatesBound(benchmark::State& state) {
  std::vector<WalkingRecord> records(kNodes);
  for (int i = 0; i < kNodes; ++i) records[i].position = {static_cast<float>(i % 854), static_cast<float>(i % 480)};
  const engine::Mat4 parent;
  for (auto _ : state) {
    for (WalkingRecord& r : records) {
      r.position += engine::Vec2(r.speed * kDt, 0);
      r.world = parent * localAt(r.position);
    }
    benchmark::DoNotOptimize(records.data());
    benchmark::ClobberMemory();
  }
  reportPerNode(state);
}

BENCHMARK(BM_FrameActions)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_FrameActionsBoundSameNodes)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_FrameActionsBound)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_FrameUpdates)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_FrameUpdatesBoundSameNodes)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_FrameUpdatesBound)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace

RUCKWERK_BENCH_MAIN(bench::Comparison{"BM_FrameActions", "BM_FrameActionsBoundSameNodes", false},
                    bench::Comparison{"BM_FrameActions", "BM_FrameActionsBound", false},
                    bench::Comparison{"BM_FrameUpdates", "BM_FrameUpdatesBoundSameNodes", false},
                    bench::Comparison{"BM_FrameUpdates", "BM_FrameUpdatesBound", false})
