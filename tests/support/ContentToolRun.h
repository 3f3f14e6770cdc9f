// Runs one ruckwerk-content command line inside the test and keeps what it printed.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TestFiles.h"
#include "tools/content/ContentError.h"
#include "tools/content/ContentTool.h"
#include "tools/content/Json.h"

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

// Builds the JSON sources (binary path, text) with the tool, then checks that each binary dumps back to
// its source and that the dump builds back to the same bytes. Gives what `build` printed.
inline std::string expectSourcesRoundTrip(const std::vector<std::pair<std::string, std::string>>& sources) {
  TempDir dir;
  for (const auto& [binary, json] : sources) dir.write("src/" + binary + ".json", json);
  const ToolRun built = runContentTool({"build", dir.str() + "/src", dir.str() + "/out"});
  EXPECT_EQ(built.code, 0) << built.err;
  if (built.code != 0) return built.out;
  for (const auto& [binary, json] : sources) {
    SCOPED_TRACE(binary);
    const ToolRun dumped = runContentTool({"dump", dir.str() + "/out/" + binary});
    EXPECT_EQ(dumped.code, 0) << dumped.err;
    if (dumped.code != 0) continue;
    EXPECT_TRUE(content::parseJson(dumped.out, "dump") == content::parseJson(json, "source")) << dumped.out;
    EXPECT_EQ(content::buildSource(binary, dumped.out), readBytes(dir.path() / "out" / binary));
  }
  return built.out;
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
