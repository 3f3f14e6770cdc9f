/*
 * Examines the content and save folders and answers in strings or lists. Each std::filesystem call
 * that touches the disk takes an error_code, so trouble there comes back as an answer instead of
 * an exception. An empty string means success from the two checks but failure from contentHash.
 * The functions share no state and need no order among themselves.
 */
#include "app/ContentFolder.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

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
    // A path whose status cannot be read lands here too; the system's reason in brackets then
    // tells why.
    return "the content folder " + folder + " does not exist" + (error ? " (" + error.message() + ")" : "");
  }
  if (!fs::is_directory(status)) return "the content folder " + folder + " is not a folder";
  // One entry is enough, so a folder with only part of the content passes.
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
  // A missing Scene folder gives an empty list; a walk that breaks off keeps the names found so
  // far.
  for (fs::directory_iterator it(fs::path(folder) / "Scene", error), end; !error && it != end; it.increment(error)) {
    const fs::path& path = it->path();
    // The stem drops only the last extension: "cave.1.sc" gives "cave.1".
    if (path.extension() == ".sc" && it->is_regular_file(error)) levels.push_back(path.stem().string());
  }
  std::sort(levels.begin(), levels.end());
  return levels;
}

std::string prepareSaveFolder(const std::string& folder) {
  std::error_code error;
  // Makes missing parents too, and a folder that is already there is no error.
  fs::create_directories(folder, error);
  if (error) return "cannot make the save folder " + folder + ": " + error.message();
  if (!fs::is_directory(folder, error)) return "the save folder " + folder + " is not a folder";
  // A fresh name made with O_EXCL: a file or link already in the folder is never opened or followed.
  std::string probe = (fs::path(folder) / ".ruckwerk-write-probe-XXXXXX").string();
  // mkstemp writes the chosen name over the X's, so probe then names the file to remove.
  const int file = ::mkstemp(probe.data());
  if (file < 0) return "cannot write into the save folder " + folder + ": " + errnoText(errno);
  // Writing real bytes also finds a full disk, which creating an empty file may not.
  const bool written = ::write(file, "ok", 2) == 2;
  // Saved at once, as close and unlink may overwrite errno.
  const int writeError = errno;
  ::close(file);
  ::unlink(probe.c_str());
  if (!written) return "cannot write into the save folder " + folder + ": " + errnoText(writeError);
  return "";
}

std::string contentHash(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code error;
  std::vector<fs::path> files;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    // Paths relative to the folder keep the hash the same when the content is moved.
    if (it->is_regular_file(error)) files.push_back(fs::relative(it->path(), folder, error));
  }
  if (error) return "";
  // The walk's order is unspecified, and the hash depends on order.
  std::sort(files.begin(), files.end());
  // 64-bit FNV-1a over each path, its size and its bytes.
  uint64_t hash = 0xcbf29ce484222325ull;
  const auto add = [&hash](const char* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
      // Without the cast, bytes from 0x80 up would be sign-extended where char is signed and
      // change the upper bits too.
      hash ^= static_cast<unsigned char>(data[i]);
      hash *= 0x100000001b3ull;
    }
  };
  std::vector<char> buffer(1 << 16);
  for (const fs::path& file : files) {
    const std::string name = file.generic_string();
    // The terminating zero goes in as well, to part the name from the bytes that follow.
    add(name.c_str(), name.size() + 1);
    std::ifstream in(fs::path(folder) / file, std::ios::binary);
    if (!in) return "";
    uint64_t size = 0;
    // The last, short read fails but still has a count. A file of 70000 bytes gives 65536, then
    // 4464, then 0, which ends the loop.
    while (in.read(buffer.data(), std::streamsize(buffer.size())) || in.gcount() > 0) {
      add(buffer.data(), size_t(in.gcount()));
      size += uint64_t(in.gcount());
    }
    add(reinterpret_cast<const char*>(&size), sizeof size);
  }
  char text[24];
  // Padded with zeros to 16 digits, so small hashes keep the same length.
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

}  // namespace app
