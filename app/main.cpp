// The ruckwerk executable: parses the command line, points file access at the content and the save
// folder, and runs the game.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Assets.h"
#include "game/scene/GameApplication.h"

namespace {

constexpr const char* kUsage =
    "usage: ruckwerk [options]\n"
    "  --headless          run without a window, stepping exactly 1/60 s per frame\n"
    "  --frames N          stop after N frames (default: run until stopped)\n"
    "  --assets DIR        content folder (default: the built demo content)\n"
    "  --data-dir DIR      where saves go (default: $RUCKWERK_DATA_DIR or $XDG_DATA_HOME/ruckwerk/)\n"
    "  --version           print the version\n"
    "  --help              this text\n";

bool parseCount(const std::string& text, uint64_t& out) {
  const char* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, out);
  return error == std::errc() && ptr == end && !text.empty();
}

}  // namespace

int main(int argc, char** argv) {
  bool headless = false;
  uint64_t frames = 0;
  std::string assets, dataDir;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](const char* option) -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "ruckwerk: %s needs a value\n%s", option, kUsage);
        std::exit(2);
      }
      return argv[++i];
    };
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (arg == "--version") {
      std::puts("ruckwerk 0.1.0");
      return 0;
    } else if (arg == "--headless") {
      headless = true;
    } else if (arg == "--frames") {
      const std::string count = value("--frames");
      if (!parseCount(count, frames)) {
        std::fprintf(stderr, "ruckwerk: --frames needs a whole number, not \"%s\"\n", count.c_str());
        return 2;
      }
    } else if (arg == "--assets") {
      assets = value("--assets");
    } else if (arg == "--data-dir") {
      dataDir = value("--data-dir");
    } else {
      std::fprintf(stderr, "ruckwerk: unknown option \"%s\"\n%s", arg.c_str(), kUsage);
      return 2;
    }
  }

  engine::Assets& files = engine::Assets::shared();
  if (!assets.empty()) files.addSearchPath(assets);
  if (!dataDir.empty()) files.setWritableDirectory(dataDir);
  const std::string writable = files.writableDirectory();
  if (writable.empty()) {
    std::fprintf(stderr, "ruckwerk: cannot create the save folder\n");
    return 1;
  }
  std::printf("ruckwerk 0.1.0 (%s)\n", headless ? "headless" : "window");
  std::printf("saves: %s\n", writable.c_str());
  if (!headless) std::printf("no window backend in this build yet; running headless\n");

  moq::GameApplication app;
  app.setFixedStep(true);
  app.setFramePacing(false);
  if (!app.launch()) {
    std::fprintf(stderr, "ruckwerk: the game did not start\n");
    return 1;
  }
  app.run(frames);
  std::printf("ran %llu frames\n", static_cast<unsigned long long>(app.frameCount()));
  return 0;
}
