// One frame of AI: 1,000 machines of 8 groups x 6 blocks, built from an "AIData.bin" through the machine
// builder, each run once. The conditions are cheap (a comparison of the group's frame count, as the
// group timer does), so what is measured is the machine itself: visiting the blocks, calling the
// callables, joining two conditions, running the action sequences, changing groups. The reference is
// a hand-written switch over the same tables doing the same tests and effects, with nothing between
// the loop and the data. A run must allocate nothing: the count of allocations per frame is reported.
// On a busy machine, compare with --benchmark_repetitions=12 --benchmark_enable_random_interleaving=true
// so that both sides meet the same load.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "bench/support/BenchMain.h"
#include "component/ai/AIMachineIniter.h"
#include "component/editorData/InputStream.h"
#include "tools/content/formats/AIDataWriter.h"

namespace {

std::atomic<long> allocations{0};
// What the counting actions of each side added up, to check that both sides did the same work.
long machineTotal = 0;
long plainTotal = 0;

}  // namespace

void* operator new(size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, size_t) noexcept {
  std::free(p);
}

namespace {

using content::AIDataSource;
using kx::AIMachine;
using kx::AINameContext;
using kx::AINameMachine;

constexpr int kMachines = 1000;
constexpr int kGroups = 8;
constexpr int kBlocks = 6;
constexpr int kAITypes = 8;

// A fixed-seed xorshift, so every run builds the same machines.
struct Generator {
  uint64_t state = 0x2545F4914F6CDD1Dull;
  int below(int n) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return int((state >> 16) % uint64_t(n));
  }
};

bool compare(int op, int left, int right) {
  switch (op) {
    case 1:
      return left == right;
    case 2:
      return left != right;
    case 3:
      return left > right;
    case 4:
      return left >= right;
    case 5:
      return left < right;
    case 6:
      return left <= right;
    case 7:
      return right != 0 && left % right == 0;
    default:
      return false;
  }
}

// The bench's catalogue: a group timer test, a counting action, a change of group and a break.
enum : int { kCondTimer = 2, kActionCount = 20, kActionChange = 0, kActionBreak = 1 };

struct CondTimer {
  explicit CondTimer(const kx::AIParams& params) : op(params.getInt(0)), frames(params.getInt(1)) {}
  bool operator()(AINameMachine&, AINameContext& context) const { return compare(op, context.groupFrames, frames); }
  int op;
  int frames;
};

struct ActionCount {
  explicit ActionCount(const kx::AIParams& params) : step(params.getInt(0)) {}
  AIMachine::ActionRet_t operator()(AINameMachine&, AINameContext&) const {
    machineTotal += step;
    return AIMachine::Continue;
  }
  int step;
};

struct ActionChange {
  explicit ActionChange(const kx::AIParams& params) : name(params.getString(0)) {}
  AIMachine::ActionRet_t operator()(AINameMachine& machine, AINameContext&) const {
    machine.changeGroup(name);
    return AIMachine::Break;
  }
  std::string name;
};

struct ActionBreak {
  explicit ActionBreak(const kx::AIParams&) {}
  AIMachine::ActionRet_t operator()(AINameMachine&, AINameContext&) const { return AIMachine::Break; }
};

const kx::AICondUnit kConds[] = {kx::AICondUnit::of<CondTimer>(kCondTimer)};
const kx::AIActionUnit kActions[] = {kx::AIActionUnit::of<ActionCount>(kActionCount),
                                     kx::AIActionUnit::of<ActionChange>(kActionChange),
                                     kx::AIActionUnit::of<ActionBreak>(kActionBreak)};

std::string groupName(int g) {
  return "g" + std::to_string(g);
}

// Each group: four blocks of one or two timer tests counting into then- or else-actions, one block
// that moves on to another group after a while, and a last block that ends the run, as AI data does.
AIDataSource makeData() {
  Generator random;
  AIDataSource data;
  data.condTypes = {{kCondTimer, {0, 0}}};
  data.actionTypes = {{kActionCount, {0}}, {kActionChange, {1}}, {kActionBreak, {}}};
  for (int t = 0; t < kAITypes; ++t) {
    AIDataSource::AIType& type = data.aiTypes.emplace_back();
    type.name = "type" + std::to_string(t);
    for (int g = 0; g < kGroups; ++g) {
      AIDataSource::State& state = type.states.emplace_back();
      state.name = groupName(g);
      for (int b = 0; b < kBlocks - 2; ++b) {
        AIDataSource::Block& block = state.blocks.emplace_back();
        const int conds = 1 + random.below(2);
        for (int c = 0; c < conds; ++c) {
          block.conds.push_back({{kCondTimer, {1 + random.below(7), 1 + random.below(40)}}, random.below(2)});
        }
        block.actions.push_back({kActionCount, {1 + random.below(9)}});
        if (random.below(2)) block.elseActions.push_back({kActionCount, {-1}});
      }
      AIDataSource::Block& change = state.blocks.emplace_back();
      change.conds.push_back({{kCondTimer, {4, 20 + random.below(60)}}, 0});
      change.actions.push_back({kActionChange, {groupName(random.below(kGroups))}});
      state.blocks.push_back({{}, {{kActionBreak, {}}}, {}});
    }
  }
  return data;
}

// ---- the hand-written reference -------------------------------------------------------------------

struct PlainCond {
  int op;
  int frames;
  bool orNext;
};
struct PlainAction {
  int type;
  int arg;  // step, or the group to change to
};
struct PlainBlock {
  PlainCond conds[2];
  int condCount;
  PlainAction then;
  bool hasElse;
  PlainAction otherwise;
};
struct PlainMachine {
  PlainBlock blocks[kGroups][kBlocks];
  int current = 0;
  int groupFrames = 0;
};

