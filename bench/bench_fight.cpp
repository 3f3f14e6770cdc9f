// One frame of the fight with the demo's real content (its fighters, AI data and level), headless on
// the null renderer: 1 hero and N slimes, all active, every slime searching for the hero each run of its
// machine, walking up to him and striking; the hero is given health enough never to fall. For each N the
// benchmark runs 600 frames of warm-up and then 6000 measured frames, each Application::step timed on its
// own, and reports the median and the 99th percentile in nanoseconds per frame, the heap allocations per
// frame (a counting operator new over the measured frames) and the scene's live nodes at frames 1000,
// 3000 and 6600. The floor is the same scene with the same N objects, none of whose rules run: every
// frame each object is moved a step and its node touched, and the frame's traversal runs as before.
// After the report: the exponent of the median fitted against N, and the fight's ratio to its floor.
// Run it pinned to one core: taskset -c 2 build/release/bench/bench_fight
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <vector>

#include "component/ai/AIDataManager.h"
#include "component/common/GlobleConfig.h"
#include "component/editorData/EditorDataManager.h"
#include "component/editorData/SoundManager.h"
#include "component/object/GameObjectManager.h"
#include "component/object/ObjectProperty.h"
#include "engine/audio/AudioOut.h"
#include "engine/audio/NullAudioOut.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/InputRouter.h"
#include "engine/core/Log.h"
#include "engine/core/TaskQueue.h"
#include "engine/render/TextureStore.h"
#include "game/ai/FightObjectAIHooks.h"
#include "game/object/FightObject.h"
#include "game/object/GameManager.h"
#include "game/scene/GameFightScene.h"
#include "game/scene/GameFighterHooks.h"
#include "tests/game/object/LevelManagers.h"

namespace {

std::atomic<uint64_t> gAllocations{0};

}  // namespace

