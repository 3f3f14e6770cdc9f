/*
 * Runs the content tool's build, dump and check commands on small trees in temporary folders and
 * compares exit codes, messages and output bytes. A format defined here and registered with the
 * tool stands behind most of the tests, so the commands can be tested without depending on the
 * layout of a real game file. The tests share its JSON source kPairsJson, whose second pair holds
 * -1: build accepts that value and check reports it.
 */
#include "tools/content/ContentTool.h"

#include <gtest/gtest.h>

#include <sstream>

#include "component/editorData/InputStream.h"
#include "tests/support/ContentToolRun.h"
#include "tests/support/TestFiles.h"
#include "tools/content/ContentError.h"
#include "tools/content/Format.h"
#include "tools/content/OutputStream.h"

namespace {

using testing_support::bytes;
using testing_support::TempDir;

// A format that exists only in this test, to drive the command machinery: JInt16 N, then N pairs of
// (StringUTF8 name, JInt32 value).
class PairsFormat : public content::Format {
 public:
  // This name is what the "format" member of a source and the --format option of dump are compared
  // with.
  std::string name() const override { return "test-pairs"; }
  std::string description() const override { return "name/value pairs (test only)"; }
  // The pattern describes the binary path. A source carries the same path with .json added, so
  // pairs/a.pairs.json builds pairs/a.pairs.
  std::vector<std::string> patterns() const override { return {"pairs/*.pairs"}; }

  void dump(const engine::Bytes& data, content::JsonOut out) const override {
    kx::InputStream in(data);
    const int count = in.ReadJInt16();
    content::JsonOut pairs = out.array("pairs");
    // The failed() test ends the loop at the first read past the end, so a short file with a large
    // count does not add thousands of empty pairs before the error is thrown.
    for (int i = 0; i < count && !in.failed(); ++i) {
      content::JsonOut pair = pairs.pushObject();
      pair.add("name", in.ReadStringUTF8());
      pair.add("value", int64_t(in.ReadJInt32()));
    }
    if (in.failed()) throw content::ContentError("truncated");
  }

  // Writes the fields in the order dump reads them; the two must change together or the round trip
  // breaks. The JsonIn accessors carry their JSON path, which is how a wrong type in the second
  // pair is reported at $.pairs[1].name without any code here. Misspelled members are not looked
  // for here either, yet the tool refuses them.
  engine::Bytes build(const content::JsonIn& in) const override {
    content::OutputStream out;
    const content::JsonIn pairs = in["pairs"];
    out.WriteCount16(pairs.size());
    for (size_t i = 0; i < pairs.size(); ++i) {
      out.WriteStringUTF8(pairs.at(i)["name"].string());
      out.WriteJInt32(pairs.at(i)["value"].int32());
    }
    return out.take();
  }

  // The file is opened by its relative path, the way the game's loader would, and the unnamed
  // first parameter is not needed. Problems are collected in the report instead of thrown, so one
  // file can give several.
  void check(const std::string&, const std::string& relativePath, content::CheckReport& report) const override {
    kx::InputStream in(relativePath);
    if (in.invalid() || in.size() == 0) report.problem(relativePath, "missing or empty");
    const int count = in.ReadJInt16();
    for (int i = 0; i < count && !in.failed(); ++i) {
      // The name is read and discarded to move the stream on to the value.
      in.ReadStringUTF8();
      if (in.ReadJInt32() < 0) report.problem(relativePath, "negative value in pair " + std::to_string(i));
    }
    if (in.failed()) report.problem(relativePath, "truncated");
  }
};
// Registration makes the format known to the tool inside this test program, which is why --help
// can list test-pairs.
RUCKWERK_CONTENT_FORMAT(PairsFormat);

using testing_support::ToolRun;

ToolRun run(const std::vector<std::string>& args) {
  return testing_support::runContentTool(args);
}

const char* kPairsJson = R"({
  // comments are allowed in sources
  "format": "test-pairs",
  "pairs": [
    {"name": "gold", "value": 100},
    {"name": "", "value": -1}
  ]
}
)";

// Help succeeds with 0, while a missing or unknown command gives 2. The tests below see 1 for
// content that has faults.
TEST(ContentTool, HelpListsTheCommandsAndFormats) {
  const ToolRun help = run({"--help"});
  EXPECT_EQ(help.code, 0);
  for (const char* word : {"build SRC OUT", "dump FILE", "check DIR", "test-pairs"}) {
    EXPECT_NE(help.out.find(word), std::string::npos) << word;
  }
  EXPECT_EQ(run({}).code, 2);
  EXPECT_EQ(run({"frobnicate"}).code, 2);
}

