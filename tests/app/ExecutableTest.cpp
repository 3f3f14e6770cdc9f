// The ruckwerk executable as a player starts it: each bad input ends with one clear line naming what is
// wrong and a non-zero exit; the default run shows the demo level; a long headless run keeps its memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include "tests/support/ProcessRun.h"
#include "tests/support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ProcessRun;
using testing_support::TempDir;

// Starts the built game as a separate process, so no state of one run reaches the next except
// through files. setEnv takes NAME=value entries, unsetEnv takes bare names.
ProcessRun game(const std::vector<std::string>& args, const std::vector<std::string>& setEnv = {},
                const std::vector<std::string>& unsetEnv = {}) {
  return testing_support::runProcess(RUCKWERK_GAME_EXECUTABLE, args, setEnv, unsetEnv);
}

// Splits the text at newlines and keeps the matching lines in their order, a last line without a
// newline included. Callers count the result to prove that a message came exactly once, whatever
// else was printed around it.
std::vector<std::string> linesStartingWith(const std::string& text, const std::string& prefix) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // compare clamps the length to what the line holds, so a line shorter than the prefix is
    // simply unequal and an empty one does not throw.
    if (line.compare(0, prefix.size(), prefix) == 0) lines.push_back(line);
  }
  return lines;
}

// A copy of the built demo content with one thing done to it.
std::string brokenDemo(const TempDir& dir, const std::string& name, const std::function<void(const fs::path&)>& harm) {
  // The name must be new within dir: without an overwrite option fs::copy throws on a file that is
  // already there. Working on a copy leaves the built content intact for the other tests.
  const fs::path copy = dir.path() / name;
  fs::copy(RUCKWERK_DEMO_ASSETS, copy, fs::copy_options::recursive);
  harm(copy);
  return copy.string();
}

// resize_file throws when the file is missing, so a renamed demo file fails the test here instead
// of passing for a cut one. The size must be below the real one, because a larger size would
// extend the file with zeros.
void truncate(const fs::path& file, size_t bytes) {
  fs::resize_file(file, bytes);
}

