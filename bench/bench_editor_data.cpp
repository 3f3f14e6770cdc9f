// Loading the game data and reading it back. The load of a generated "gamedata.bin" of about 20 MB
// (30 types, 100,000 records, repeated names and stats next to unique texts and ids) is measured next
// to reading the same file into memory, its bound. 10 million getValue lookups at random places of the
// whole table are measured next to the same reads from one plain array holding every field's integer,
// laid out like the records: the cost of the memory access alone.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/BenchFile.h"
#include "bench/support/BenchMain.h"
#include "component/editorData/EditorDataManager.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "tools/content/formats/GameDataWriter.h"

namespace {

using content::GameDataSource;
using Value = GameDataSource::Value;

constexpr int kTypes = 30;
constexpr int kRecords = 100000;
constexpr int kLookups = 10000000;

// A fixed-seed xorshift, so every run loads the same file.
struct Generator {
  uint64_t state = 0x9E3779B97F4A7C15ull;
  uint32_t next() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return uint32_t(state >> 16);
  }
  int below(int n) { return int(next() % uint32_t(n)); }
  bool percent(int p) { return below(100) < p; }
};

std::string words(Generator& random, int count) {
  static const char* kWords[] = {"the",  "knight", "strikes", "with",  "fire", "and",   "steel", "gold",  "shadow",
                                 "wolf", "arrow",  "of",      "storm", "ice",  "blade", "guard", "falls", "rises"};
  std::string text;
  for (int i = 0; i < count; ++i) text += std::string(i ? " " : "") + kWords[random.below(18)];
  return text;
}

// Field kinds of a type: about one field in eight a text, a quarter JInt32, one in eight a pair, the
// rest JInt16 (kinds 4 to 6).
std::vector<GameDataSource::Field> fieldsOf(Generator& random) {
  std::vector<GameDataSource::Field> fields;
  const int count = 14 + random.below(28);
  for (int f = 0; f < count; ++f) {
    const int roll = random.below(100);
    const int kind = roll < 12 ? 0 : roll < 37 ? 1 : roll < 50 ? 2 + random.below(2) : 4 + random.below(3);
    fields.push_back({std::string("f").append(std::to_string(f)), kind, 0});
  }
  return fields;
}

Value valueOf(Generator& random, int kind, const std::vector<std::string>& names) {
  if (kind == 0) {
    // Names, tags, picture and animation names repeat; descriptions are mostly unique.
    if (random.percent(65)) return Value::string(names[size_t(random.below(int(names.size())))]);
    return Value::string(words(random, 6 + random.below(14)));
  }
  if (kind == 2 || kind == 3) {
    if (random.percent(80)) return Value::pair(random.below(10), 10 * random.below(10));
    return Value::pair(random.below(30000), random.below(30000));
  }
  const int roll = random.below(100);
  int32_t value = roll < 70 ? random.below(200) : roll < 90 ? 50 * random.below(600) : int32_t(random.next());
  if (kind != 1) value = int16_t(value);
  return Value::integer(value);
}

struct Fixture {
  std::string path;
  size_t size = 0;
  std::vector<int> triples;  // type, record, field of integer fields, for the lookups
  std::vector<int> answers;  // what each lookup must give
  // Every field's integer (0 for others), type after type, record after record.
  std::vector<int32_t> plain;
  std::vector<size_t> plainStart;   // per type
  std::vector<size_t> plainFields;  // per type

