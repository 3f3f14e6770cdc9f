/*
 * Forks a child that reports numbers through a pipe, kills it with SIGKILL some time after its
 * first report, and returns the reports it had written. CrashPlan sets the number of kills and
 * draws the delays from a seed it prints, so a run's delays can be repeated through the
 * environment.
 */
#include "tests/support/KilledChild.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace testing_support {

namespace {
int killsFromEnvironment(int fallback) {
  const char* text = std::getenv("RUCKWERK_CRASH_KILLS");
  return text && *text ? std::atoi(text) : fallback;
}

uint32_t seedFromEnvironment() {
  const char* text = std::getenv("RUCKWERK_CRASH_SEED");
  return text && *text ? uint32_t(std::strtoul(text, nullptr, 10)) : uint32_t(std::random_device{}());
}
}  // namespace

CrashPlan::CrashPlan(const char* test, int defaultKills, int maxDelayMicros)
    : kills_(killsFromEnvironment(defaultKills)),
      seed_(seedFromEnvironment()),
      maxDelayMicros_(maxDelayMicros),
      random_(seed_) {
  std::printf("%s: %d kills, RUCKWERK_CRASH_SEED=%u\n", test, kills_, seed_);
  testing::Test::RecordProperty("seed", std::to_string(seed_));
}

// Gives 0 up to and including maxDelayMicros_.
int CrashPlan::nextDelayMicros() {
  // Written out by hand: the distributions of <random> differ between standard libraries.
  return int(random_() % uint32_t(maxDelayMicros_ + 1));
}

KilledChild runAndKill(const std::function<void(int reportFd)>& work, int delayMicros, int firstReportMillis) {
  KilledChild result;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return result.problem = "no pipe", result;
  const pid_t child = fork();
  if (child < 0) {
    close(pipeFds[0]);
    close(pipeFds[1]);
    return result.problem = "no child process", result;
  }
  if (child == 0) {
    close(pipeFds[0]);
    work(pipeFds[1]);
    _exit(120);  // the work must not end by itself
  }
  // The parent's own write end would keep the pipe open, and the last read below would then wait
  // forever.
  close(pipeFds[1]);
  pollfd ready{pipeFds[0], POLLIN, 0};
  // A child that exits early closes its end, which also wakes poll; the exit status below tells
  // that case apart.
  const bool reported = poll(&ready, 1, firstReportMillis) == 1;
  if (reported) usleep(useconds_t(delayMicros));
  // Sent even without a report, so that waitpid cannot hang.
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  int value = 0;
  while (read(pipeFds[0], &value, sizeof value) == sizeof value) result.reports.push_back(value);
  close(pipeFds[0]);
  if (!reported) {
    result.problem = "the child never reported";
  } else if (!WIFSIGNALED(status)) {
    result.problem = "the child stopped by itself with status " + std::to_string(WEXITSTATUS(status));
  }
  return result;
}

}  // namespace testing_support