TEST(Executable, BadInputGetsOneClearLineAndANonZeroExit) {
  TempDir dir;
  fs::create_directories(dir.path() / "empty");
  // Used twice below: as an --assets path that is no folder, and as the parent of a save folder,
  // which then cannot be made.
  const std::string file = dir.write("a-file", std::string("x"));
  // The expected message names this size, "at byte 8 of 12", so the two numbers change together.
  const std::string cutBuilds =
      brokenDemo(dir, "cut-builds", [](const fs::path& root) { truncate(root / "MAP/demo_builds.bitem", 12); });
  const std::string noGround =
      brokenDemo(dir, "no-ground", [](const fs::path& root) { fs::remove(root / "MAP/demo_ground.mitem"); });
  const std::string cutScene =
      brokenDemo(dir, "cut-scene", [](const fs::path& root) { truncate(root / "Scene/demo.sc", 5); });
  const std::string cutForms =
      brokenDemo(dir, "cut-forms", [](const fs::path& root) { truncate(root / "UI/uiform.bin", 30); });
  const std::string cutControls =
      brokenDemo(dir, "cut-controls", [](const fs::path& root) { truncate(root / "UI/uicontrol.bin", 30); });
  const std::string noForms = brokenDemo(dir, "no-forms", [](const fs::path& root) { fs::remove_all(root / "UI"); });
  // The frame limit lets a run end by itself if a bad input is wrongly accepted, instead of
  // hanging the test. Rows that leave it out test the command line itself or ask for a list.
  const std::vector<std::string> headless = {"--headless", "--frames", "3"};
  const auto with = [&](std::vector<std::string> args) {
    args.insert(args.end(), headless.begin(), headless.end());
    return args;
  };
  // Without these three variables the empty command line finds no display on a developer's desktop
  // either.
  const std::vector<std::string> noDisplay = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};

  // Code 2 stands for a command line that cannot be used as given, the empty one without a display
  // included; code 1 for options that are well formed but name content, a level, a form or a
  // folder that fails. Each entry of words must occur in the one error line.
  const struct {
    std::vector<std::string> args;
    int code;
    std::vector<std::string> words;
    std::vector<std::string> unsetEnv = {};
  } cases[] = {
      {with({"--assets", dir.str() + "/none"}), 1, {"the content folder " + dir.str() + "/none does not exist"}},
      {with({"--assets", dir.str() + "/empty"}), 1, {"holds no game content", "ruckwerk-content build"}},
      {with({"--assets", file}), 1, {"the content folder " + file + " is not a folder"}},
      {{"--headless"}, 2, {"--headless needs --frames N"}},
      {{}, 2, {"there is no display", "needs --frames N"}, noDisplay},
      {{"--view-level", ""}, 2, {"--view-level needs the name of a level", "--list-levels"}},
      {with({"--view-level", "nope"}), 1, {"the content has no level nope", "--list-levels"}},
      {with({"--assets", cutBuilds, "--view-level", "demo"}),
       1,
       {"the level demo cannot be loaded: MAP/demo_builds.bitem is truncated or malformed at byte 8 of 12"}},
      {with({"--assets", noGround, "--view-level", "demo"}),
       1,
       {"the level demo cannot be loaded: MAP/demo_ground.mitem is missing or unreadable"}},
      {with({"--assets", cutScene, "--view-level", "demo"}),
       1,
       {"the level demo cannot be loaded: Scene/demo.sc is truncated"}},
      {with({"--view-form", "nope"}), 1, {"the content has no form nope", "--list-forms"}},
      {with({"--assets", cutForms, "--view-form", "pause"}),
       1,
       {"the content's forms cannot be read: UI/uiform.bin is truncated or malformed"}},
      {with({"--assets", cutControls, "--view-form", "pause"}),
       1,
       {"the form pause cannot be shown: UI/uicontrol.bin is truncated or malformed"}},
      {{"--assets", noForms, "--list-forms"}, 1, {"the content has no forms (no UI/uiform.bin)"}},
      {with({"--data-dir", file + "/saves"}), 1, {"cannot make the save folder " + file + "/saves", "Not a directory"}},
      {{"--frames", "0"}, 2, {"--frames needs a whole number from 1"}},
      {{"--pan", "fast"}, 2, {"--pan needs a whole number of pixels a second", "not \"fast\""}},
      {{"--launch"}, 2, {"unknown option \"--launch\"", "ruckwerk --help"}},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const std::string& arg : c.args) shown += " " + arg;
    SCOPED_TRACE("ruckwerk" + shown);
    const ProcessRun run = game(c.args, {}, c.unsetEnv);
    EXPECT_EQ(run.code, c.code) << run.err;
    const std::vector<std::string> said = linesStartingWith(run.err, "ruckwerk: ");
    // ASSERT, because said[0] is read next; a failure ends the whole test, so later rows are not
    // run. Other error output may surround the one prefixed line.
    ASSERT_EQ(said.size(), 1u) << run.err;
    for (const std::string& words : c.words) EXPECT_NE(said[0].find(words), std::string::npos) << said[0];
    // A finished run prints "ran N frames", so its absence shows that the input was refused before
    // that summary.
    EXPECT_EQ(run.out.find("ran "), std::string::npos) << run.out;
  }
}

// A folder that exists but cannot be written is found at start. Root writes almost everywhere; /sys
// refuses even root.
TEST(Executable, ASaveFolderThatCannotBeWrittenIsFoundAtStart) {
  const ProcessRun run = game({"--headless", "--frames", "3", "--data-dir", "/sys"});
  EXPECT_EQ(run.code, 1) << run.err;
  EXPECT_NE(run.err.find("ruckwerk: cannot write into the save folder /sys: "), std::string::npos) << run.err;
  EXPECT_EQ(run.out.find("ran "), std::string::npos) << run.out;
}

