#include "app/GameRunner.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "component/camera/CameraManager.h"
#include "engine/render/Image.h"
#include "game/object/GameManager.h"
#include "game/scene/GameStateManager.h"
#include "tests/support/TestFiles.h"

namespace {

std::string text(std::FILE* file) {
  std::rewind(file);
  std::string all;
  for (int c; (c = std::fgetc(file)) != EOF;) all.push_back(char(c));
  return all;
}

// A headless run of `frames` frames that saves into dir.
app::CommandLine headlessRun(const testing_support::TempDir& dir, uint64_t frames) {
  app::CommandLine options;
  options.headless = true;
  options.frames = frames;
  options.dataDir = dir.str();
  return options;
}

// The game's first scene runs 60 frames and the last one is written as an 854 x 480 picture, on the
// headless EGL platform and on the window platform (SDL's offscreen driver in the test environment).
TEST(GameRunner, RunsTheGameAndWritesScreenshots) {
  for (bool headless : {true, false}) {
    testing_support::TempDir dir;
    app::CommandLine options;
    options.headless = headless;
    options.frames = 60;
    options.seed = 7;
    options.dataDir = dir.str() + "/saves";
    options.screenshots[0].push_back(dir.str() + "/first.png");
    options.screenshots[59].push_back(dir.str() + "/last.png");
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    EXPECT_EQ(app::runGame(options, out, err), 0) << text(err);
    const std::string printed = text(out);
    EXPECT_NE(printed.find(headless ? "(headless)" : "(window)"), std::string::npos) << printed;
    EXPECT_NE(printed.find("screenshot: " + dir.str() + "/last.png"), std::string::npos) << printed;
    EXPECT_NE(printed.find("ran 60 frames"), std::string::npos) << printed;
    const auto last = engine::Image::decode(testing_support::readBytes(dir.path() / "last.png"), "last.png");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->width, 854);
    EXPECT_EQ(last->height, 480);
    EXPECT_EQ(last->rgba[3], 255);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "first.png"));
    std::fclose(out);
    std::fclose(err);
  }
}

TEST(GameRunner, AScreenshotThatCannotBeWrittenFailsTheRun) {
  testing_support::TempDir dir;
  app::CommandLine options = headlessRun(dir, 2);
  options.screenshots[1].push_back(dir.str() + "/no/such/folder/shot.png");
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  EXPECT_EQ(app::runGame(options, out, err), 1);
  EXPECT_NE(text(err).find("cannot write the screenshot"), std::string::npos);
  std::fclose(out);
  std::fclose(err);
}

// The developer modes show the built demo level without the menus: as a level to look at, and as a
// fight (after its black layer has faded out over the first second).
TEST(GameRunner, DeveloperModesShowTheDemoLevelOrRefuseAMissingOne) {
  const struct {
    std::string app::CommandLine::*level;
    const char* printed;
    uint64_t frames;
  } modes[] = {{&app::CommandLine::viewLevel, "level: demo", 5}, {&app::CommandLine::fightLevel, "fight: demo", 90}};
  for (const auto& mode : modes) {
    testing_support::TempDir dir;
    app::CommandLine options = headlessRun(dir, mode.frames);
    options.*mode.level = "demo";
    options.screenshots[mode.frames - 1].push_back(dir.str() + "/level.png");
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    EXPECT_EQ(app::runGame(options, out, err), 0) << text(err);
    EXPECT_NE(text(out).find(mode.printed), std::string::npos) << text(out);
    const auto shot = engine::Image::decode(testing_support::readBytes(dir.path() / "level.png"), "level.png");
    ASSERT_TRUE(shot);
    // The sky at the left is drawn: the level is on screen, not an empty frame. (In the fight the stage
    // script's cinematic bars and opening dialog cover the top of the screen.)
    EXPECT_GT(shot->rgba[(size_t(170) * 854 + 2) * 4 + 2], 200) << mode.printed;
    // The hero stands at x 160, depth 410: its white jacket is drawn a few pixels above the ground point.
    const uint8_t* jacket = &shot->rgba[(size_t(410 - 34) * 854 + 160) * 4];
    EXPECT_GT(jacket[0], 200) << mode.printed;
    EXPECT_GT(jacket[1], 200) << mode.printed;

    options.*mode.level = "no_such_level";
    options.screenshots.clear();
    EXPECT_EQ(app::runGame(options, out, err), 1);
    EXPECT_NE(text(err).find("the content has no level no_such_level"), std::string::npos) << text(err);
    std::fclose(out);
    std::fclose(err);
  }
}

// Without a level option the game runs from its start; with autoplay the menus play by themselves, from
// the preload through the cover and the hub to the demo stage, which is on screen by frame 480.
TEST(GameRunner, TheGameRunsFromThePreloadThroughTheMenusToTheStageByAutoplay) {
  testing_support::TempDir dir;
  app::CommandLine options = headlessRun(dir, 480);
  options.autoplay = true;
  options.screenshots[479].push_back(dir.str() + "/stage.png");
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  EXPECT_EQ(app::runGame(options, out, err), 0) << text(err);
  EXPECT_NE(text(out).find("start: the preload, the menus played by autoplay"), std::string::npos) << text(out);
  EXPECT_EQ(moq::GameManager::getInstance().levelID, 1) << "the demo stage's level";
  EXPECT_TRUE(moq::GameStateManager::getInstance().getFlowProblem().empty());
  const auto shot = engine::Image::decode(testing_support::readBytes(dir.path() / "stage.png"), "stage.png");
  ASSERT_TRUE(shot);
  // The fight's sky at the left, below the stage script's cinematic bar: the stage is on screen.
  EXPECT_GT(shot->rgba[(size_t(170) * 854 + 2) * 4 + 2], 200);
  std::fclose(out);
  std::fclose(err);
}

// --pan moves the camera along the level a headless run shows, so its screenshots show the parallax.
TEST(GameRunner, PanMovesTheLevelViewsCamera) {
  testing_support::TempDir dir;
  std::vector<engine::Image> shots;
  for (const std::optional<int> pan : {std::optional<int>(), std::optional<int>(600)}) {
    app::CommandLine options = headlessRun(dir, 60);
    options.viewLevel = "demo";
    options.pan = pan;
    const std::string file = dir.str() + "/shot" + std::to_string(shots.size()) + ".png";
    options.screenshots[59].push_back(file);
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    EXPECT_EQ(app::runGame(options, out, err), 0) << text(err);
    std::fclose(out);
    std::fclose(err);
    const auto shot = engine::Image::decode(testing_support::readBytes(file), file);
    ASSERT_TRUE(shot);
    shots.push_back(*shot);
  }
  EXPECT_NE(shots[0].rgba, shots[1].rgba);
  // Ten map pixels after each of the 60 frames, from the middle of the first screen.
  EXPECT_EQ(kx::CameraManager::getInstance().focusPoint.x, 427 + 60 * 10);
}

}  // namespace
