#include "app/GameRunner.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/Assets.h"
#include "engine/core/Random.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/Sdl2Platform.h"
#include "game/object/LevelView.h"
#include "game/scene/GameApplication.h"
#include "game/scene/GameFightScene.h"
#include "game/scene/GameKeyListener.h"

namespace app {

namespace {

constexpr int kWindowWidth = 854;
constexpr int kWindowHeight = 480;

// SDL needs a display unless it was told to use its offscreen driver.
bool displayAvailable() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    if (const char* value = std::getenv(name); value && *value) return true;
  }
  return false;
}

// The content built next to this executable (build/PRESET/assets), when it has been built.
std::string builtDemoContent() {
  std::error_code ignored;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ignored);
  if (self.empty()) return {};
  const std::filesystem::path assets = self.parent_path().parent_path() / "assets";
  return std::filesystem::is_directory(assets, ignored) ? assets.string() : std::string();
}

}  // namespace

int runGame(const CommandLine& options, std::FILE* out, std::FILE* err) {
  engine::Assets& files = engine::Assets::shared();
  const std::string assets = options.assets.empty() ? builtDemoContent() : options.assets;
  if (!assets.empty()) files.addSearchPath(assets);
  // The engine's own resources (the blur shader) come last, for content that does not bring its own.
  if (std::filesystem::is_directory(RUCKWERK_ENGINE_RESOURCES)) files.addSearchPath(RUCKWERK_ENGINE_RESOURCES);
  if (!options.dataDir.empty()) files.setWritableDirectory(options.dataDir);
  const std::string writable = files.writableDirectory();
  if (writable.empty()) {
    std::fprintf(err, "ruckwerk: cannot create the save folder\n");
    return 1;
  }
  if (options.seed) {
    engine::Random::game().setSeed(*options.seed);
    engine::Random::visual().setSeed(*options.seed ^ 0x9e3779b97f4a7c15ull);
  }

  // The platform is made first so that the application, with its renderer, goes while the context exists.
  std::unique_ptr<engine::Platform> platform;
  moq::GameApplication game;
  game.initGLContextAttrs();
  if (!options.headless && displayAvailable()) {
    platform = std::make_unique<engine::Sdl2Platform>();
    if (!platform->open(game, moq::GameApplication::kViewTitle, kWindowWidth, kWindowHeight)) {
      std::fprintf(err, "ruckwerk: no window could be opened; running headless\n");
      platform.reset();
    }
  }
  if (!platform) {
    platform = std::make_unique<engine::HeadlessPlatform>();
    if (!platform->open(game, moq::GameApplication::kViewTitle, kWindowWidth, kWindowHeight)) {
      std::fprintf(err, "ruckwerk: no GL context could be made\n");
      return 1;
    }
  }
  std::fprintf(out, "ruckwerk 0.1.0 (%s)\n", platform->name());
  std::fprintf(out, "content: %s\n", assets.empty() ? "(none)" : assets.c_str());
  std::fprintf(out, "saves: %s\n", writable.c_str());

  // Headless and windowed runs alike step exactly one 1/60 s frame at a time.
  game.setFixedStep(true);
  if (!game.launch()) {
    std::fprintf(err, "ruckwerk: the game did not start\n");
    return 1;
  }
  if (options.fps) game.setAnimationInterval(1.0 / *options.fps);
  if (options.debugKeys) moq::GameKeyListener::debugKeys = true;
  // The developer modes replace the game's first scene before it has run a frame.
  const auto startWith = [&](engine::RefPtr<engine::Scene> scene, const std::string& level, const char* mode) {
    if (!scene) {
      std::fprintf(err, "ruckwerk: the level %s cannot be loaded\n", level.c_str());
      return false;
    }
    game.replaceScene(std::move(scene));
    std::fprintf(out, "%s: %s\n", mode, level.c_str());
    return true;
  };
  if (!options.viewLevel.empty() && !startWith(moq::LevelView::create(options.viewLevel), options.viewLevel, "level"))
    return 1;
  if (!options.fightLevel.empty() &&
      !startWith(moq::GameFightScene::createForLevel(options.fightLevel), options.fightLevel, "fight"))
    return 1;

  int failures = 0;
  engine::Platform::RunOptions run;
  run.frames = options.frames;
  run.afterFrame = [&](uint64_t frame) {
    auto wanted = options.screenshots.find(frame);
    if (wanted == options.screenshots.end()) return;
    const std::optional<engine::Image> image = platform->screenshot();
    for (const std::string& file : wanted->second) {
      if (image && image->writePng(file)) {
        std::error_code ignored;
        std::fprintf(out, "screenshot: %s\n", std::filesystem::absolute(file, ignored).c_str());
      } else {
        std::fprintf(err, "ruckwerk: cannot write the screenshot %s\n", file.c_str());
        ++failures;
      }
    }
  };
  const uint64_t ran = platform->run(game, run);
  std::fprintf(out, "ran %llu frames\n", static_cast<unsigned long long>(ran));
  if (options.frames && ran < options.frames && !options.screenshots.empty() &&
      options.screenshots.rbegin()->first >= ran) {
    std::fprintf(err, "ruckwerk: stopped before every screenshot was taken\n");
    ++failures;
  }
  return failures ? 1 : 0;
}

}  // namespace app
