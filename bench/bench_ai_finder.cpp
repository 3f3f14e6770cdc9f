// The AI's target finder (CondObjFindTest), the fight's hottest loop: every fighter asks for a target
// every frame, and each search goes through the active objects. Measured over N = 50, 200 and 400 active
// fighters, half on each side, spread over a 4000 px map and a 300 px walkable band:
// - one search (per call): the nearest foe with no filter (every foe passes), the nearest foe within the
//   demo enemy's reach (x gap < 40, depth gap < 10: few pass), and the first foe closer than 200 px;
// - one frame in which every fighter searches once for the foe in reach (N calls).
// The floor is the same walk through the registry reading the same fields (side, x, depth) of every
// object and computing nothing; per frame, N such walks. A search is linear in N, a frame quadratic.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/BenchMain.h"
#include "component/ai/AIDataManager.h"
#include "component/ai/AIReportOnce.h"
#include "component/editorData/InputStream.h"
#include "component/object/GameObjectManager.h"
#include "game/ai/AIGameCatalogue.h"
#include "game/object/FightObject.h"
#include "game/object/GameManager.h"
#include "tools/content/formats/AIDataWriter.h"
#include "tools/content/formats/AISignatures.h"

namespace {

using content::AIDataSource;
using List = std::vector<int32_t>;

// re-search, groups, distance, op, x gap, op, depth gap, op, height gap, op, pick
const AIDataSource::Cond kNearest{{11, {1, List{1}, 0, 0, 0, 0, 0, 0, 0, 0, 1}}, 0};
const AIDataSource::Cond kInReach{{11, {1, List{1}, 0, 0, 40, 5, 10, 5, 0, 0, 1}}, 0};
const AIDataSource::Cond kFirstWithin200{{11, {1, List{1}, 200, 5, 0, 0, 0, 0, 0, 0, 0}}, 0};

// A fixed-seed xorshift, so every run places the fighters alike.
struct Generator {
  uint64_t state = 0x9E3779B97F4A7C15ull;
  float below(float n) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return float((state >> 40) % 100000) / 100000.0f * n;
  }
};

// N active fighters and one finding condition built from AI data, as a fighter's machine builds it.
class Fight {
 public:
  Fight(int fighters, const AIDataSource::Cond& cond) {
    kx::GameObjectManager::resetInstance();
    kx::AIDataManager::resetInstance();
    kx::AIReportOnce::resetInstance();
    moq::GameManager::resetInstance();
    Generator random;
    for (int i = 0; i < fighters; ++i) {
      engine::RefPtr<moq::FightObject> fighter = moq::FightObject::create();
      fighter->position = {random.below(4000), 150 + random.below(300)};
      fighter->groupID = 1 + i % 2;
      kx::GameObjectManager::getInstance().registerActivedGameObject(fighter.get());
      fighters_.push_back(fighter);
    }
    AIDataSource source;
    source.condTypes = content::aiStandardSchema(content::aiCondSignatures());
    AIDataSource::Block block;
    block.conds = {cond};
    source.aiTypes = {{"finder", {{"s", {block}}}}};
    kx::InputStream in(content::writeAIData(source));
    kx::AIDataManager::getInstance().initWithStream(in, "AIData.bin");
    cond_ = moq::gameAIMachineIniter().createCond(
        machine_, "s", kx::AIDataManager::getInstance().getAIType(0)->states[0].blocks[0].conds[0]);
  }
  ~Fight() {
    kx::GameObjectManager::resetInstance();
    kx::AIDataManager::resetInstance();
  }

  // One search by the fighter at `index` (a side-2 fighter looking for side 1), as one run of its
  // machine begins it: the target cleared first.
  bool search(size_t index) {
    machine_.context.owner = fighters_[index].get();
    machine_.context.target = nullptr;
    return cond_(machine_, machine_.context);
  }
  size_t size() const { return fighters_.size(); }

 private:
  std::vector<engine::RefPtr<moq::FightObject>> fighters_;
  kx::AINameMachine machine_;
  kx::AINameMachine::Cond cond_;
};

// The floor: the walk through the registry reading what a search reads of each object.
float walkRegistry() {
  float sum = 0;
  for (const engine::RefPtr<kx::BaseObject>& object : kx::GameObjectManager::getInstance().activedObjects) {
    if (object->groupID == 1) sum += object->position.x + object->position.y;
  }
  return sum;
}

void searchOnce(benchmark::State& state, const AIDataSource::Cond& cond) {
  Fight fight(int(state.range(0)), cond);
  int found = 0;
  for (auto _ : state) found += fight.search(1);
  benchmark::DoNotOptimize(found);
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

void BM_FindNearest(benchmark::State& state) {
  searchOnce(state, kNearest);
}
void BM_FindInReach(benchmark::State& state) {
  searchOnce(state, kInReach);
}
void BM_FindFirstWithin200(benchmark::State& state) {
  searchOnce(state, kFirstWithin200);
}

void BM_RegistryFloor(benchmark::State& state) {
  Fight fight(int(state.range(0)), kNearest);
  for (auto _ : state) benchmark::DoNotOptimize(walkRegistry());
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

// Every fighter searches once: one frame of a fight whose every fighter chases.
void BM_FrameEveryFighterFindsInReach(benchmark::State& state) {
  Fight fight(int(state.range(0)), kInReach);
  int found = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < fight.size(); ++i) found += fight.search(i);
  }
  benchmark::DoNotOptimize(found);
}

void BM_FrameFloor(benchmark::State& state) {
  Fight fight(int(state.range(0)), kInReach);
  for (auto _ : state) {
    for (size_t i = 0; i < fight.size(); ++i) benchmark::DoNotOptimize(walkRegistry());
  }
}

}  // namespace

BENCHMARK(BM_FindNearest)->Arg(50)->Arg(200)->Arg(400);
BENCHMARK(BM_FindInReach)->Arg(50)->Arg(200)->Arg(400);
BENCHMARK(BM_FindFirstWithin200)->Arg(50)->Arg(200)->Arg(400);
BENCHMARK(BM_RegistryFloor)->Arg(50)->Arg(200)->Arg(400);
BENCHMARK(BM_FrameEveryFighterFindsInReach)->Arg(50)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameFloor)->Arg(50)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

RUCKWERK_BENCH_MAIN({"BM_FindNearest/50", "BM_RegistryFloor/50", false},
                    {"BM_FindNearest/200", "BM_RegistryFloor/200", false},
                    {"BM_FindNearest/400", "BM_RegistryFloor/400", false},
                    {"BM_FindInReach/50", "BM_RegistryFloor/50", false},
                    {"BM_FindInReach/200", "BM_RegistryFloor/200", false},
                    {"BM_FindInReach/400", "BM_RegistryFloor/400", false},
                    {"BM_FrameEveryFighterFindsInReach/50", "BM_FrameFloor/50", false},
                    {"BM_FrameEveryFighterFindsInReach/200", "BM_FrameFloor/200", false},
                    {"BM_FrameEveryFighterFindsInReach/400", "BM_FrameFloor/400", false})