void* operator new(size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t size) {
  return operator new(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
  std::free(p);
}

namespace {

constexpr int kWarmUpFrames = 600;
// Health enough never to fall, topped up every frame, and small enough for a float to count a blow.
constexpr float kHeroHp = 1e6f;
constexpr int kMeasuredFrames = 6000;
constexpr int kSlimeActor = 2;  // the demo level's first slime: its placement is copied for every enemy
constexpr int kProgressVariate = 20;
constexpr int kPastTheScripts = 3;
// The slimes start spread over the walkable band of the map's first 1600 pixels (the hero stands at 160).
constexpr float kBandTop = 360.0f, kBandDepth = 80.0f, kSpread = 1600.0f, kMapMargin = 40.0f;

// Every run places the slimes alike.
struct Generator {
  uint64_t state = 0x9E3779B97F4A7C15ull;
  float below(float n) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return float((state >> 40) % 100000) / 100000.0f * n;
  }
};

size_t liveNodes(const engine::Node& node) {
  size_t count = 1;
  for (const auto& child : node.children()) count += liveNodes(*child);
  return count;
}

struct Result {
  double median = 0, p99 = 0;
};
std::map<int, Result> gFight, gFloor;

class DemoFight {
 public:
  explicit DemoFight(int enemies) {
    engine::setLogSink([](const std::string&) {});
    engine::Assets::shared().setSearchPaths({RUCKWERK_DEMO_ASSETS});
    engine::AudioOut::install(std::make_shared<engine::NullAudioOut>());
    level_test::resetLevelManagers();
    kx::SoundManager::resetInstance();
    kx::GlobleConfig::resetInstance();
    kx::AIDataManager::resetInstance();
    moq::FighterHooks::install(std::make_shared<moq::GameFighterHooks>());
    moq::AIFighterHooks::install(std::make_shared<moq::FightObjectAIHooks>());
    app_ = std::make_unique<engine::Application>();
    app_->setDesignResolution({854, 480}, engine::ResolutionPolicy::ExactFit);
    scene_ = moq::GameFightScene::createForLevel("demo");
    kx::EditorDataManager::getInstance().setSystemVariateValue(kProgressVariate, kPastTheScripts);
    app_->runWithScene(scene_);
    app_->step(1);
    kx::GameObjectManager& objects = kx::GameObjectManager::getInstance();
    hero_ = moq::GameManager::getInstance().getHero();
    // No account here: the hero runs the demo hero's AI type, as his record would give it.
    hero_->aiID = 0;
    hero_->initAI();
    hero_->setObjectProperty(kx::MaxHp, kHeroHp);
    hero_->setObjectProperty(kx::Hp, kHeroHp);
    // The level's own fighters step aside: only the hero and the N slimes fight.
    for (const auto& object : std::vector(objects.allObjects.begin(), objects.allObjects.end())) {
      if (object.get() == hero_) continue;
      if (auto* fighter = dynamic_cast<moq::FightObject*>(object.get())) {
        fighter->setDead(true);
      } else {
        object->setVisible(false);
      }
    }
    Generator random;
    for (int i = 0; i < enemies; ++i) {
      engine::RefPtr<kx::BaseObject> made = objects.createGameObjectByActorID(kSlimeActor);
      auto* slime = dynamic_cast<moq::FightObject*>(made.get());
      if (!slime) continue;
      slime->position = {kMapMargin + random.below(kSpread), kBandTop + random.below(kBandDepth)};
      slime->activateMode = moq::FightObject::kActivateAtOnce;
      objects.addGameObjectToScene(slime);
    }
    app_->step(2);
  }
  ~DemoFight() {
    scene_.reset();
    app_.reset();
    engine::TaskQueue::main().clear();
    level_test::resetLevelManagers();
    kx::AIDataManager::resetInstance();
    moq::FighterHooks::install(nullptr);
    moq::AIFighterHooks::install(nullptr);
    engine::TextureStore::shared().clear();
    engine::InputRouter::shared().reset();
    engine::AudioOut::install(nullptr);
  }

  // The floor: no rule runs; every frame each object moves a step and its node is touched.
  void stopTheRules() {
    for (const auto& object : kx::GameObjectManager::getInstance().allObjects) object->unscheduleUpdate();
    scene_->unscheduleUpdate();
    floorOn_ = true;
  }
  void frame() {
    if (floorOn_) {
      step_ = -step_;
      for (const auto& object : kx::GameObjectManager::getInstance().allObjects) {
        object->position.x += step_;
        object->setPosition(object->position.x, object->position.y);
      }
    }
    hero_->setObjectProperty(kx::Hp, kHeroHp);
    app_->step(1);
    damage_ += kHeroHp - hero_->getObjectProperty(kx::Hp);
  }
  // Hit points the slimes took off the hero so far: the proof that they reach him and strike.
  double damageTaken() const { return damage_; }
  size_t nodes() const { return liveNodes(*scene_); }
  size_t fighters() const { return kx::GameObjectManager::getInstance().activedObjects.size(); }

 private:
  std::unique_ptr<engine::Application> app_;
  engine::RefPtr<moq::GameFightScene> scene_;
  moq::FightObject* hero_ = nullptr;
  bool floorOn_ = false;
  float step_ = 0.5f;
  double damage_ = 0;
};

void runFrames(benchmark::State& state, bool floor) {
  const int enemies = int(state.range(0));
  for (auto _ : state) {
    DemoFight fight(enemies);
    if (floor) fight.stopTheRules();
    std::vector<double> times;
    times.reserve(kMeasuredFrames);
    size_t nodesAt1000 = 0, nodesAt3000 = 0;
    uint64_t allocations = 0;
    for (int frame = 0; frame < kWarmUpFrames + kMeasuredFrames; ++frame) {
      const uint64_t before = gAllocations.load(std::memory_order_relaxed);
      const auto start = std::chrono::steady_clock::now();
      fight.frame();
      const auto end = std::chrono::steady_clock::now();
      if (frame >= kWarmUpFrames) {
        times.push_back(double(std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count()));
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
      }
      if (frame + 1 == 1000) nodesAt1000 = fight.nodes();
      if (frame + 1 == 3000) nodesAt3000 = fight.nodes();
    }
    std::sort(times.begin(), times.end());
    const Result result{times[times.size() / 2], times[times.size() * 99 / 100]};
    (floor ? gFloor : gFight)[enemies] = result;
    state.SetIterationTime(result.median * 1e-9);
    state.counters["median_ns"] = result.median;
    state.counters["p99_ns"] = result.p99;
    state.counters["allocs_per_frame"] = double(allocations) / kMeasuredFrames;
    state.counters["active"] = double(fight.fighters());
    state.counters["hero_damage_per_frame"] = fight.damageTaken() / (kWarmUpFrames + kMeasuredFrames);
    state.counters["nodes_1000"] = double(nodesAt1000);
    state.counters["nodes_3000"] = double(nodesAt3000);
    state.counters["nodes_6600"] = double(fight.nodes());
  }
}

void BM_FightFrame(benchmark::State& state) {
  runFrames(state, false);
}
void BM_FightFrameFloor(benchmark::State& state) {
  runFrames(state, true);
}

#define FIGHT_SIZES Arg(10)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Arg(1000)
BENCHMARK(BM_FightFrame)->FIGHT_SIZES->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FightFrameFloor)->FIGHT_SIZES->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The slope of log(median) against log(N), least squares.
double fittedExponent(const std::map<int, Result>& results) {
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  const double n = double(results.size());
  for (const auto& [count, result] : results) {
    const double x = std::log(double(count)), y = std::log(result.median);
    sx += x;
    sy += y;
    sxx += x * x;
    sxy += x * y;
  }
  return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (gFight.size() >= 2) std::printf("\nfight frame: cost grows as N^%.2f\n", fittedExponent(gFight));
  for (const auto& [count, result] : gFight) {
    const auto floor = gFloor.find(count);
    std::printf("N = %4d: median %9.0f ns, p99 %9.0f ns", count, result.median, result.p99);
    if (floor != gFloor.end())
      std::printf("; floor median %8.0f ns, ratio %.1f", floor->second.median, result.median / floor->second.median);
    std::printf("\n");
  }
  return 0;
}
