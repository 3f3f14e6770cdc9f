// The developer mode that shows a level without the menus: the option, and a run of the built demo level.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/CommandLine.h"
#include "app/GameRunner.h"
#include "engine/render/Image.h"
#include "tests/support/TestFiles.h"

namespace {

std::string text(std::FILE* file) {
  std::rewind(file);
  std::string all;
  for (int c; (c = std::fgetc(file)) != EOF;) all.push_back(char(c));
  return all;
}

TEST(ViewLevel, OptionNamesTheLevel) {
  std::string error;
  const auto options = app::CommandLine::parse({"--view-level", "demo", "--headless"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->viewLevel, "demo");
  EXPECT_FALSE(app::CommandLine::parse({"--view-level"}, error));
  EXPECT_EQ(error, "--view-level needs a value");
}

TEST(ViewLevel, ShowsTheDemoLevelOrRefusesAMissingOne) {
  testing_support::TempDir dir;
  app::CommandLine options;
  options.headless = true;
  options.frames = 5;
  options.dataDir = dir.str();
  options.viewLevel = "demo";
  options.screenshots[4].push_back(dir.str() + "/level.png");
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  EXPECT_EQ(app::runGame(options, out, err), 0) << text(err);
  EXPECT_NE(text(out).find("level: demo"), std::string::npos) << text(out);
  const auto shot = engine::Image::decode(testing_support::readBytes(dir.path() / "level.png"), "level.png");
  ASSERT_TRUE(shot);
  // The sky at the top left is drawn: the level is on screen, not an empty frame.
  EXPECT_GT(shot->rgba[2], 200);

  options.viewLevel = "no_such_level";
  options.screenshots.clear();
  EXPECT_EQ(app::runGame(options, out, err), 1);
  EXPECT_NE(text(err).find("the level no_such_level cannot be loaded"), std::string::npos);
  std::fclose(out);
  std::fclose(err);
}

}  // namespace