TEST(ContentTool, BuildCompilesSourcesAndCopiesTheRest) {
  TempDir dir;
  dir.write("src/pairs/a.pairs.json", std::string(kPairsJson));
  dir.write("src/vfs/picture.png", bytes({0x89, 'P', 'N', 'G'}));
  // skeleton.json has no second extension that would name a known binary format, so it counts as a
  // plain file and is copied, like the picture.
  dir.write("src/EFFECT/skeleton.json", std::string("{\"bones\": []}"));
  const ToolRun built = run({"build", dir.str() + "/src", dir.str() + "/out"});
  ASSERT_EQ(built.code, 0) << built.err;
  // The [1/1] progress counts the sources to compile, not the two copied files.
  EXPECT_NE(built.out.find("[1/1] built pairs/a.pairs"), std::string::npos) << built.out;
  EXPECT_NE(built.out.find("1 built, 2 copied, 0 failed"), std::string::npos) << built.out;

  // Count 2; then length 4, "gold" and 100 as 0x64; then length 0 for the empty name and -1 as
  // four 0xFF bytes. Numbers are big-endian.
  EXPECT_EQ(
      testing_support::readBytes(dir.path() / "out/pairs/a.pairs"),
      bytes({0x00, 0x02, 0x00, 0x04, 'g', 'o', 'l', 'd', 0x00, 0x00, 0x00, 0x64, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(testing_support::readBytes(dir.path() / "out/vfs/picture.png"), bytes({0x89, 'P', 'N', 'G'}));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "out/EFFECT/skeleton.json"));
}

TEST(ContentTool, DumpThenBuildReproducesTheBytes) {
  TempDir dir;
  // The path passed to buildSource selects the format by its pattern; the JSON comes from the
  // second argument and no file is read.
  const engine::Bytes original = content::buildSource("pairs/a.pairs", kPairsJson);
  const std::string path = dir.write("pairs/a.pairs", original);
  const ToolRun dumped = run({"dump", path});
  ASSERT_EQ(dumped.code, 0) << dumped.err;
  // The dump has no trace of the comment in kPairsJson, so a round trip keeps the bytes of the
  // binary, not the text of the source.
  EXPECT_EQ(dumped.out,
            "{\n  \"format\": \"test-pairs\",\n  \"pairs\": [\n    {\n      \"name\": \"gold\",\n      \"value\": 100\n"
            "    },\n    {\n      \"name\": \"\",\n      \"value\": -1\n    }\n  ]\n}\n");
  EXPECT_EQ(content::buildSource("pairs/a.pairs", dumped.out), original);

  // --format reads a file whose path says nothing.
  const std::string elsewhere = dir.write("x.bin", original);
  // x.bin matches no pattern, so dump fails with 1 until the format is named.
  EXPECT_EQ(run({"dump", elsewhere}).code, 1);
  EXPECT_EQ(run({"dump", elsewhere, "--format", "test-pairs"}).out, dumped.out);
}

// Four sources fail in four different ways in one run, which shows that the build goes on after a
// failure and reports them together.
TEST(ContentTool, ErrorsNameTheFileAndTheJsonPath) {
  TempDir dir;
  // The first pair is valid and the second has a number as its name, so the reported index must be
  // 1.
  dir.write("src/pairs/bad.pairs.json", std::string(R"({"pairs": [{"name": "x", "value": 1}, {"name": 5}]})"));
  // The path says test-pairs but the member says gamedata; the contradiction is an error and
  // neither side wins.
  dir.write("src/pairs/wrong.pairs.json", std::string(R"({"format": "gamedata", "pairs": []})"));
  dir.write("src/pairs/broken.pairs.json", std::string("{\n  \"pairs\": [\n}"));
  // 2147483648 is 2^31, one more than a signed 32-bit value can hold.
  dir.write("src/pairs/big.pairs.json", std::string(R"({"pairs": [{"name": "x", "value": 2147483648}]})"));
  const ToolRun built = run({"build", dir.str() + "/src", dir.str() + "/out"});
  EXPECT_EQ(built.code, 1);
  EXPECT_NE(built.err.find("bad.pairs.json: $.pairs[1].name: expected a string"), std::string::npos) << built.err;
  EXPECT_NE(built.err.find("wrong.pairs.json: $.format: says \"gamedata\""), std::string::npos) << built.err;
  EXPECT_NE(built.err.find("broken.pairs.json: pairs/broken.pairs.json:3:1:"), std::string::npos) << built.err;
  EXPECT_NE(built.err.find("$.pairs[0].value: 2147483648 is out of range"), std::string::npos) << built.err;
  EXPECT_NE(built.out.find("0 built, 0 copied, 4 failed"), std::string::npos) << built.out;
  // Nothing half-written is left behind.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "out/pairs/bad.pairs"));

  // A missing file to dump is a failure, 1; a missing source folder for build is a usage error, 2.
  EXPECT_EQ(run({"dump", dir.str() + "/nothing-here"}).code, 1);
  EXPECT_EQ(run({"build", dir.str() + "/no-such-folder", dir.str() + "/out"}).code, 2);
}

TEST(ContentTool, CheckLoadsThroughTheGameLoadersAndReports) {
  TempDir dir;
  dir.write("content/pairs/good.pairs",
            content::buildSource("pairs/good.pairs", R"({"pairs": [{"name": "a", "value": 1}]})"));
  // The path n.pairs differs from the file's name on purpose or not without effect: it matters for
  // choosing the format, and check reports the name on disk.
  dir.write("content/pairs/negative.pairs", content::buildSource("pairs/n.pairs", kPairsJson));
  // The count promises five pairs, but one byte is left where the first name needs a two-byte
  // length.
  dir.write("content/pairs/short.pairs", bytes({0x00, 0x05, 0x00}));
  dir.write("content/readme.txt", std::string("not content"));
  const ToolRun checked = run({"check", dir.str() + "/content"});
  EXPECT_EQ(checked.code, 1);
  EXPECT_NE(checked.err.find("pairs/negative.pairs: negative value in pair 1"), std::string::npos) << checked.err;
  EXPECT_NE(checked.err.find("pairs/short.pairs: truncated"), std::string::npos) << checked.err;
  // Two of the three files have faults. The good one must not be mentioned, and readme.txt is not
  // counted since it matches no format.
  EXPECT_EQ(checked.err.find("good.pairs"), std::string::npos) << checked.err;
  EXPECT_NE(checked.out.find("3 files of known formats, 2 problems"), std::string::npos) << checked.out;
  // The asset search paths are shared by the whole process, so a path left behind by check could
  // change what later tests load.
  EXPECT_TRUE(engine::Assets::shared().searchPaths().empty());
}

// A folder of JSON sources is built (in a scratch folder) and checked; what is wrong is reported at the
// source an author edits, whether the build refuses it or the game's loader does.
TEST(ContentTool, CheckBuildsJsonSourcesAndReportsAtTheSource) {
  TempDir dir;
  dir.write("src/pairs/good.pairs.json", std::string(R"({"pairs": [{"name": "a", "value": 1}]})"));
  dir.write("src/pairs/negative.pairs.json", std::string(kPairsJson));
  dir.write("src/pairs/typo.pairs.json", std::string(R"({"pairs": [{"name": "a", "value": 1, "valeu": 2}]})"));
  dir.write("src/pairs/binary.pairs", bytes({0x00, 0x05, 0x00}));
  const ToolRun checked = run({"check", dir.str() + "/src"});
  EXPECT_EQ(checked.code, 1);
  // The order is part of the expectation: the source the build refuses comes first although typo
  // sorts last, then the loader's findings with binary before negative.
  EXPECT_EQ(checked.err,
            "pairs/typo.pairs.json: $.pairs[0]: unknown member \"valeu\" (expected name, value)\n"
            "pairs/binary.pairs: truncated\n"
            "pairs/negative.pairs.json: negative value in pair 1\n");
  // The refused source is missing from the file counts but present in the problems: good, negative
  // and binary make 3 files, 2 of them from JSON, and typo adds the third problem.
  EXPECT_EQ(checked.out, "check: 3 files of known formats (2 built from JSON sources), 3 problems\n");
  EXPECT_TRUE(engine::Assets::shared().searchPaths().empty());

  // A folder with one file and one fault covers the singular wording of the summary.
  dir.write("one/pairs/negative.pairs.json", std::string(kPairsJson));
  EXPECT_EQ(run({"check", dir.str() + "/one"}).out,
            "check: 1 file of known formats (1 built from JSON sources), 1 problem\n");
}

// A folder with nothing to check must fail, or a mistyped path would pass as faultless content.
// notes.json does not help, as its name leads to no known format. A folder that does not exist
// gives 2 instead.
TEST(ContentTool, CheckRefusesAFolderWithoutContent) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "empty");
  dir.write("other/readme.txt", std::string("no content here"));
  dir.write("other/notes.json", std::string("{}"));
  for (const char* folder : {"empty", "other"}) {
    const ToolRun checked = run({"check", dir.str() + "/" + folder});
    EXPECT_EQ(checked.code, 1) << folder;
    EXPECT_NE(checked.err.find("holds no content: no file of a known format and no JSON source of one"),
              std::string::npos)
        << checked.err;
  }
  EXPECT_EQ(run({"check", dir.str() + "/missing"}).code, 2);
}

// A pattern is compared with the last components of a path, so leading folders are ignored. The
// star stays within one component: Scene/sub/a.sc fails because its last two parts are sub/a.sc. A
// bare a.sc fails because the folder the pattern asks for is absent.
TEST(ContentTool, PathPatternsMatchTrailingComponents) {
  EXPECT_TRUE(content::pathMatches("Scene/questvar.bin", "Scene/*.bin"));
  EXPECT_TRUE(content::pathMatches("/tmp/x/Scene/a.sc", "Scene/*.sc"));
  EXPECT_TRUE(content::pathMatches("gamedata.bin", "gamedata.bin"));
  EXPECT_FALSE(content::pathMatches("Scene/a.sc", "MAP/*.sc"));
  EXPECT_FALSE(content::pathMatches("a.sc", "Scene/*.sc"));
  EXPECT_FALSE(content::pathMatches("Scene/sub/a.sc", "Scene/*.sc"));
}

}  // namespace
