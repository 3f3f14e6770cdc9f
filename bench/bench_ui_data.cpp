// The UI layout data. Loading a generated "UI/uiform.bin" of 500 forms and 20,000 blocks (names,
// fathers among the earlier blocks, every value) is measured next to reading the same file into memory,
// its bound. Block lookups by (form, block) name, the way widgets find their values and forms their
// tree nodes, are measured per lookup next to touching the same names (and, for values, the same value
// bytes at the same places) without looking anything up.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/BenchFile.h"
#include "bench/support/BenchMain.h"
#include "component/ui/UIManager.h"
#include "engine/core/Assets.h"
#include "tools/content/formats/UIFormWriter.h"

namespace {

constexpr int kForms = 500;
constexpr int kBlocksPerForm = 40;
constexpr int kLookups = 1 << 20;

struct Generator {
  uint64_t state = 0x2545F4914F6CDD1Dull;
  uint32_t next() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return uint32_t(state >> 16);
  }
  int below(int n) { return int(next() % uint32_t(n)); }
};

struct Fixture {
  std::string path;
  size_t size = 0;
  std::vector<std::string> forms;  // lookup i asks forms[i] for blocks[i]
  std::vector<std::string> blocks;
  std::vector<int> lefts;             // what each lookup must give
  engine::Bytes bytes;                // the file, for the floor
  std::vector<uint32_t> leftOffsets;  // where each lookup's value lies in it

  Fixture() {
    Generator random;
    static const char* kPrefixes[] = {"bt", "tb", "or", "lb", "pb", "cb"};
    content::UIFormSource source;
    for (int i = 0; i < 40; ++i) source.aniFiles.push_back("ui_file_" + std::to_string(i));
    std::vector<std::pair<int, int>> named;  // (form, block)
    for (int f = 0; f < kForms; ++f) {
      content::UIFormSource::Form form{"form_" + std::to_string(f) + (f % 3 ? "_menu" : "_popup"), {}};
      form.blocks.push_back({form.name, ""});
      for (int b = 1; b < kBlocksPerForm; ++b) {
        content::UIFormSource::Block block{kPrefixes[random.below(6)] + std::to_string(b), ""};
        // A third hang at the top, the others below an earlier block of the form.
        if (b > 3 && random.below(3) != 0) block.father = form.blocks[size_t(1 + random.below(b - 1))].name;
        block[kx::FormDataType::Left] = random.below(854);
        block[kx::FormDataType::Top] = random.below(480);
        block[kx::FormDataType::Width] = 20 + random.below(300);
        block[kx::FormDataType::Height] = 20 + random.below(200);
        block[kx::FormDataType::ZOrder] = random.below(10);
        block[kx::FormDataType::AniFile] = random.below(40);
        if (random.below(10) == 0) block[kx::FormDataType::BlockKind] = kx::kBlockKindWithExtras;
        form.blocks.push_back(std::move(block));
        named.emplace_back(f, b);
      }
      source.forms.push_back(std::move(form));
    }
    bytes = content::writeUIForm(source);
    size = bytes.size();
    path = bench::writeBenchFile("ruckwerk-bench-uiform.bin", bytes);

    // Where each block's values start in the file: the layout the writer follows.
    std::vector<std::vector<uint32_t>> valuesAt(source.forms.size());
    uint32_t at = 2;
    for (const std::string& file : source.aniFiles) at += 2 + uint32_t(file.size());
    at += 2 + 2;  // no second names; the form count
    for (size_t f = 0; f < source.forms.size(); ++f) {
      at += 2 + 2 + uint32_t(source.forms[f].name.size());
      for (const content::UIFormSource::Block& block : source.forms[f].blocks) {
        at += 2 + uint32_t(block.name.size()) + 2 + uint32_t(block.father.size());
        valuesAt[f].push_back(at);
        at += block[kx::FormDataType::BlockKind] == kx::kBlockKindWithExtras ? 50 : 44;
      }
    }
    if (at != size) std::abort();

    for (int i = 0; i < kLookups; ++i) {
      const auto [f, b] = named[size_t(random.below(int(named.size())))];
      leftOffsets.push_back(valuesAt[size_t(f)][size_t(b)] + 2 * uint32_t(kx::FormDataType::Left));
      forms.push_back(source.forms[size_t(f)].name);
      blocks.push_back(source.forms[size_t(f)].blocks[size_t(b)].name);
      lefts.push_back(source.forms[size_t(f)].blocks[size_t(b)][kx::FormDataType::Left]);
    }
  }
  ~Fixture() { std::filesystem::remove(path); }
};

Fixture& fixture() {
  static Fixture instance;
  return instance;
}

