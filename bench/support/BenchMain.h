// A benchmark main that, after the usual report, prints each measured path next to its bound or
// reference: the median throughput (or time) of both and their ratio.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct Comparison {
  std::string measured;   // benchmark name of the path under test
  std::string reference;  // benchmark name of its bound or reference
  // Compare bytes per second (true) or real time per iteration (false).
  bool byThroughput = true;
};

int runBenchmarks(int argc, char** argv, const std::vector<Comparison>& comparisons);

}  // namespace bench

#define RUCKWERK_BENCH_MAIN(...)                              \
  int main(int argc, char** argv) {                           \
    return ::bench::runBenchmarks(argc, argv, {__VA_ARGS__}); \
  }
