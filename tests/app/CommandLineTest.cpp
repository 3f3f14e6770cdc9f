/*
 * Checks the command line parser from both sides: accepted argument lists must yield the right
 * option values, and refused ones must yield no options and a message with the expected reason.
 * The accepted options are spread over several parses because some exclude each other, such as
 * --view-level and --fight-level. The refusals sit in one table, so a new rule needs only a new
 * row.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

using app::CommandLine;

// The long list also covers edge cases: the seed is the largest 64-bit value, and -120 has to be
// read as the value of --pan although it starts with a dash.
TEST(CommandLine, ReadsEveryOption) {
  std::string error;
  const auto options = CommandLine::parse(
      {"--headless",   "--frames",     "60",     "--screenshot",         "59:out.png", "--screenshot", "10:a:b.png",
       "--screenshot", "59:again.png", "--seed", "18446744073709551615", "--fps",      "30",           "--assets",
       "content",      "--data-dir",   "saves",  "--view-level",         "demo",       "--fullscreen", "--pan",
       "-120",         "--list-levels"},
      error);
  // Stops the test here on a failed parse, since the lines below dereference the result; the
  // parser's message is printed with the failure.
  ASSERT_TRUE(options) << error;
  EXPECT_TRUE(options->headless);
  EXPECT_EQ(options->frames, 60u);
  // Two screenshots of one frame are both kept, in the order given. Frame 59 is the highest that
  // --frames 60 allows; the refusal table has 60 itself.
  EXPECT_EQ(options->screenshots.at(59), (std::vector<std::string>{"out.png", "again.png"}));
  // Only the first colon separates the frame from the file, so 10:a:b.png means frame 10 and the
  // file a:b.png.
  EXPECT_EQ(options->screenshots.at(10), (std::vector<std::string>{"a:b.png"}));
  EXPECT_EQ(options->seed, UINT64_MAX);
  EXPECT_EQ(options->fps, 30);
  EXPECT_EQ(options->assets, "content");
  EXPECT_EQ(options->dataDir, "saves");
  EXPECT_EQ(options->viewLevel, "demo");
  EXPECT_TRUE(options->fullscreen);
  EXPECT_EQ(options->pan, -120);
  EXPECT_TRUE(options->listLevels);

  // An empty argument list is valid. This result is used again at the end of the test for the form
  // options.
  const auto defaults = CommandLine::parse({}, error);
  ASSERT_TRUE(defaults);
  EXPECT_FALSE(defaults->headless);
  // 0 can only mean that no count was given, because --frames 0 is refused.
  EXPECT_EQ(defaults->frames, 0u);
  EXPECT_FALSE(defaults->seed);
  EXPECT_FALSE(defaults->fps);
  EXPECT_TRUE(defaults->viewLevel.empty());
  EXPECT_FALSE(defaults->fullscreen);
  EXPECT_FALSE(defaults->pan);
  EXPECT_TRUE(defaults->fightLevel.empty());
  EXPECT_FALSE(defaults->debugKeys);
  EXPECT_FALSE(defaults->autoplay);

  // Accepted alone, with no level and no frame count.
  const auto autoplay = CommandLine::parse({"--autoplay"}, error);
  ASSERT_TRUE(autoplay) << error;
  EXPECT_TRUE(autoplay->autoplay);

  // Debug keys are given here together with a fight level, and both must come through.
  const auto fight = CommandLine::parse({"--fight-level", "demo", "--debug-keys"}, error);
  ASSERT_TRUE(fight) << error;
  EXPECT_EQ(fight->fightLevel, "demo");
  EXPECT_TRUE(fight->debugKeys);
  // The autoplayer plays a fight started without the menus too, and can be recorded.
  const auto played = CommandLine::parse({"--fight-level", "demo", "--autoplay", "--record", "run.replay"}, error);
  ASSERT_TRUE(played) << error;
  EXPECT_TRUE(played->autoplay);
  EXPECT_EQ(played->record, "run.replay");
  // A replay brings its own length: headless needs no --frames.
  const auto replay = CommandLine::parse({"--replay", "run.replay", "--headless"}, error);
  ASSERT_TRUE(replay) << error;
  EXPECT_EQ(replay->replay, "run.replay");

  // Headless passes here without --frames, although --headless by itself is refused.
  const auto form = CommandLine::parse({"--view-form", "pause", "--list-forms", "--headless"}, error);
  ASSERT_TRUE(form) << error;
  EXPECT_EQ(form->viewForm, "pause");
  EXPECT_TRUE(form->listForms);
  EXPECT_TRUE(defaults->viewForm.empty());
  EXPECT_FALSE(defaults->listForms);
}

// Covers missing values, numbers that are malformed or out of range, an unknown option and
// combinations that contradict each other. Several rows sit right at a limit: --pan 100001 is one
// above the largest speed, and --fps 0 one below the smallest rate. The seed of twenty nines is
// too large for 64 bits.
TEST(CommandLine, RefusesBadValuesWithAReason) {
  const struct {
    std::vector<std::string> args;
    // A part of the message, not all of it, so a row can check just the quoted bad value or the
    // start of a long sentence.
    const char* reason;
  } cases[] = {
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "0"}, "--frames needs a whole number from 1"},
      {{"--frames", "12x"}, "not \"12x\""},
      {{"--frames", "-3"}, "not \"-3\""},
      {{"--fps", "0"}, "--fps needs a whole number from 1 to 240"},
      {{"--seed", "99999999999999999999"}, "--seed needs a whole number"},
      {{"--screenshot", "out.png"}, "--screenshot needs FRAME:FILE.png"},
      {{"--screenshot", "5:"}, "--screenshot needs FRAME:FILE.png"},
      {{"--frames", "60", "--screenshot", "60:late.png"}, "--screenshot of frame 60 needs --frames above it"},
      {{"--view-level"}, "--view-level needs a value"},
      {{"--fight-level"}, "--fight-level needs a value"},
      {{"--view-level", "a", "--fight-level", "b"}, "--view-level and --fight-level cannot be given together"},
      {{"--fulscreen"}, "unknown option \"--fulscreen\""},
      {{"--headless"}, "--headless needs --frames N"},
      {{"--view-level", ""}, "--view-level needs the name of a level"},
      {{"--pan", "1.5"}, "--pan needs a whole number of pixels a second from -100000 to 100000, not \"1.5\""},
      {{"--pan", "100001"}, "not \"100001\""},
      {{"--fight-level", ""}, "--fight-level needs the name of a level"},
      {{"--fight-level", "demo", "--pan", "5"}, "--pan moves the level view's camera"},
      {{"--pan", "5"}, "--pan moves the level view's camera: give the level with --view-level NAME"},
      {{"--autoplay", "--view-level", "demo"}, "--autoplay plays the menus and the fights"},
      {{"--autoplay", "--view-form", "pause"}, "--autoplay plays the menus and the fights"},
      {{"--record", "a", "--replay", "b"}, "--record and --replay cannot be given together"},
      {{"--record", ""}, "--record needs the name of a file"},
      {{"--replay", "a", "--view-level", "demo"}, "--view-level and --view-form have no fight"},
      {{"--replay", "a", "--seed", "4"}, "--replay takes the seed, the level and the autoplay from its file"},
      {{"--replay", "a", "--fight-level", "demo"}, "--replay takes the seed"},
      {{"--view-form", ""}, "--view-form needs the name of a form (--list-forms prints them)"},
      {{"--view-form", "pause", "--view-level", "demo"}, "--view-form shows a form on an empty scene"},
      {{"--view-form", "pause", "--fight-level", "demo"}, "cannot be given with --view-level or --fight-level"},
      {{"--view-form", "pause", "--pan", "5"}, "the form view has none"},
  };
  for (const auto& c : cases) {
    // A fresh string for each row, so a message left by an earlier row cannot satisfy this one.
    std::string error;
    // Prints the expected reason, which tells the rows apart when a bad list is accepted and there
    // may be no message to show.
    EXPECT_FALSE(CommandLine::parse(c.args, error)) << c.reason;
    // Prints the actual message, to compare with the part that was not found in it.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

}  // namespace
