/*
 * Gives a TempDir object its own uniquely named folder, removes it in the destructor, and reads
 * and writes whole files as byte vectors.
 */
#include "tests/support/TestFiles.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testing_support {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  for (;;) {
    // The process id separates test programs that run at once; the atomic counter separates
    // folders within one program, also across threads.
    path_ = base / ("ruckwerk-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    // create_directory returns false when the folder exists, perhaps left by an earlier process
    // with the same id, and the loop tries the next number. Other errors throw.
    if (std::filesystem::create_directory(path_)) break;
  }
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}

std::string TempDir::write(const std::string& relative, const std::vector<uint8_t>& data) const {
  const std::filesystem::path full = path_ / relative;
  std::filesystem::create_directories(full.parent_path());
  std::ofstream out(full, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
  if (!out) throw std::runtime_error("cannot write " + full.string());
  return full.string();
}

std::string TempDir::write(const std::string& relative, const std::string& text) const {
  return write(relative, std::vector<uint8_t>(text.begin(), text.end()));
}

std::vector<uint8_t> bytes(std::initializer_list<int> values) {
  std::vector<uint8_t> out;
  for (int value : values) out.push_back(static_cast<uint8_t>(value));
  return out;
}

// A file that cannot be opened gives an empty vector, the same as an empty file.
std::vector<uint8_t> readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::filesystem::path builtAssets() {
  std::error_code ignored;
  // From build/PRESET/DIR/program the two parent steps lead to build/PRESET.
  return std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path().parent_path() / "assets";
}

}  // namespace testing_support
