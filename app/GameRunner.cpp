#include "app/GameRunner.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/Autoplay.h"
#include "app/ContentFolder.h"
#include "app/FormLoad.h"
#include "app/LevelLoad.h"
#include "engine/core/Assets.h"
#include "engine/core/Random.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/KeyBindings.h"
#include "engine/platform/Sdl2Platform.h"
#include "game/scene/GameApplication.h"
#include "game/scene/GameKeyListener.h"
#include "game/scene/GameStateManager.h"

namespace app {

namespace {

constexpr int kWindowWidth = 854;
constexpr int kWindowHeight = 480;
constexpr const char* kKeysFile = "keys.json";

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

class Run {
 public:
  Run(const CommandLine& options, std::FILE* out, std::FILE* err) : options_(options), out_(out), err_(err) {}

  int operator()();

 private:
  int fail(int code, const std::string& line) {
    std::fprintf(err_, "ruckwerk: %s\n", line.c_str());
    return code;
  }
  void loadKeys(engine::Sdl2Platform* window, const std::string& saves);
  void takeScreenshots(uint64_t frame);

  const CommandLine& options_;
  std::FILE* out_;
  std::FILE* err_;
  std::unique_ptr<engine::Platform> platform_;
  int failures_ = 0;
};

int Run::operator()() {
  const std::string assets = options_.assets.empty() ? builtDemoContent() : options_.assets;
  if (assets.empty()) {
    return fail(1,
                "no content to run: the demo content is not built next to this program (make play builds "
                "it) and no --assets DIR was given");
  }
  if (const std::string problem = contentFolderProblem(assets); !problem.empty()) return fail(1, problem);
  const std::vector<std::string> levels = levelsOf(assets);
  if (options_.listLevels) {
    for (const std::string& level : levels) std::fprintf(out_, "%s\n", level.c_str());
    if (levels.empty()) std::fprintf(err_, "ruckwerk: the content folder %s has no levels\n", assets.c_str());
    return levels.empty() ? 1 : 0;
  }
  engine::Assets& files = engine::Assets::shared();
  files.addSearchPath(assets);
  // The engine's own resources (the blur shader) come last, for content that does not bring its own.
  if (std::filesystem::is_directory(RUCKWERK_ENGINE_RESOURCES)) files.addSearchPath(RUCKWERK_ENGINE_RESOURCES);
  if (options_.listForms) {
    std::string problem;
    const std::vector<std::string> forms = formsOfContent(problem);
    if (!problem.empty()) return fail(1, problem);
    for (const std::string& form : forms) std::fprintf(out_, "%s\n", form.c_str());
    return 0;
  }
  const bool windowed = !options_.headless && displayAvailable();
  if (!windowed && options_.frames == 0) {
    return fail(2, "there is no display, so the run is headless and needs --frames N: nothing else would end it");
  }
  const bool formView = !options_.viewForm.empty();
  const bool fight = !options_.fightLevel.empty();
  // Without a level or form option the game runs from its start: the preload, the cover, the hub and
  // the stages.
  const std::string level = formView ? std::string() : fight ? options_.fightLevel : options_.viewLevel;
  if (formView) {
    // Asked before a window opens, like a missing level.
    std::string problem;
    const std::vector<std::string> forms = formsOfContent(problem);
    if (!problem.empty()) return fail(1, problem);
    if (std::find(forms.begin(), forms.end(), options_.viewForm) == forms.end()) {
      return fail(1, "the content has no form " + options_.viewForm + " (--list-forms prints the forms it has)");
    }
  } else if (!level.empty()) {
    if (const std::string missing = missingLevelProblem(level); !missing.empty()) return fail(1, missing);
  }
  const std::string saves = options_.dataDir.empty() ? engine::Assets::defaultWritableDirectory() : options_.dataDir;
  if (const std::string problem = prepareSaveFolder(saves); !problem.empty()) return fail(1, problem);
  files.setWritableDirectory(saves);
  if (options_.seed) {
    engine::Random::game().setSeed(*options_.seed);
    engine::Random::visual().setSeed(*options_.seed ^ 0x9e3779b97f4a7c15ull);
  }

  // The platform is made first so that the application, with its renderer, goes while the context exists.
  moq::GameApplication game;
  game.initGLContextAttrs();
  engine::Sdl2Platform* window = nullptr;
  if (windowed) {
    auto sdl = std::make_unique<engine::Sdl2Platform>();
    if (sdl->open(game, moq::GameApplication::kViewTitle, kWindowWidth, kWindowHeight)) {
      window = sdl.get();
      platform_ = std::move(sdl);
    } else if (options_.frames == 0) {
      return fail(1, "no window could be opened, and a headless run needs --frames N");
    } else {
      std::fprintf(err_, "ruckwerk: no window could be opened; running headless\n");
    }
  }
  if (!platform_) {
    platform_ = std::make_unique<engine::HeadlessPlatform>();
    if (!platform_->open(game, moq::GameApplication::kViewTitle, kWindowWidth, kWindowHeight)) {
      return fail(1, "no GL context could be made");
    }
  }
  loadKeys(window, files.writableDirectory());
  if (window && options_.fullscreen) window->setFullscreen(true);
  std::fprintf(out_, "ruckwerk 0.1.0 (%s)\n", platform_->name());
  std::fprintf(out_, "content: %s\n", assets.c_str());
  std::fprintf(out_, "saves: %s\n", files.writableDirectory().c_str());

  // Headless and windowed runs alike step exactly one 1/60 s frame at a time.
  game.setFixedStep(true);
  if (!game.launch()) return fail(1, "the game did not start");
  if (options_.fps) game.setAnimationInterval(1.0 / *options_.fps);
  if (options_.debugKeys) moq::GameKeyListener::debugKeys = true;
  // Replaces the game's first scene before it has run a frame.
  LevelLoad loaded;
  if (formView) {
    FormLoad form = loadForm(options_.viewForm);
    if (!form.scene) return fail(1, form.problem);
    game.replaceScene(form.scene);
    std::fprintf(out_, "form: %s\n", options_.viewForm.c_str());
  } else if (level.empty()) {
    std::fprintf(out_, "start: the preload%s\n", options_.autoplay ? ", the menus played by autoplay" : "");
  } else {
    loaded = loadLevel(level, fight ? LevelMode::Fight : LevelMode::View);
    if (!loaded.scene) return fail(1, loaded.problem);
    game.replaceScene(loaded.scene);
    std::fprintf(out_, "%s: %s\n", fight ? "fight" : "level", level.c_str());
  }

  engine::Platform::RunOptions run;
  run.frames = options_.frames;
  const float panPerFrame = options_.pan ? float(*options_.pan) * engine::Application::kFixedDelta : 0.0f;
  std::optional<Autoplay> autoplay;
  if (options_.autoplay) autoplay.emplace(err_);
  bool stopped = false;
  run.afterFrame = [&](uint64_t frame) {
    takeScreenshots(frame);
    if (panPerFrame != 0.0f && loaded.view) loaded.view->pan(panPerFrame, 0.0f);
    if (autoplay) autoplay->afterFrame(game.runningScene());
    // A flow that stopped on a broken file shows why; a headless run has nothing more to show.
    const std::string& problem = moq::GameStateManager::getInstance().getFlowProblem();
    if (!problem.empty() && !stopped) {
      stopped = true;
      std::fprintf(err_, "ruckwerk: the game cannot go on: %s\n", problem.c_str());
      ++failures_;
      if (!window) game.quit();
    }
  };
  const uint64_t ran = platform_->run(game, run);
  std::fprintf(out_, "ran %llu frames\n", static_cast<unsigned long long>(ran));
  if (!stopped && options_.frames && ran < options_.frames && !options_.screenshots.empty() &&
      options_.screenshots.rbegin()->first >= ran) {
    std::fprintf(err_, "ruckwerk: stopped before every screenshot was taken\n");
    ++failures_;
  }
  return failures_ ? 1 : 0;
}

void Run::loadKeys(engine::Sdl2Platform* window, const std::string& saves) {
  // The file is made on every first start, headless or not, so a player finds it to edit.
  const std::string path = saves + kKeysFile;
  std::vector<std::string> problems;
  engine::KeyBindings keys = engine::KeyBindings::load(path, problems);
  for (const std::string& problem : problems) std::fprintf(err_, "ruckwerk: %s: %s\n", path.c_str(), problem.c_str());
  if (window) window->setKeyBindings(std::move(keys));
}

void Run::takeScreenshots(uint64_t frame) {
  auto wanted = options_.screenshots.find(frame);
  if (wanted == options_.screenshots.end()) return;
  const std::optional<engine::Image> image = platform_->screenshot();
  for (const std::string& file : wanted->second) {
    if (image && image->writePng(file)) {
      std::error_code ignored;
      std::fprintf(out_, "screenshot: %s\n", std::filesystem::absolute(file, ignored).c_str());
    } else {
      std::fprintf(err_, "ruckwerk: cannot write the screenshot %s\n", file.c_str());
      ++failures_;
    }
  }
}

}  // namespace

int runGame(const CommandLine& options, std::FILE* out, std::FILE* err) {
  return Run(options, out, err)();
}

}  // namespace app
