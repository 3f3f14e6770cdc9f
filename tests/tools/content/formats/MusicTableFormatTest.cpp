/*
 * Takes a sound table from JSON to bytes and back, and runs the check command over folders that
 * hold one. A source goes through buildSource, its bytes through dumpBinary and the dump through
 * buildSource again, which must give the first bytes. Input that cannot make that trip must throw
 * a ContentError with an exact message. The check test works on files in a temporary directory
 * instead and compares exit code and error text.
 */
#include "tools/content/formats/MusicTableFormat.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/TestFiles.h"
#include "tools/content/ContentError.h"
#include "tools/content/ContentTool.h"

namespace {

using testing_support::bytes;
using testing_support::TempDir;

constexpr const char* kPath = "Scene/music.bin";

TEST(MusicTableFormat, BuildsTheFileLayoutAndDumpsItBack) {
  const char* json = R"({"format": "music-table", "sounds": ["a.wav", "", "挥.ogg"]})";
  const engine::Bytes built = content::buildSource(kPath, json);
  // The count and the name lengths are big-endian 16-bit values, and a length counts UTF-8 bytes:
  // the last name has five characters but length 7, as its first one takes three bytes. The empty
  // name stays as length 0, since dropping it would shift the index of the next.
  EXPECT_EQ(built, bytes({0x00, 0x03, 0x00, 0x05, 'a',  '.',  'w', 'a', 'v', 0x00,
                          0x00, 0x00, 0x07, 0xE6, 0x8C, 0xA5, '.', 'o', 'g', 'g'}));
  EXPECT_EQ(content::writeMusicTable({"a.wav", "", "挥.ogg"}), built);

  const std::string dumped = content::dumpBinary(kPath, built);
  EXPECT_EQ(dumped, "{\n  \"format\": \"music-table\",\n  \"sounds\": [\"a.wav\", \"\", \"挥.ogg\"]\n}\n");
  EXPECT_EQ(content::buildSource(kPath, dumped), built);
  EXPECT_EQ(content::dumpBinary(kPath, bytes({0x00, 0x00})),
            "{\n  \"format\": \"music-table\",\n  \"sounds\": []\n}\n");
}

TEST(MusicTableFormat, RefusesWhatWouldNotBuildBackTheSame) {
  struct Case {
    std::vector<uint8_t> bytes;
    const char* error;
  };
  // FF FE is a count of -2. In the fourth case name 0 reads well and the next length is -1, so the
  // error names sound 1. A leftover byte is refused here, whereas map dumps keep such bytes.
  const std::vector<Case> cases = {
      {{}, "truncated sound table"},
      {{0x00, 0x02, 0x00, 0x01, 'a'}, "truncated sound table"},
      {{0xFF, 0xFE}, "negative sound count"},
      {{0x00, 0x02, 0x00, 0x01, 'a', 0xFF, 0xFF}, "sound 1: negative name length"},
      {{0x00, 0x01, 0x00, 0x01, 'a', 0x00}, "1 bytes after the sound table"},
  };
  for (const Case& c : cases) {
    try {
      content::dumpBinary(kPath, c.bytes);
      ADD_FAILURE() << "dumped " << c.error;
    } catch (const content::ContentError& error) {
      EXPECT_STREQ(error.what(), c.error);
    }
  }
}

TEST(MusicTableFormat, BuildErrorsNameTheJsonPath) {
  struct Case {
    const char* json;
    const char* error;
  };
  for (const Case c : {Case{R"({"sounds": ["a.wav", 3]})", "$.sounds[1]: expected a string"},
                       Case{R"({"sounds": "a.wav"})", "$.sounds: expected an array of file names"},
                       Case{R"({})", "$: missing member \"sounds\""}}) {
    try {
      content::buildSource(kPath, c.json);
      ADD_FAILURE() << "built " << c.json;
    } catch (const content::ContentError& error) {
      EXPECT_STREQ(error.what(), c.error);
    }
  }
}

TEST(MusicTableFormat, CheckReportsUnloadableTablesOddNamesAndMissingSounds) {
  TempDir dir;
  dir.write("good/Scene/music.bin", content::writeMusicTable({"hit.ogg"}));
  dir.write("good/sounds/hit.mp3", bytes({0xFF, 0xFB}));
  // The lookup replaces the last three characters with "mp3", so hit.ogg finds hit.mp3. For "x"
  // this cuts into the folder: "sounds/x" becomes "soundmp3", the odd path expected below.
  dir.write("bad/Scene/music.bin", content::writeMusicTable({"hit.ogg", "boom.wav", "x"}));
  dir.write("bad/sounds/hit.mp3", bytes({0xFF, 0xFB}));
  // Announces four names and holds none.
  dir.write("broken/Scene/music.bin", bytes({0x00, 0x04}));

  const auto check = [&](const std::string& folder) {
    std::ostringstream out, err;
    const int code = content::runContentTool({"check", dir.str() + "/" + folder}, out, err);
    return std::make_pair(code, err.str());
  };
  EXPECT_EQ(check("good"), std::make_pair(0, std::string()));
  EXPECT_EQ(check("bad"),
            std::make_pair(1, std::string("Scene/music.bin: sound 1 \"boom.wav\": sounds/boom.mp3 is missing\n"
                                          "Scene/music.bin: sound 2 \"x\" has no three-character extension\n"
                                          "Scene/music.bin: sound 2 \"x\": soundmp3 is missing\n")));
  EXPECT_EQ(check("broken"),
            std::make_pair(1, std::string("Scene/music.bin: the game cannot load this sound table\n")));
}

}  // namespace
