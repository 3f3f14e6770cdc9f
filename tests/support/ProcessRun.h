// Runs a program of the build as its own process, the way a user starts it from a shell, and keeps
// what it printed, how it ended and the most memory it held.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

struct ProcessRun {
  int code = -1;  // the exit status; 128 + N for a process ended by signal N
  std::string out;
  std::string err;
  long maxResidentKb = 0;  // the peak resident size
};

// `setEnv` entries are "NAME=value"; the names in `unsetEnv` are removed from the environment the
// program inherits from the test.
ProcessRun runProcess(const std::string& program, const std::vector<std::string>& args,
                      const std::vector<std::string>& setEnv = {}, const std::vector<std::string>& unsetEnv = {});

}  // namespace testing_support