PlainMachine plainFrom(const AIDataSource::AIType& type) {
  PlainMachine machine;
  auto action = [](const AIDataSource::Record& record) {
    if (record.type == kActionChange)
      return PlainAction{record.type, std::stoi(std::get<std::string>(record.values[0]).substr(1))};
    return PlainAction{record.type, record.values.empty() ? 0 : std::get<int32_t>(record.values[0])};
  };
  for (int g = 0; g < kGroups; ++g) {
    for (int b = 0; b < kBlocks; ++b) {
      const AIDataSource::Block& source = type.states[size_t(g)].blocks[size_t(b)];
      PlainBlock& block = machine.blocks[g][b];
      block.condCount = int(source.conds.size());
      for (size_t c = 0; c < source.conds.size(); ++c) {
        block.conds[c] = {std::get<int32_t>(source.conds[c].values[0]), std::get<int32_t>(source.conds[c].values[1]),
                          source.conds[c].orNext != 0};
      }
      block.then = action(source.actions[0]);
      block.hasElse = !source.elseActions.empty();
      block.otherwise = block.hasElse ? action(source.elseActions[0]) : PlainAction{kActionBreak, 0};
    }
  }
  return machine;
}

// True when the action ends the run.
bool runPlainAction(PlainMachine& machine, const PlainAction& action) {
  switch (action.type) {
    case kActionCount:
      plainTotal += action.arg;
      return false;
    case kActionChange:
      machine.current = action.arg;
      machine.groupFrames = 0;
      return true;
    default:
      return true;
  }
}

void runPlain(PlainMachine& machine) {
  ++machine.groupFrames;
  for (int g = machine.current; g < kGroups; ++g) {
    for (const PlainBlock& block : machine.blocks[g]) {
      bool holds = true;
      if (block.condCount > 0) {
        holds = compare(block.conds[0].op, machine.groupFrames, block.conds[0].frames);
        for (int c = 1; c < block.condCount; ++c) {
          if (block.conds[c - 1].orNext ? !holds : holds) {
            holds = compare(block.conds[c].op, machine.groupFrames, block.conds[c].frames);
          }
        }
      }
      if (holds) {
        if (runPlainAction(machine, block.then)) return;
      } else if (block.hasElse && runPlainAction(machine, block.otherwise)) {
        return;
      }
    }
  }
}

// ---- fixture ----------------------------------------------------------------------------------------

struct Fixture {
  std::vector<AINameMachine> machines;
  std::vector<PlainMachine> plain;

  Fixture() {
    machineTotal = plainTotal = 0;
    const AIDataSource data = makeData();
    kx::InputStream in(content::writeAIData(data));
    kx::AIDataManager::getInstance().initWithStream(in, "AIData.bin");
    const kx::AIMachineIniter initer(kConds, kActions);
    machines.resize(kMachines);
    for (int i = 0; i < kMachines; ++i) {
      initer.initByEditorAIID(machines[size_t(i)], i % kAITypes);
      machines[size_t(i)].changeGroup(groupName(i % kGroups));
      plain.push_back(plainFrom(data.aiTypes[size_t(i % kAITypes)]));
      plain.back().current = i % kGroups;
    }
  }

  // Both sides must agree on where every machine stands, or the comparison means nothing.
  bool agree() const {
    if (machineTotal != plainTotal) return false;
    for (int i = 0; i < kMachines; ++i) {
      if (machines[size_t(i)].getCurGroupName() != groupName(plain[size_t(i)].current) ||
          machines[size_t(i)].context.groupFrames != plain[size_t(i)].groupFrames) {
        return false;
      }
    }
    return true;
  }

  double storeBytesPerMachine() const {
    size_t bytes = 0;
    for (const AINameMachine& machine : machines) bytes += machine.callStore.bytesUsed();
    return double(bytes) / kMachines;
  }
};

void setCounters(benchmark::State& state, long allocationsInLoop) {
  state.SetItemsProcessed(int64_t(state.iterations()) * kMachines);
  state.counters["ns_per_machine"] = benchmark::Counter(
      double(kMachines), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] = double(allocationsInLoop) / double(state.iterations());
}

void BM_AIMachineFrame(benchmark::State& state) {
  Fixture f;
  for (int frame = 0; frame < 300; ++frame) {
    for (AINameMachine& machine : f.machines) machine.run();
    for (PlainMachine& machine : f.plain) runPlain(machine);
  }
  if (!f.agree()) {
    state.SkipWithError("the machines and the hand-written switch disagree");
    return;
  }
  const long before = allocations.load();
  for (auto _ : state) {
    for (AINameMachine& machine : f.machines) machine.run();
    benchmark::ClobberMemory();
  }
  setCounters(state, allocations.load() - before);
  state.counters["store_bytes_per_machine"] = f.storeBytesPerMachine();
}

void BM_HandWrittenSwitchFrame(benchmark::State& state) {
  Fixture f;
  const long before = allocations.load();
  for (auto _ : state) {
    for (PlainMachine& machine : f.plain) runPlain(machine);
    benchmark::ClobberMemory();
  }
  setCounters(state, allocations.load() - before);
}

BENCHMARK(BM_AIMachineFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HandWrittenSwitchFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

RUCKWERK_BENCH_MAIN({"BM_AIMachineFrame", "BM_HandWrittenSwitchFrame", false})
