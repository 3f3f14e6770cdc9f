// Files for tests: a private temporary folder that disappears with the test, and helpers to put bytes
// or text into it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace testing_support {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }
  // Writes a file below the folder (creating its parents) and returns its full path.
  std::string write(const std::string& relative, const std::vector<uint8_t>& bytes) const;
  std::string write(const std::string& relative, const std::string& text) const;

 private:
  std::filesystem::path path_;
};

std::vector<uint8_t> bytes(std::initializer_list<int> values);
std::vector<uint8_t> readBytes(const std::filesystem::path& path);

// The source tree, for tests that read checked-in files.
inline std::filesystem::path sourceDir() {
  return RUCKWERK_SOURCE_DIR;
}

// The demo content built next to the test programs (build/PRESET/assets), for tests of the demo game.
std::filesystem::path builtAssets();

}  // namespace testing_support
