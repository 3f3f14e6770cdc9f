// Crash tests: a piece of work runs in a child process and is killed with SIGKILL at a random moment, as
// the system may end the game between any two instructions. The child reports its progress as ints
// down a pipe; what it reported before the kill is what the next start must find at the least.
//
// RUCKWERK_CRASH_KILLS sets the number of kills of a crash test (`make crash-test` runs 1,000) and
// RUCKWERK_CRASH_SEED repeats a run; crashSeed prints the seed in use.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// The number of kills to make: RUCKWERK_CRASH_KILLS, or the test's own default.
int crashKills(int fallback);
// RUCKWERK_CRASH_SEED, or a fresh one; printed with the test's name so a failing run can be repeated.
uint32_t crashSeed(const char* test);

struct KilledChild {
  std::vector<int> reports;  // in the order written
  std::string problem;       // empty when the child was started, reported, and died by the kill
};

// Forks; the child runs `work` with the write end of the pipe and must never return (it loops until
// killed, or leaves with _exit on a fault of its own). The parent waits for the first report (at most
// `firstReportMillis`), then `delayMicros` more, kills the child and collects every report it wrote.
KilledChild runAndKill(const std::function<void(int reportFd)>& work, int delayMicros, int firstReportMillis);

}  // namespace testing_support
