// Runs one ruckwerk-content command line inside the test and keeps what it printed.
#pragma once

#include <sstream>
#include <string>
#include <vector>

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

}  // namespace testing_support
