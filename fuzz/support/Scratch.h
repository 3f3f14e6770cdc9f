// A folder of the fuzz process for loaders that read files rather than bytes: in memory where the
// system has a folder for that, one per process and name, removed when the process ends.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace fuzz {

inline std::string scratchFolder(const std::string& name) {
  static std::vector<std::string> made;
  static std::once_flag cleanup;
  std::call_once(cleanup, [] {
    std::atexit([] {
      std::error_code ignored;
      for (const std::string& folder : made) std::filesystem::remove_all(folder, ignored);
    });
  });
  const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
  const std::string folder = (base / ("ruckwerk-fuzz-" + name + "-" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(folder);
  made.push_back(folder);
  return folder;
}

}  // namespace fuzz
