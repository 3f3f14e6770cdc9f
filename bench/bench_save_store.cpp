// The save store next to raw SQLite doing the same work on the same file: loading a table of 20,000 rows
// into memory (against stepping a bare SELECT over it) and writing 20,000 pending changes in one flush
// (against one prepared INSERT bound and stepped 20,000 times in one transaction, the bound).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchMain.h"
#include "component/common/Tools.h"
#include "component/storage/KVStorage2D.h"

namespace {

constexpr int kRows = 20000;
// Row i gets the key pair (i / 100, i % 100), so row 12345 is (123, 45). The 20,000 rows make 200
// first keys of 100 second keys each, and no pair repeats, so the primary key never folds two rows
// into one.
constexpr int kKey1s = 100;
const char* const kTable = "Game";

struct Row {
  std::string key0, key1, value;
};

uint16_t key0Of(int i) {
  return uint16_t(i / kKey1s);
}
uint16_t key1Of(int i) {
  return uint16_t(i % kKey1s);
}
// A new round changes every row's value: row 3 gives 21 in round 0 and 23 in round 2. The largest
// product, 19999 * 7 = 139993, leaves an int ample room for the round.
int valueOf(int i, int round) {
  return i * 7 + round;
}

// Built on the first call and the same from then on; the process id keeps two runs at once off
// each other's file.
const std::string& databasePath() {
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("ruckwerk-bench-save-" + std::to_string(getpid()) + ".db")).string();
  return path;
}

// Each benchmark opens the same file again, so the table may already exist and still hold the rows
// of the one before. Callers empty or refill it before they measure.
std::shared_ptr<kx::SQLite> openDatabase() {
  auto db = std::make_shared<kx::SQLite>();
  db->open(databasePath());
  db->execute(std::string("CREATE TABLE IF NOT EXISTS ") + kTable +
              "( key0 BLOB, key1 BLOB, value BLOB, PRIMARY KEY(key0, key1));");
  return db;
}

void emptyTable(kx::SQLite& db) {
  db.execute(std::string("DELETE FROM ") + kTable + ";");
}

void fillTable(kx::SQLite& db) {
  emptyTable(db);
  // The store wants a shared_ptr, but the database belongs to the caller. The empty deleter lends
  // it out; a plain shared_ptr would delete it a second time.
  kx::KVStorage2D store(std::shared_ptr<kx::SQLite>(&db, [](kx::SQLite*) {}), kTable);
  for (int i = 0; i < kRows; ++i) store.set(key0Of(i), key1Of(i), valueOf(i, 0));
  store.save();
}

// Only save() is timed. Emptying the table, setting the 20,000 values and destroying the store all
// happen while the clock is stopped.
void BM_StoreSave(benchmark::State& state) {
  auto db = openDatabase();
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    emptyTable(*db);
    auto store = std::make_unique<kx::KVStorage2D>(db, kTable);
    ++round;
    for (int i = 0; i < kRows; ++i) store->set(key0Of(i), key1Of(i), valueOf(i, round));
    state.ResumeTiming();
    if (!store->save()) state.SkipWithError("save failed");
    state.PauseTiming();
    store.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kRows);
}

