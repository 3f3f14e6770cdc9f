#include "app/ContentFolder.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace app {

namespace fs = std::filesystem;

namespace {

std::string errnoText(int error) {
  return std::strerror(error);
}

}  // namespace

std::string contentFolderProblem(const std::string& folder) {
  std::error_code error;
  const fs::file_status status = fs::status(folder, error);
  if (!fs::exists(status)) {
    return "the content folder " + folder + " does not exist" + (error ? " (" + error.message() + ")" : "");
  }
  if (!fs::is_directory(status)) return "the content folder " + folder + " is not a folder";
  for (const char* entry : {"Scene", "MAP", "ANIMATION", "gamedata.bin"}) {
    if (fs::exists(fs::path(folder) / entry, error)) return "";
  }
  return "the content folder " + folder +
         " holds no game content (no Scene/, MAP/, ANIMATION/ or gamedata.bin); build content into it with "
         "ruckwerk-content build SRC " +
         folder;
}

std::vector<std::string> levelsOf(const std::string& folder) {
  std::vector<std::string> levels;
  std::error_code error;
  for (fs::directory_iterator it(fs::path(folder) / "Scene", error), end; !error && it != end; it.increment(error)) {
    const fs::path& path = it->path();
    if (path.extension() == ".sc" && it->is_regular_file(error)) levels.push_back(path.stem().string());
  }
  std::sort(levels.begin(), levels.end());
  return levels;
}

std::string prepareSaveFolder(const std::string& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return "cannot make the save folder " + folder + ": " + error.message();
  if (!fs::is_directory(folder, error)) return "the save folder " + folder + " is not a folder";
  // A fresh name made with O_EXCL: a file or link already in the folder is never opened or followed.
  std::string probe = (fs::path(folder) / ".ruckwerk-write-probe-XXXXXX").string();
  const int file = ::mkstemp(probe.data());
  if (file < 0) return "cannot write into the save folder " + folder + ": " + errnoText(errno);
  const bool written = ::write(file, "ok", 2) == 2;
  const int writeError = errno;
  ::close(file);
  ::unlink(probe.c_str());
  if (!written) return "cannot write into the save folder " + folder + ": " + errnoText(writeError);
  return "";
}

}  // namespace app
