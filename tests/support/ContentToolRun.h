// Runs one ruckwerk-content command line inside the test and keeps what it printed.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "tools/content/ContentError.h"
#include "tools/content/ContentTool.h"

namespace testing_support {

struct ToolRun {
  int code;
  std::string out;
  std::string err;
};

inline ToolRun runContentTool(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = content::runContentTool(args, out, err);
  return {code, out.str(), err.str()};
}

// The message of the ContentError that `work` throws, or "" when it throws none.
template <class Work>
std::string contentErrorOf(Work&& work) {
  try {
    work();
  } catch (const content::ContentError& error) {
    return error.what();
  }
  return {};
}

}  // namespace testing_support
