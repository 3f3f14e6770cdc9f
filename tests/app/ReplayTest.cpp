// Replays of the demo fight through the ruckwerk executable: the autoplayer finishes the stage while a
// recording is written, the recording plays back with every frame's state equal, and a replay that is
// changed, made for other content or not a replay at all is stopped with a line saying why.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "app/RecordedInput.h"
#include "app/ReplayFile.h"
#include "tests/support/ProcessRun.h"
#include "tests/support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ProcessRun;
using testing_support::TempDir;

constexpr int kRecordedFrames = 3600;

ProcessRun game(const std::vector<std::string>& args) {
  return testing_support::runProcess(RUCKWERK_GAME_EXECUTABLE, args, {}, {});
}

std::string readAll(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// The replay with its first line matching `pattern` replaced by `replacement`.
std::string changed(const TempDir& dir, const std::string& from, const std::string& name, const std::string& pattern,
                    const std::string& replacement) {
  std::istringstream in(readAll(from));
  std::ostringstream out;
  bool done = false;
  for (std::string line; std::getline(in, line);) {
    if (!done && std::regex_match(line, std::regex(pattern))) {
      line = replacement;
      done = true;
    }
    out << line << '\n';
  }
  EXPECT_TRUE(done) << "no line matches " << pattern;
  return dir.write(name, out.str());
}

TEST(Replay, AnAutoplayedFightIsRecordedAndPlaysBackWithEveryFrameEqual) {
  TempDir dir;
  const std::string replay = (dir.path() / "fight.replay").string();
  const ProcessRun recorded = game({"--headless", "--fight-level", "demo", "--autoplay", "--frames",
                                    std::to_string(kRecordedFrames), "--record", replay});
  ASSERT_EQ(recorded.code, 0) << recorded.err;
  std::smatch won;
  ASSERT_TRUE(std::regex_search(recorded.out, won, std::regex("autoplay: the stage is won at frame (\\d+)")))
      << recorded.out;
  const int wonAt = std::stoi(won[1]);

  std::string problem;
  const std::optional<app::ReplayFile> file = app::ReplayFile::read(replay, problem);
  ASSERT_TRUE(file) << problem;
  EXPECT_EQ(file->level, "demo");
  EXPECT_TRUE(file->autoplay);
  EXPECT_EQ(file->states.size(), size_t(kRecordedFrames));
  size_t pieces = 0;
  for (const auto& frame : file->input) pieces += frame.size();
  EXPECT_GT(pieces, 100u) << "the autoplayer's presses are in the file";

  const ProcessRun played = game({"--replay", replay});
  EXPECT_EQ(played.code, 0) << played.err;
  EXPECT_NE(played.out.find("replay: 3600 frames, every state as recorded"), std::string::npos) << played.out;
  EXPECT_NE(played.out.find("autoplay: the stage is won at frame"), std::string::npos) << played.out;

  ASSERT_GT(wonAt, 1000);
  // The player lets go of the controls from frame 1000 on: the run parts from the recording there or
  // later (a hero hurt at that moment reads no controls), and the line names the frame and what differs.
  std::istringstream lines(readAll(replay));
  std::ostringstream kept;
  const std::regex lateInput("i (\\d+) .*");
  for (std::string line; std::getline(lines, line);) {
    std::smatch frame;
    if (std::regex_match(line, frame, lateInput) && std::stoi(frame[1]) >= 1000) continue;
    kept << line << '\n';
  }
  const ProcessRun parted = game({"--replay", dir.write("let-go.replay", kept.str())});
  EXPECT_EQ(parted.code, 3) << parted.err;
  std::smatch where;
  ASSERT_TRUE(std::regex_search(parted.err, where,
                                std::regex("replay: frame (\\d+) differs from the recording in ([a-zA-Z ]+) \\(")))
      << parted.err;
  EXPECT_GE(std::stoi(where[1]), 1000) << where[0];
  EXPECT_LE(std::stoi(where[1]), wonAt) << where[0];

  const struct {
    std::string name, pattern, replacement;
    std::string says;
  } refused[] = {
      {"other-content.replay", "content .*", "content 0123456789abcdef", "was recorded with other content"},
      {"bad-input.replay", "i \\d+ .*", "i 1 jump 7", "not a piece of input"},
      {"far-input.replay", "i \\d+ .*", "i 999999 key 1 1", "input for frame 999999 ahead of the states"},
      {"bad-state.replay", "s 3 .*", "s 3 12", "a state needs 8 hex numbers"},
      {"not-a-replay.replay", "ruckwerk-replay 1", "hello", "not a replay"},
  };
  for (const auto& c : refused) {
    const ProcessRun run = game({"--replay", changed(dir, replay, c.name, c.pattern, c.replacement)});
    EXPECT_EQ(run.code, 1) << c.name;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.name << ": " << run.err;
  }
}

TEST(Replay, InputLinesReadBackAsWritten) {
  using app::RecordedInput;
  const RecordedInput inputs[] = {
      RecordedInput::ofKey(engine::Key::Enter, true),
      RecordedInput::ofKey(engine::Key::J, false),
      RecordedInput::ofTouches(engine::TouchPhase::Moved, {{1, {427.25f, 0.1f}}, {2, {-3.0f, 1e-7f}}}),
      RecordedInput::ofJoy(0, 3, true, 359, 100),
      RecordedInput::ofButton(7, 2, true),
  };
  for (const RecordedInput& input : inputs) {
    const std::optional<RecordedInput> back = RecordedInput::fromText(input.toText());
    ASSERT_TRUE(back) << input.toText();
    EXPECT_EQ(*back, input) << input.toText();
  }
  for (const char* bad : {"", "key", "key 99 1", "key 3 2", "touch 0 0", "touch 9 1 1 2 3", "touch 0 2 1 2 3",
                          "joy 0 3 1 90", "button 1 1 1 extra", "wave 1"}) {
    EXPECT_FALSE(RecordedInput::fromText(bad)) << bad;
  }
}

}  // namespace
