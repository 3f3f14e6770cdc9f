// `check` on the demo's JSON sources as an author keeps them (with the pictures next to them): the
// whole tree passes, and each kind of broken reference or source is reported at the file and JSON path
// that says it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/support/ContentToolRun.h"
#include "tests/support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;
using testing_support::ToolRun;

// The demo's sources with the pictures its generator draws, as one content tree.
fs::path demoSources(const TempDir& dir) {
  const fs::path copy = dir.path() / "demo";
  fs::copy(testing_support::sourceDir() / "content/demo/data", copy, fs::copy_options::recursive);
  fs::copy(fs::path(RUCKWERK_DEMO_ASSETS) / "vfs", copy / "vfs", fs::copy_options::recursive);
  return copy;
}

void replaceIn(const fs::path& file, const std::string& from, const std::string& to) {
  const std::vector<uint8_t> bytes = testing_support::readBytes(file);
  std::string text(bytes.begin(), bytes.end());
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from << " in " << file;
  text.replace(at, from.size(), to);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

TEST(DemoContentCheck, TheSourcesPass) {
  TempDir dir;
  const fs::path sources = demoSources(dir);
  // Every NAME.EXT.json source of the demo is one file of a known format (a skeleton's NAME.json is
  // copied as it is).
  size_t count = 0;
  for (const auto& entry : fs::recursive_directory_iterator(sources)) {
    count += entry.path().extension() == ".json" && entry.path().stem().has_extension();
  }
  const ToolRun checked = testing_support::runContentTool({"check", sources.string()});
  EXPECT_EQ(checked.code, 0) << checked.err;
  const std::string n = std::to_string(count);
  EXPECT_EQ(checked.out, "check: " + n + " files of known formats (" + n + " built from JSON sources), 0 problems\n");
}

TEST(DemoContentCheck, EachBrokenReferenceIsNamedWhereItIsMade) {
  const struct {
    const char* what;
    std::function<void(const fs::path&)> harm;
    std::string problem;
    const char* count = ", 1 problem\n";
  } cases[] = {
      {"missing animation", [](const fs::path& root) { fs::remove(root / "ANIMATION/demo_slime.actor.json"); },
       "Scene/demo.sc.json: $.classes[1].className: names the animation ANIMATION/demo_slime.actor (or "
       "ANIMATION/demo_slime.sp), which is missing\n"},
      {"missing picture", [](const fs::path& root) { fs::remove(root / "vfs/demo_house.png"); },
       "MAP/demo_builds.bitem.json: $.pictures[2]: the picture vfs/demo_house.png is missing\n"},
      {"undecodable picture",
       [](const fs::path& root) { std::ofstream(root / "vfs/demo_lantern.png", std::ios::trunc) << "not a picture"; },
       "ANIMATION/demo_lantern.actor.json: $.images[0].file: the picture vfs/demo_lantern.png is neither PNG nor "
       "JPEG\n"},
      {"missing item file", [](const fs::path& root) { fs::remove(root / "MAP/demo_ground.mitem.json"); },
       // The menu level's map shares the demo level's ground tiles: both name the missing file.
       "MAP/demo.map.json: $.mapItems: names the map items MAP/demo_ground.mitem, which is missing\n"
       "MAP/menu.map.json: $.mapItems: names the map items MAP/demo_ground.mitem, which is missing\n",
       ", 2 problems\n"},
      {"unknown member",
       [](const fs::path& root) {
         replaceIn(root / "MAP/demo.map.json", "\"tileWidth\"", "\"tileWidht\": 32, \"tileWidth\"");
       },
       "MAP/demo.map.json: $: unknown member \"tileWidht\""},
      {"type error",
       [](const fs::path& root) { replaceIn(root / "MAP/demo.map.json", "\"width\": 80", "\"width\": \"80\""); },
       "MAP/demo.map.json: $.width: expected an integer\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const fs::path root = demoSources(dir);
    c.harm(root);
    const ToolRun checked = testing_support::runContentTool({"check", root.string()});
    EXPECT_EQ(checked.code, 1);
    EXPECT_EQ(checked.err.find(c.problem), 0u) << checked.err;
    EXPECT_NE(checked.out.find(c.count), std::string::npos) << checked.out << checked.err;
  }
}

}  // namespace