TEST(Executable, TheDefaultRunStartsAtThePreloadAndListsLevels) {
  TempDir dir;
  // The temporary save folder makes this a first start, which the check for keys.json below relies
  // on.
  const ProcessRun run = game({"--headless", "--frames", "3", "--data-dir", dir.str()});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("start: the preload\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("ran 3 frames"), std::string::npos) << run.out;
  // The key file is made on the first start, for the player to edit.
  EXPECT_TRUE(fs::exists(dir.path() / "keys.json"));

  const ProcessRun listed = game({"--list-levels"});
  EXPECT_EQ(listed.code, 0) << listed.err;
  EXPECT_EQ(listed.out, "demo\nmenu\n");
}

TEST(Executable, TheFormViewShowsAFormOfTheContentAndListsForms) {
  TempDir dir;
  const std::string shot = (dir.path() / "pause.png").string();
  const ProcessRun run = game(
      {"--headless", "--frames", "30", "--view-form", "pause", "--data-dir", dir.str(), "--screenshot", "29:" + shot});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("form: pause\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("ran 30 frames"), std::string::npos) << run.out;
  EXPECT_TRUE(fs::is_regular_file(shot));

  const ProcessRun listed = game({"--list-forms"});
  EXPECT_EQ(listed.code, 0) << listed.err;
  EXPECT_EQ(listed.out,
            "fengmian\npause\nloading\nmainmenu\nstage\nopening\nwidgets\nfm1\ndie\nfailed\ncount\nadsbuff\n"
            "mission\nmissionitem\nachieve\nachieveitem\nrank\nrankshow\nrankreload\nbossstage\nupgrade\n"
            "upgrade1\nupgrade2\nupgrade3\nlevelup\npoptips\nlanguage\noption\nhome\nadGold\nadDollar\nadEnergy\n"
            "sign\nstar\ntrophy\nopenhero1\nopenhero2\nopenhero3\nheroshow\nnoattack\nrate\nsupergift\nopening1\n"
            "herocount\ndialog\n");
}

TEST(Executable, AMissingPictureIsLoggedOncePerPath) {
  TempDir dir;
  const std::string content =
      brokenDemo(dir, "no-lantern", [](const fs::path& root) { fs::remove(root / "vfs/demo_lantern.png"); });
  // The level still loads and the run exits with 0: a missing picture is reported but not fatal,
  // unlike the missing ground file above. Thirty frames give a repeated message the chance to
  // show.
  const ProcessRun run =
      game({"--headless", "--frames", "30", "--assets", content, "--data-dir", dir.str(), "--view-level", "demo"});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(linesStartingWith(run.err, "moqLog:Image Cant Find - vfs/demo_lantern.png").size(), 1u) << run.err;
}

// A file the preload cannot read ends a headless run at once, with the file and why; nothing else would
// ever be shown.
TEST(Executable, ABrokenFileStopsTheGameFromItsStartWithItsMessage) {
  TempDir dir;
  const std::string content =
      brokenDemo(dir, "cut-gamedata", [](const fs::path& root) { truncate(root / "gamedata.bin", 10); });
  const ProcessRun run = game({"--headless", "--frames", "300", "--assets", content, "--data-dir", dir.str()});
  EXPECT_EQ(run.code, 1) << run.err;
  const std::vector<std::string> said = linesStartingWith(run.err, "ruckwerk: ");
  ASSERT_EQ(said.size(), 1u) << run.err;
  EXPECT_EQ(said[0].find("ruckwerk: the game cannot go on: gamedata.bin is truncated or malformed at byte"), 0u)
      << said[0];
  // The failure comes while frames are already running, so the summary is printed here, unlike for
  // the refused inputs above: the run stops after 2 of its 300 frames.
  EXPECT_NE(run.out.find("ran 2 frames"), std::string::npos) << run.out;
}

// Headless frames hand their work to the driver, so a long run stays at the size of a short one. The
// allocator's quarantine of freed blocks is kept small: it would grow by itself over thousands of frames.
TEST(Executable, ALongHeadlessRunKeepsItsMemoryFlat) {
  TempDir dir;
  // detect_leaks=0 keeps a leak report from changing the exit code that peak checks. A build
  // without AddressSanitizer ignores the variable.
  const std::vector<std::string> env = {"ASAN_OPTIONS=quarantine_size_mb=8:detect_leaks=0"};
  // A peak never falls within a process, so each length needs a run of its own. Both use the same
  // save folder, so the longer run starts with whatever the first one left there.
  const auto peak = [&](const char* frames) {
    const ProcessRun run = game({"--headless", "--autoplay", "--frames", frames, "--data-dir", dir.str()}, env);
    EXPECT_EQ(run.code, 0) << run.err;
    return run.maxResidentKb;
  };
  const long warm = peak("300");
  const long longRun = peak("2400");
  // In kilobytes, like the measured peaks: 65536 KB, or 64 MB. Spread over the 2100 extra frames
  // that is about 31 KB a frame, so a steady growth above that fails and a smaller one passes.
  constexpr long kBoundKb = 64 * 1024;
  EXPECT_LT(longRun, warm + kBoundKb) << "after warm-up " << warm / 1024 << " MB, after 2400 frames " << longRun / 1024
                                      << " MB";
}

}  // namespace