void BM_ReadUIFormFile(benchmark::State& state) {
  bench::readWholeFile(state, fixture().path, fixture().size);
}

void BM_LoadUIForms(benchmark::State& state) {
  Fixture& f = fixture();
  bench::loadIntoFreshManager<kx::UIManager>(state, f.size, [&](kx::UIManager& ui) {
    ui.initUIDataWithFile(f.path);
    benchmark::DoNotOptimize(ui.getFormCount());
  });
  const kx::UIManager& ui = kx::UIManager::getInstance();
  int blocks = 0;
  for (int form = 0; form < ui.getFormCount(); ++form) blocks += ui.getBlockCount(form);
  state.counters["blocks"] = blocks;
  if (ui.getFormCount() != kForms || blocks != kForms * kBlocksPerForm) state.SkipWithError("the file did not load");
}

void checkAnswers(benchmark::State& state, const Fixture& f) {
  const kx::UIManager& ui = kx::UIManager::getInstance();
  for (int i = 0; i < kLookups; ++i) {
    if (ui.getBlockDataByType(f.forms[size_t(i)], f.blocks[size_t(i)], kx::FormDataType::Left) != f.lefts[size_t(i)]) {
      state.SkipWithError("a lookup gave the wrong value");
      return;
    }
  }
}

void perLookup(benchmark::State& state) {
  state.counters["ns_per_lookup"] =
      benchmark::Counter(double(kLookups), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A block value by (form, block) name: what every widget does for each value of its block.
void BM_BlockValueByName(benchmark::State& state) {
  Fixture& f = fixture();
  kx::UIManager::resetInstance();
  kx::UIManager& ui = kx::UIManager::getInstance();
  ui.initUIDataWithFile(f.path);
  checkAnswers(state, f);
  for (auto _ : state) {
    int64_t sum = 0;
    for (int i = 0; i < kLookups; ++i) {
      sum += ui.getBlockDataByType(f.forms[size_t(i)], f.blocks[size_t(i)], kx::FormDataType::Left);
    }
    benchmark::DoNotOptimize(sum);
  }
  perLookup(state);
}

// A block's tree node by name: what building a control below its parent asks.
void BM_BlockTreeNodeByName(benchmark::State& state) {
  Fixture& f = fixture();
  kx::UIManager::resetInstance();
  kx::UIManager& ui = kx::UIManager::getInstance();
  ui.initUIDataWithFile(f.path);
  for (auto _ : state) {
    size_t found = 0;
    for (int i = 0; i < kLookups; ++i) {
      found += ui.getBlockTreeDataByName(f.forms[size_t(i)], f.blocks[size_t(i)]) != nullptr;
    }
    benchmark::DoNotOptimize(found);
  }
  perLookup(state);
}

// The floors: touching the bytes of the same names in the same order, without looking anything up; and
// that with reading each lookup's value where it lies in the file.
void touchNames(benchmark::State& state, bool andValues) {
  Fixture& f = fixture();
  for (auto _ : state) {
    uint64_t sum = 0;
    for (int i = 0; i < kLookups; ++i) {
      const std::string& form = f.forms[size_t(i)];
      const std::string& block = f.blocks[size_t(i)];
      for (char c : form) sum += uint8_t(c);
      for (char c : block) sum += uint8_t(c);
      if (andValues) sum += uint32_t(f.bytes[f.leftOffsets[size_t(i)]] << 8 | f.bytes[f.leftOffsets[size_t(i)] + 1]);
    }
    benchmark::DoNotOptimize(sum);
  }
  perLookup(state);
}

void BM_TouchLookupNames(benchmark::State& state) {
  touchNames(state, false);
}

void BM_TouchLookupNamesAndValues(benchmark::State& state) {
  Fixture& f = fixture();
  for (int i = 0; i < kLookups; ++i) {
    const uint32_t at = f.leftOffsets[size_t(i)];
    if (int(int16_t(uint16_t(f.bytes[at] << 8 | f.bytes[at + 1]))) != f.lefts[size_t(i)]) {
      state.SkipWithError("an offset does not hold the value");
      return;
    }
  }
  touchNames(state, true);
}

}  // namespace

BENCHMARK(BM_ReadUIFormFile)->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(BM_LoadUIForms)->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(BM_BlockValueByName)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_BlockTreeNodeByName)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_TouchLookupNames)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_TouchLookupNamesAndValues)->Unit(benchmark::kMillisecond)->Repetitions(5);

RUCKWERK_BENCH_MAIN({"BM_LoadUIForms", "BM_ReadUIFormFile", true},
                    {"BM_BlockValueByName", "BM_TouchLookupNamesAndValues", false},
                    {"BM_BlockTreeNodeByName", "BM_TouchLookupNames", false})
