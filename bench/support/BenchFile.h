// Generated content files for the loading benchmarks: written once to the temporary folder, read whole
// as the bound of a load, and loaded into a fresh manager per iteration.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Assets.h"

namespace bench {

// Writes the bytes to NAME in the temporary folder and returns the path.
inline std::string writeBenchFile(const std::string& name, const engine::Bytes& bytes) {
  const std::string path = (std::filesystem::temp_directory_path() / name).string();
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return path;
}

// The bound of a load: reading the whole file into memory.
inline void readWholeFile(benchmark::State& state, const std::string& path, size_t size) {
  for (auto _ : state) {
    std::optional<engine::Bytes> bytes = engine::Assets::readFileAt(path);
    benchmark::DoNotOptimize(bytes->data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
  state.counters["file_MB"] = double(size) / 1e6;
}

// The game loads into an empty manager once, so each iteration starts from a fresh one; freeing the
// previous round's tables is not timed.
template <class Manager, class Load>
void loadIntoFreshManager(benchmark::State& state, size_t size, Load load) {
  for (auto _ : state) {
    state.PauseTiming();
    Manager::resetInstance();
    state.ResumeTiming();
    load(Manager::getInstance());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
}

}  // namespace bench
