/*
 * Runs the selected benchmarks through a reporter that stores their samples under the benchmark
 * name. Once the run has returned, both names of each comparison are looked up there. The two
 * medians and their ratio then form one row of the closing table.
 */
#include "bench/support/BenchMain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>

namespace bench {

namespace {

// Keeps every repetition of every benchmark while the console reporter prints as usual.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  struct Sample {
    double seconds = 0;
    double bytesPerSecond = 0;
  };

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // Aggregates such as the mean of the repetitions would count as extra samples, and a failed
      // run has no usable timing.
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      Sample sample;
      // The adjusted time is per iteration in the benchmark's own unit; dividing by units per
      // second gives seconds: 2500 us / 1e6 = 0.0025.
      sample.seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      auto bytes = run.counters.find("bytes_per_second");
      if (bytes != run.counters.end()) sample.bytesPerSecond = bytes->second;
      // The key is the function name plus any arguments, as in name/64, so a comparison must spell
      // its names this way.
      samples_[run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args)].push_back(
          sample);
    }
  }

  const std::vector<Sample>* find(const std::string& name) const {
    auto it = samples_.find(name);
    return it == samples_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, std::vector<Sample>> samples_;
};

// Sorts its own copy; an even count averages the middle two, so {4, 1, 3, 2} gives 2.5.
double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

double medianOf(const std::vector<RecordingReporter::Sample>& samples, bool throughput) {
  std::vector<double> values;
  for (const auto& sample : samples) values.push_back(throughput ? sample.bytesPerSecond : sample.seconds);
  return median(values);
}

}  // namespace

int runBenchmarks(int argc, char** argv, const std::vector<Comparison>& comparisons) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf("\n%-44s %-44s %14s %14s %8s\n", "measured", "reference", "measured", "reference", "ratio");
  for (const Comparison& comparison : comparisons) {
    const auto* measured = reporter.find(comparison.measured);
    const auto* reference = reporter.find(comparison.reference);
    // A benchmark that was filtered out or only failed has no samples, so the row is skipped.
    if (!measured || !reference) continue;
    const double m = medianOf(*measured, comparison.byThroughput);
    const double r = medianOf(*reference, comparison.byThroughput);
    if (comparison.byThroughput) {
      std::printf("%-44s %-44s %9.1f MB/s %9.1f MB/s %7.1f%%\n", comparison.measured.c_str(),
                  comparison.reference.c_str(), m / 1e6, r / 1e6, r > 0 ? 100.0 * m / r : 0.0);
    } else {
      std::printf("%-44s %-44s %11.1f us %11.1f us %7.2fx\n", comparison.measured.c_str(), comparison.reference.c_str(),
                  m * 1e6, r * 1e6, r > 0 ? m / r : 0.0);
    }
  }
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