void BM_RawInsert(benchmark::State& state) {
  auto db = openDatabase();
  sqlite3_stmt* insert = nullptr;
  const std::string sql = std::string("INSERT OR REPLACE INTO ") + kTable + "(key0, key1, value) VALUES(:1, :2, :3);";
  sqlite3_prepare_v2(db->handle(), sql.c_str(), -1, &insert, nullptr);
  int round = 0;
  // Sized once and refilled off the clock, so making the text of the keys and values is not part
  // of the insert time.
  std::vector<Row> rows(kRows);
  for (auto _ : state) {
    state.PauseTiming();
    emptyTable(*db);
    ++round;
    for (int i = 0; i < kRows; ++i)
      rows[size_t(i)] = {kx::Tools::toString(int(key0Of(i))), kx::Tools::toString(int(key1Of(i))),
                         kx::Tools::toString(valueOf(i, round))};
    state.ResumeTiming();
    // Without an explicit transaction SQLite would commit after each INSERT, and the loop would
    // measure 20,000 commits instead of one.
    sqlite3_exec(db->handle(), "BEGIN;", nullptr, nullptr, nullptr);
    for (const Row& row : rows) {
      // SQLITE_STATIC makes SQLite keep the pointer and take no copy, so the row's strings must
      // stay unchanged until the step is done.
      sqlite3_bind_blob(insert, 1, row.key0.data(), int(row.key0.size()), SQLITE_STATIC);
      sqlite3_bind_blob(insert, 2, row.key1.data(), int(row.key1.size()), SQLITE_STATIC);
      sqlite3_bind_blob(insert, 3, row.value.data(), int(row.value.size()), SQLITE_STATIC);
      if (sqlite3_step(insert) != SQLITE_DONE) state.SkipWithError("insert failed");
      // A stepped statement must be reset before it takes new bindings; otherwise the next bind
      // fails.
      sqlite3_reset(insert);
    }
    if (sqlite3_exec(db->handle(), "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK)
      state.SkipWithError("commit failed");
  }
  // Statements have to be finalized before their connection closes, and db closes when it leaves
  // scope.
  sqlite3_finalize(insert);
  state.SetItemsProcessed(int64_t(state.iterations()) * kRows);
}

void BM_StoreLoad(benchmark::State& state) {
  auto db = openDatabase();
  // Filled once, ahead of the loop: every iteration reads the same rows.
  fillTable(*db);
  for (auto _ : state) {
    kx::KVStorage2D store(db, kTable);
    benchmark::DoNotOptimize(store.begin(0));
    state.PauseTiming();
    // Nothing is pending; the store goes without writing.
    state.ResumeTiming();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kRows);
}

void BM_RawSelect(benchmark::State& state) {
  auto db = openDatabase();
  fillTable(*db);
  sqlite3_stmt* select = nullptr;
  const std::string sql = std::string("SELECT key0, key1, value FROM ") + kTable + ";";
  for (auto _ : state) {
    sqlite3_exec(db->handle(), "BEGIN;", nullptr, nullptr, nullptr);
    // Preparing and finalizing are inside the loop, so each pass pays for a complete query.
    sqlite3_prepare_v2(db->handle(), sql.c_str(), -1, &select, nullptr);
    size_t bytes = 0;
    while (sqlite3_step(select) == SQLITE_ROW) {
      for (int column = 0; column < 3; ++column) {
        // The pointer is valid only until the next step, so it is used at once, and the length is
        // asked for after the blob.
        benchmark::DoNotOptimize(sqlite3_column_blob(select, column));
        bytes += size_t(sqlite3_column_bytes(select, column));
      }
    }
    sqlite3_finalize(select);
    sqlite3_exec(db->handle(), "COMMIT;", nullptr, nullptr, nullptr);
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kRows);
}

// The iteration count is fixed because the library would otherwise choose it from the timed part
// alone, while each pass also has long untimed preparation. Nine repetitions of ten make 90
// flushes.
BENCHMARK(BM_StoreSave)->Unit(benchmark::kMillisecond)->Repetitions(9)->Iterations(10);
BENCHMARK(BM_RawInsert)->Unit(benchmark::kMillisecond)->Repetitions(9)->Iterations(10);
BENCHMARK(BM_StoreLoad)->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(BM_RawSelect)->Unit(benchmark::kMillisecond)->Repetitions(9);

// The file is the benchmark's own; it goes when the program ends.
struct RemoveDatabase {
  ~RemoveDatabase() {
    std::error_code error;
    for (const char* suffix : {"", "-journal"}) std::filesystem::remove(databasePath() + suffix, error);
  }
} removeDatabase;

}  // namespace

// Benchmarks are paired by name as text, so renaming one of the functions means changing its
// string here too.
RUCKWERK_BENCH_MAIN(bench::Comparison{"BM_StoreSave", "BM_RawInsert", false},
                    bench::Comparison{"BM_StoreLoad", "BM_RawSelect", false})
