// How fast editor files are taken apart, next to copying the same bytes with memcpy: 64 MiB of records of
// primitives only (the reads themselves), and 64 MiB of records in a typical loader layout with strings
// (where copying each string out into its own std::string is part of the cost).
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench/support/BenchMain.h"
#include "component/editorData/InputStream.h"
#include "engine/core/Random.h"
#include "tools/content/OutputStream.h"

namespace {

// Two byte buffers are generated once from fixed seeds, and each parsing benchmark walks its own
// buffer from start to end through one input stream. The read calls repeat the order and types of
// the writes, since a record carries no field markers to resynchronise on. The copy benchmark uses
// the string buffer as its source, and all three report bytes per second, so buffers of slightly
// different length still compare.
constexpr size_t kTargetBytes = 64u << 20;

// One record: id, kind, flags, visible, value, x, y, stamp.
const engine::Bytes& primitiveBytes() {
  // Built on the first call and kept, so later calls get the same buffer without generating it
  // again.
  static const engine::Bytes bytes = [] {
    engine::Random random(2025);
    content::OutputStream out;
    // Size is tested only between records, so the last one is whole and the buffer may pass the
    // target by less than one record.
    while (out.size() < kTargetBytes) {
      out.WriteJInt16(random.uniformInt(0, 30000));
      out.WriteJInt16(random.uniformInt(0, 6));
      out.WriteUInt8(random.uniformInt(0, 255));
      out.WriteBool(random.uniformInt(0, 1) == 1);
      out.WriteJInt32(random.uniformInt(-1000000, 1000000));
      out.WriteJInt16(random.uniformInt(-500, 3000));
      out.WriteJInt32(random.uniformInt(0, 480));
      out.WriteJInt64(int64_t(random.next()) << 20);
    }
    return out.take();
  }();
  return bytes;
}

// One record: id, kind, value, name, x, y, tag.
const engine::Bytes& recordBytes() {
  static const engine::Bytes bytes = [] {
    engine::Random random(2024);
    content::OutputStream out;
    std::string text;
    while (out.size() < kTargetBytes) {
      out.WriteJInt16(random.uniformInt(0, 30000));
      out.WriteJInt16(random.uniformInt(0, 6));
      out.WriteJInt32(random.uniformInt(-1000000, 1000000));
      // One letter repeated 4 to 20 times, so lengths vary from record to record.
      text.assign(size_t(random.uniformInt(4, 20)), char('a' + random.uniformInt(0, 25)));
      out.WriteStringUTF8(text);
      out.WriteJInt16(random.uniformInt(-500, 3000));
      out.WriteJInt32(random.uniformInt(0, 480));
      // The length may be 0, so some records end with an empty string.
      text.assign(size_t(random.uniformInt(0, 6)), 'x');
      out.WriteStringUTF8(text);
    }
    return out.take();
  }();
  return bytes;
}

void BM_InputStreamPrimitives(benchmark::State& state) {
  // Copies the shared buffer before timing starts, leaving the original for the size taken below.
  kx::InputStream in{engine::Bytes(primitiveBytes())};
  for (auto _ : state) {
    // Rewinds to the first record; otherwise the second iteration would find nothing left to read.
    in.reset();
    int64_t sum = 0;
    while (in.remaining() > 0) {
      sum += in.ReadJInt16();
      sum += in.ReadJInt16();
      sum += in.ReadUInt8();
      sum += in.ReadBool();
      sum += in.ReadJInt32();
      sum += in.ReadJInt16();
      sum += in.ReadJInt32();
      sum += in.ReadJInt64();
    }
    // Keeps the sum observable, so the compiler can't drop the reads as unused.
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(primitiveBytes().size()));
}

void BM_InputStreamRecords(benchmark::State& state) {
  kx::InputStream in{engine::Bytes(recordBytes())};
  for (auto _ : state) {
    in.reset();
    int64_t sum = 0;
    size_t textBytes = 0;
    while (in.remaining() > 0) {
      sum += in.ReadJInt16();
      sum += in.ReadJInt16();
      sum += in.ReadJInt32();
      // The returned string is a temporary; only its length outlives the statement.
      textBytes += in.ReadStringUTF8().size();
      sum += in.ReadJInt16();
      sum += in.ReadJInt32();
      textBytes += in.ReadStringUTF8().size();
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(textBytes);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(recordBytes().size()));
}

void BM_Memcpy(benchmark::State& state) {
  const engine::Bytes& source = recordBytes();
  // Allocated outside the loop, so only the copy is timed.
  engine::Bytes target(source.size());
  for (auto _ : state) {
    std::memcpy(target.data(), source.data(), source.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(source.size()));
}

BENCHMARK(BM_InputStreamPrimitives)->Unit(benchmark::kMillisecond)->Repetitions(7);
BENCHMARK(BM_InputStreamRecords)->Unit(benchmark::kMillisecond)->Repetitions(7);
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond)->Repetitions(7);

}  // namespace

// Benchmarks are paired by name as text, so renaming a function means changing its string here
// too.
RUCKWERK_BENCH_MAIN(bench::Comparison{"BM_InputStreamPrimitives", "BM_Memcpy"},
                    bench::Comparison{"BM_InputStreamRecords", "BM_Memcpy"})