  Fixture() {
    Generator random;
    std::vector<std::string> names;
    for (int i = 0; i < 500; ++i) names.push_back(words(random, 1 + random.below(3)));
    GameDataSource data;
    for (int t = 0; t < kTypes; ++t) {
      // Uneven tables: a few large ones (objects, levels, texts) and many small ones.
      const int records =
          t < kTypes - 1 ? kRecords / kTypes / 2 + (t % 4) * kRecords / kTypes / 3 : kRecords - totalRecords(data);
      GameDataSource::Type type{"type" + std::to_string(t), fieldsOf(random), {}};
      for (int r = 0; r < records; ++r) {
        GameDataSource::Record record;
        for (int l = random.below(5); l > 0; --l)
          record.links.push_back({random.below(kTypes), random.below(100), 1, 0});
        for (const GameDataSource::Field& field : type.fields)
          record.values.push_back(valueOf(random, field.kind, names));
        type.records.push_back(std::move(record));
      }
      data.types.push_back(std::move(type));
    }
    const engine::Bytes bytes = content::writeGameData(data);
    size = bytes.size();
    path = bench::writeBenchFile("ruckwerk-bench-gamedata.bin", bytes);

    for (const GameDataSource::Type& type : data.types) {
      plainStart.push_back(plain.size());
      plainFields.push_back(type.fields.size());
      for (const GameDataSource::Record& record : type.records) {
        for (size_t k = 0; k < type.fields.size(); ++k)
          plain.push_back(type.fields[k].kind == 0 ? 0 : record.values[k].a);
      }
    }

    constexpr int kDistinctLookups = 1 << 20;
    while (answers.size() < kDistinctLookups) {
      const int t = random.below(kTypes);
      const GameDataSource::Type& type = data.types[size_t(t)];
      const int r = random.below(int(type.records.size()));
      const int f = random.below(int(type.fields.size()));
      if (type.fields[size_t(f)].kind == 0 || type.fields[size_t(f)].kind == 2 || type.fields[size_t(f)].kind == 3) {
        continue;
      }
      triples.insert(triples.end(), {t, r, f});
      answers.push_back(type.records[size_t(r)].values[size_t(f)].a);
    }
  }
  ~Fixture() { std::filesystem::remove(path); }

  static int totalRecords(const GameDataSource& data) {
    int total = 0;
    for (const auto& type : data.types) total += int(type.records.size());
    return total;
  }
};

Fixture& fixture() {
  static Fixture instance;
  return instance;
}

void BM_ReadFile(benchmark::State& state) {
  bench::readWholeFile(state, fixture().path, fixture().size);
}

void BM_LoadGameData(benchmark::State& state) {
  Fixture& f = fixture();
  bench::loadIntoFreshManager<kx::EditorDataManager>(state, f.size, [&](kx::EditorDataManager& manager) {
    manager.initGameDataWithFile(f.path);
    benchmark::DoNotOptimize(manager.getDataCountByType(0));
  });
  const kx::EditorDataManager& manager = kx::EditorDataManager::getInstance();
  int records = 0;
  for (int t = 0; t < manager.getGameDataTypeCount(); ++t) records += manager.getDataCountByType(t);
  state.counters["records"] = records;
  if (records != kRecords) state.SkipWithError("the generated file did not load");
}

void BM_GetValue10M(benchmark::State& state) {
  Fixture& f = fixture();
  kx::EditorDataManager& manager = kx::EditorDataManager::getInstance();
  manager.initGameDataWithFile(f.path);
  for (size_t i = 0; i < f.answers.size(); ++i) {
    if (manager.getValue<int>(f.triples[3 * i], f.triples[3 * i + 1], f.triples[3 * i + 2]) != f.answers[i]) {
      state.SkipWithError("a lookup gave the wrong value");
      return;
    }
  }
  const size_t mask = f.answers.size() - 1;
  for (auto _ : state) {
    int64_t sum = 0;
    for (int i = 0; i < kLookups; ++i) {
      const int* t = &f.triples[3 * (size_t(i) & mask)];
      sum += manager.getValue<int>(t[0], t[1], t[2]);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["ns_per_lookup"] =
      benchmark::Counter(double(kLookups), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The same lookups as plain array reads: no range or kind checks, no pool.
void BM_PlainArray10M(benchmark::State& state) {
  Fixture& f = fixture();
  const size_t mask = f.answers.size() - 1;
  for (auto _ : state) {
    int64_t sum = 0;
    for (int i = 0; i < kLookups; ++i) {
      const int* t = &f.triples[3 * (size_t(i) & mask)];
      sum += f.plain[f.plainStart[size_t(t[0])] + size_t(t[1]) * f.plainFields[size_t(t[0])] + size_t(t[2])];
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["ns_per_lookup"] =
      benchmark::Counter(double(kLookups), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_ReadFile)->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(BM_LoadGameData)->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(BM_GetValue10M)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_PlainArray10M)->Unit(benchmark::kMillisecond)->Repetitions(5);

RUCKWERK_BENCH_MAIN({"BM_LoadGameData", "BM_ReadFile", true}, {"BM_GetValue10M", "BM_PlainArray10M", false})
