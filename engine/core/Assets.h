// File access for everything the game reads: content found through ordered search paths, read whole
// into memory, and the one writable directory where saves live.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<uint8_t>;

class Assets {
 public:
  // The process-wide file access the game and its loaders use.
  static Assets& shared();

  // Search paths are tried in order for every relative path. Each is stored ending in "/".
  void setSearchPaths(const std::vector<std::string>& paths);
  void addSearchPath(const std::string& path);
  const std::vector<std::string>& searchPaths() const { return searchPaths_; }
  // Changes whenever the search paths do, so callers may keep what fullPath() answered until then.
  uint64_t searchPathsGeneration() const { return generation_; }

  // The full path of the first match among the search paths; an absolute path stands for itself.
  // Empty when the file exists nowhere.
  std::string fullPath(const std::string& path) const;
  bool exists(const std::string& path) const;

  // The whole file, or nothing when it is missing or cannot be read. An empty file gives an empty buffer.
  std::optional<Bytes> readFile(const std::string& path) const;
  static std::optional<Bytes> readFileAt(const std::string& fullPath);
  // Replaces the file whole: the bytes go to a temporary file beside it that is then renamed over it, so
  // a reader (or a crash half-way) never meets half a file. False when it cannot be written.
  static bool writeFileAt(const std::string& fullPath, std::string_view bytes);

  // Where saves go: set by --data-dir, else RUCKWERK_DATA_DIR, else $XDG_DATA_HOME/ruckwerk/
  // (~/.local/share/ruckwerk/ without XDG_DATA_HOME). Created on first use, always ending in "/".
  // Empty only when no such directory can be made.
  void setWritableDirectory(const std::string& path);
  std::string writableDirectory() const;
  // The folder saves go to without --data-dir, not created.
  static std::string defaultWritableDirectory();

  // Back to no search paths and the default writable directory (tests).
  void reset();

 private:
  static std::string withSlash(std::string path);

  std::vector<std::string> searchPaths_;
  uint64_t generation_ = 0;
  std::string writableOverride_;
};

}  // namespace engine
