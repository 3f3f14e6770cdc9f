/*
 * Resolves relative paths against the ordered search roots, reads and writes whole files, and
 * picks the directory for saves. Reading by name goes through fullPath() and then readFileAt();
 * writing takes a full path and skips the roots. Each change of the roots raises a generation
 * number, which tells callers when a path they kept may be stale. Failures come back as empty
 * values or false.
 */
#include "engine/core/Assets.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

Assets& Assets::shared() {
  static Assets assets;
  return assets;
}

std::string Assets::withSlash(std::string path) {
  // An empty path would turn into the file system root, so callers rule it out first.
  if (path.empty() || path.back() != '/') path.push_back('/');
  return path;
}

void Assets::setSearchPaths(const std::vector<std::string>& paths) {
  searchPaths_.clear();
  // Counted here too, so clearing the list with an empty vector is also seen as a change.
  ++generation_;
  for (const std::string& path : paths) addSearchPath(path);
}

void Assets::addSearchPath(const std::string& path) {
  if (path.empty()) return;
  searchPaths_.push_back(withSlash(path));
  ++generation_;
}

static bool isRegularFile(const std::string& path) {
  std::error_code error;
  // With the error code a missing or unreadable path gives false instead of an exception.
  return fs::is_regular_file(path, error);
}

std::string Assets::fullPath(const std::string& path) const {
  if (path.empty()) return {};
  if (path.front() == '/') return isRegularFile(path) ? path : std::string();
  for (const std::string& root : searchPaths_) {
    std::string candidate = root + path;
    if (isRegularFile(candidate)) return candidate;
  }
  return {};
}

bool Assets::exists(const std::string& path) const {
  return !fullPath(path).empty();
}

std::optional<Bytes> Assets::readFile(const std::string& path) const {
  const std::string full = fullPath(path);
  if (full.empty()) return std::nullopt;
  return readFileAt(full);
}

std::optional<Bytes> Assets::readFileAt(const std::string& fullPath) {
  FILE* file = std::fopen(fullPath.c_str(), "rb");
  if (!file) return std::nullopt;
  std::optional<Bytes> result;
  if (std::fseek(file, 0, SEEK_END) == 0) {
    const long size = std::ftell(file);
    // Streams address their buffer with 32-bit sizes; anything larger is not an editor file.
    if (size >= 0 && size <= std::numeric_limits<int32_t>::max() && std::fseek(file, 0, SEEK_SET) == 0) {
      Bytes bytes(static_cast<size_t>(size));
      // An empty file skips fread, since data() of an empty vector may be null; a short read
      // leaves the result empty.
      if (bytes.empty() || std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size()) {
        result = std::move(bytes);
      }
    }
  }
  std::fclose(file);
  return result;
}

bool Assets::writeFileAt(const std::string& fullPath, std::string_view bytes) {
  if (fullPath.empty()) return false;
  const std::string temporary = fullPath + ".part";
  FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) return false;
  bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose() comes first in the expression so it runs even after a failed write. It flushes
  // buffered bytes, so a full disk may show only here.
  written = std::fclose(file) == 0 && written;
  std::error_code error;
  if (written) fs::rename(temporary, fullPath, error);
  if (!written || error) {
    // The file under the final name has not been touched, so a failed write leaves the previous
    // content in place.
    fs::remove(temporary, error);
    return false;
  }
  return true;
}

void Assets::setWritableDirectory(const std::string& path) {
  writableOverride_ = path.empty() ? std::string() : withSlash(path);
}

std::string Assets::defaultWritableDirectory() {
  // A variable set to an empty string counts as unset. The first one is used as it stands; the
  // others are bases that get a subfolder.
  if (const char* dir = std::getenv("RUCKWERK_DATA_DIR"); dir && *dir) return withSlash(dir);
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return withSlash(xdg) + "ruckwerk/";
  if (const char* home = std::getenv("HOME"); home && *home) return withSlash(home) + ".local/share/ruckwerk/";
  return "./ruckwerk-data/";
}

std::string Assets::writableDirectory() const {
  const std::string dir = writableOverride_.empty() ? defaultWritableDirectory() : writableOverride_;
  std::error_code error;
  fs::create_directories(dir, error);
  // The check decides, not the error of the creation above, which is overwritten here.
  if (!fs::is_directory(dir, error)) return {};
  return dir;
}

void Assets::reset() {
  searchPaths_.clear();
  // The number goes on rising instead of returning to 0, so a path kept under an old generation
  // cannot match again.
  ++generation_;
  writableOverride_.clear();
}

}  // namespace engine
