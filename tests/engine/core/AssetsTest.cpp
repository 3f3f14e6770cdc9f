/*
 * Exercises file lookup, whole-file reading and writing, and the choice of the writable directory
 * against real temporary folders. Lookup goes through an Assets object and its search paths, while
 * readFileAt and writeFileAt are static and take a path as it stands. The last test changes the
 * process environment and has to put it back.
 */
#include "engine/core/Assets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/TestFiles.h"

using engine::Assets;

TEST(Assets, SearchPathsAreTriedInOrder) {
  testing_support::TempDir dir;
  dir.write("first/both.txt", std::string("first"));
  dir.write("second/both.txt", std::string("second"));
  dir.write("second/only.txt", std::string("only"));
  Assets assets;
  // One path comes without a closing slash and one with it; both are stored with exactly one, so
  // file names can simply be appended.
  assets.setSearchPaths({dir.str() + "/first", dir.str() + "/second/"});
  EXPECT_EQ(assets.searchPaths()[0], dir.str() + "/first/");

  auto both = assets.readFile("both.txt");
  ASSERT_TRUE(both);
  EXPECT_EQ(std::string(both->begin(), both->end()), "first");
  EXPECT_EQ(assets.fullPath("only.txt"), dir.str() + "/second/only.txt");
  EXPECT_TRUE(assets.exists("only.txt"));
  EXPECT_FALSE(assets.exists("none.txt"));
  EXPECT_FALSE(assets.readFile("none.txt"));
  // A folder is not a file.
  EXPECT_FALSE(assets.exists(""));
  dir.write("first/sub/x", std::string("x"));
  EXPECT_FALSE(assets.exists("sub"));
  // Absolute paths stand for themselves.
  EXPECT_TRUE(assets.readFile(dir.str() + "/second/only.txt"));
}

TEST(Assets, EmptyFileIsAnEmptyBuffer) {
  testing_support::TempDir dir;
  const std::string path = dir.write("empty.bin", std::vector<uint8_t>{});
  auto bytes = Assets::readFileAt(path);
  // An empty file must stay distinguishable from a missing one: the optional holds a value, and
  // that value has no bytes.
  ASSERT_TRUE(bytes);
  EXPECT_TRUE(bytes->empty());
}

TEST(Assets, WritingReplacesTheFileWholeAndLeavesNothingBeside) {
  testing_support::TempDir dir;
  // The old content is longer than the new, so a write that failed to shorten the file would leave
  // its tail behind "new".
  const std::string path = dir.write("cache/picture.png", std::string("an older and longer picture"));
  ASSERT_TRUE(Assets::writeFileAt(path, "new"));
  auto bytes = Assets::readFileAt(path);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "new");
  ASSERT_TRUE(Assets::writeFileAt(path, ""));
  EXPECT_TRUE(Assets::readFileAt(path)->empty());
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));
  // A folder that does not exist cannot be written into.
  EXPECT_FALSE(Assets::writeFileAt(dir.str() + "/missing/picture.png", "x"));
  EXPECT_FALSE(Assets::writeFileAt("", "x"));
}

TEST(Assets, WritableDirectoryIsCreatedAndEndsInSlash) {
  testing_support::TempDir dir;
  Assets assets;
  assets.setWritableDirectory(dir.str() + "/saves/deeper");
  EXPECT_EQ(assets.writableDirectory(), dir.str() + "/saves/deeper/");
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "saves/deeper"));
}

TEST(Assets, WritableDirectoryDefaultsFollowTheEnvironment) {
  testing_support::TempDir dir;
  const char* saved = std::getenv("RUCKWERK_DATA_DIR");
  // Copied at once, because setenv and unsetenv may invalidate the pointer that getenv returned.
  const std::string savedValue = saved ? saved : "";
  const char* savedXdg = std::getenv("XDG_DATA_HOME");
  const std::string savedXdgValue = savedXdg ? savedXdg : "";

  setenv("RUCKWERK_DATA_DIR", (dir.str() + "/env").c_str(), 1);
  Assets assets;
  EXPECT_EQ(assets.writableDirectory(), dir.str() + "/env/");

  unsetenv("RUCKWERK_DATA_DIR");
  setenv("XDG_DATA_HOME", (dir.str() + "/xdg").c_str(), 1);
  // The same object gives a new answer after the environment changed, so the default is not fixed
  // at its first use. XDG_DATA_HOME is shared between programs and gets a subfolder;
  // RUCKWERK_DATA_DIR is taken as it is.
  EXPECT_EQ(assets.writableDirectory(), dir.str() + "/xdg/ruckwerk/");

  // A directory set by hand wins over the environment, where XDG_DATA_HOME is still set.
  assets.setWritableDirectory(dir.str() + "/option");
  EXPECT_EQ(assets.writableDirectory(), dir.str() + "/option/");

  // No else branch is needed: the variable was already unset above. The checks are EXPECTs, so a
  // failed one still reaches this restoring.
  if (saved) setenv("RUCKWERK_DATA_DIR", savedValue.c_str(), 1);
  if (savedXdg) {
    setenv("XDG_DATA_HOME", savedXdgValue.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
}
