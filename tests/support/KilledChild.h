// Crash tests: a piece of work runs in a child process and is killed with SIGKILL at a random moment, as
// the system may end the game between any two instructions. The child reports its progress as ints
// down a pipe; what it reported before the kill is what the next start must find at the least.
//
// RUCKWERK_CRASH_KILLS sets the number of kills of a crash test (`make crash-test` runs 1,000) and
// RUCKWERK_CRASH_SEED repeats a run; crashSeed prints the seed in use.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace testing_support {

// How many kills a crash test makes (RUCKWERK_CRASH_KILLS, or the test's own default) and when: the
// delays after the child's first report are drawn from the seed (RUCKWERK_CRASH_SEED, or a fresh one,
// printed and recorded with the test so that a failing run can be repeated).
class CrashPlan {
 public:
  CrashPlan(const char* test, int defaultKills, int maxDelayMicros);
  int kills() const { return kills_; }
  uint32_t seed() const { return seed_; }
  int nextDelayMicros();

 private:
  int kills_;
  uint32_t seed_;
  int maxDelayMicros_;
  std::mt19937 random_;
};

struct KilledChild {
  std::vector<int> reports;  // in the order written
  std::string problem;       // empty when the child was started, reported, and died by the kill
};

// Forks; the child runs `work` with the write end of the pipe and must never return (it loops until
// killed, or leaves with _exit on a fault of its own). The parent waits for the first report (at most
// `firstReportMillis`), then `delayMicros` more, kills the child and collects every report it wrote.
KilledChild runAndKill(const std::function<void(int reportFd)>& work, int delayMicros, int firstReportMillis);

}  // namespace testing_support
