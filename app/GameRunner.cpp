/*
 * Turns the parsed command line into one run of the game and an exit code. The run goes through
 * fixed stages: the replay's options, the content folder, listings that print and return, checks
 * of the level or form asked for, saves and seeds, the platform, the launch, and then the frame
 * loop with its afterFrame callback. A problem before the loop returns at once with a line on err;
 * one met during it is counted or flagged and settles the exit code at the end. The callbacks hold
 * references to locals of the run, so they must not be called once it has returned.
 */
#include "app/GameRunner.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "app/Autoplay.h"
#include "app/ContentFolder.h"
#include "app/FormLoad.h"
#include "app/LevelLoad.h"
#include "app/ReplayFile.h"
#include "engine/core/Assets.h"
#include "engine/core/InputRouter.h"
#include "engine/core/Random.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/KeyBindings.h"
#include "engine/platform/Sdl2Platform.h"
#include "game/object/FightStateHash.h"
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
  // A variable that is set but empty counts as unset.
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
  // The first parent_path() drops the program's name and the second its folder, so
  // build/debug/bin/ruckwerk leads to build/debug/assets.
  const std::filesystem::path assets = self.parent_path().parent_path() / "assets";
  return std::filesystem::is_directory(assets, ignored) ? assets.string() : std::string();
}

class Run {
 public:
  Run(const CommandLine& options, std::FILE* out, std::FILE* err) : options_(options), out_(out), err_(err) {}
  // Only a folder that savesFolder() made itself is removed: scratchSaves_ stays empty when the
  // saves go to --data-dir or to the default folder. The listener refers to locals of operator(),
  // so it is cleared here too, for a run that ends without reaching its own reset.
  ~Run() {
    engine::InputRouter::shared().setDispatchListener(nullptr);
    std::error_code ignored;
    if (!scratchSaves_.empty()) std::filesystem::remove_all(scratchSaves_, ignored);
  }

  int operator()();

 private:
  // Hands the code back so that a caller can print and leave in one return statement.
  int fail(int code, const std::string& line) {
    std::fprintf(err_, "ruckwerk: %s\n", line.c_str());
    return code;
  }
  void loadKeys(engine::Sdl2Platform* window, const std::string& saves);
  void takeScreenshots(uint64_t frame);
  // A replay's options come from its file; a recording or replay without --data-dir saves into a
  // scratch folder, so that both start from no saves.
  bool prepareReplay(std::string& problem);
  std::string savesFolder();

  // A copy, because prepareReplay() overwrites the seed, level, autoplay and frame count with the
  // replay's.
  CommandLine options_;
  std::FILE* out_;
  std::FILE* err_;
  std::unique_ptr<engine::Platform> platform_;
  // Counts problems that do not end the run. Any of them makes the exit code 1, unless a replay
  // that differs returns 3 first.
  int failures_ = 0;
  std::optional<ReplayFile> replay_;
  std::string scratchSaves_;
};

bool Run::prepareReplay(std::string& problem) {
  if (options_.replay.empty()) return true;
  replay_ = ReplayFile::read(options_.replay, problem);
  if (!replay_) return false;
  // With no states the frame count below would become 0, which means a run without a limit.
  if (replay_->states.empty()) {
    problem = "the replay " + options_.replay + " holds no frames";
    return false;
  }
  options_.seed = replay_->seed;
  options_.fightLevel = replay_->level;
  options_.autoplay = replay_->autoplay;
  const uint64_t recorded = replay_->states.size();
  // The count is never more than was recorded: of 600 frames, --frames 200 plays 200, while
  // --frames 900 or no --frames plays 600.
  options_.frames = options_.frames ? std::min(options_.frames, recorded) : recorded;
  return true;
}

std::string Run::savesFolder() {
  if (!options_.dataDir.empty()) return options_.dataDir;
  if (options_.record.empty() && options_.replay.empty()) return engine::Assets::defaultWritableDirectory();
  std::string pattern = (std::filesystem::temp_directory_path() / "ruckwerk-replay-XXXXXX").string();
  // mkdtemp writes the folder's real name over the X's in place, so it needs the string's own
  // buffer and not a constant. The empty return tells the caller that no folder was made.
  if (!mkdtemp(pattern.data())) return "";
  scratchSaves_ = pattern;
  return scratchSaves_ + "/";
}

int Run::operator()() {
  // Comes before everything else, since the level, seed and frame count read below must already be
  // the replay's.
  if (std::string problem; !prepareReplay(problem)) return fail(1, problem);
  const std::string assets = options_.assets.empty() ? builtDemoContent() : options_.assets;
  if (assets.empty()) {
    return fail(1,
                "no content to run: the demo content is not built next to this program (make play builds "
                "it) and no --assets DIR was given");
  }
  if (const std::string problem = contentFolderProblem(assets); !problem.empty()) return fail(1, problem);
  const std::vector<std::string> levels = levelsOf(assets);
  // Levels are found from the folder alone, so this listing needs no search path. With none to
  // print, the note goes to err and the exit code is 1.
  if (options_.listLevels) {
    for (const std::string& level : levels) std::fprintf(out_, "%s\n", level.c_str());
    if (levels.empty()) std::fprintf(err_, "ruckwerk: the content folder %s has no levels\n", assets.c_str());
    return levels.empty() ? 1 : 0;
  }
  engine::Assets& files = engine::Assets::shared();
  files.addSearchPath(assets);
  // The engine's own resources (the blur shader) come last, for content that does not bring its own.
  if (std::filesystem::is_directory(RUCKWERK_ENGINE_RESOURCES)) files.addSearchPath(RUCKWERK_ENGINE_RESOURCES);
  // The forms are read by the UI loader through the search paths, so this listing has to wait
  // until they are set.
  if (options_.listForms) {
    std::string problem;
    const std::vector<std::string> forms = formsOfContent(problem);
    if (!problem.empty()) return fail(1, problem);
    for (const std::string& form : forms) std::fprintf(out_, "%s\n", form.c_str());
    return 0;
  }
  // A replay plays in a window only when one is asked for (a display and no --headless): it is a check.
  const bool windowed = !options_.headless && displayAvailable();
  // A frame count of 0 means no limit. A replay always passes here, because prepareReplay() gave
  // it a count.
  if (!windowed && options_.frames == 0) {
    return fail(2, "there is no display, so the run is headless and needs --frames N: nothing else would end it");
  }
  // A form to view wins over any level, and a fight level wins over a level to view. A replay's
  // level arrives as the fight level.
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
  std::string recordedContent;
  if (!options_.record.empty() || replay_) {
    recordedContent = contentHash(assets);
    // Tested before the comparison, so that a folder that cannot be read is not reported as other
    // content.
    if (recordedContent.empty()) return fail(1, "the content folder " + assets + " cannot be read whole");
    if (replay_ && replay_->contentHash != recordedContent) {
      return fail(1, "the replay " + options_.replay + " was recorded with other content (content " +
                         replay_->contentHash + ", this content " + recordedContent + "): it cannot be played here");
    }
  }
  const std::string saves = savesFolder();
  if (saves.empty()) return fail(1, "no scratch save folder could be made for the replay");
  if (const std::string problem = prepareSaveFolder(saves); !problem.empty()) return fail(1, problem);
  files.setWritableDirectory(saves);
  // A recorded run seeds both generators as its replay will.
  const uint64_t seed = options_.seed.value_or(engine::Random::game().seed());
  // Without --seed the number is the game generator's own, and a recording stores it in its head.
  // A replay brings it back as options_.seed, so both runs pass through here with the same number.
  // The visual generator's seed is derived from it, so one stored number restores both generators
  // while they start from different values.
  if (options_.seed || !options_.record.empty()) {
    engine::Random::game().setSeed(seed);
    engine::Random::visual().setSeed(seed ^ 0x9e3779b97f4a7c15ull);
  }
  ReplayRecorder recorder;
  if (!options_.record.empty()) {
    // The head takes exactly what prepareReplay() and the content check read back; an option that
    // changes the fight but is not stored here would be lost to the replay.
    ReplayFile head;
    head.seed = seed;
    head.contentHash = recordedContent;
    head.level = options_.fightLevel;
    head.autoplay = options_.autoplay;
    if (std::string problem; !recorder.open(options_.record, head, problem)) return fail(1, problem);
  }

  // The platform is made first so that the application, with its renderer, goes while the context exists.
  moq::GameApplication game;
  game.initGLContextAttrs();
  engine::Sdl2Platform* window = nullptr;
  if (windowed) {
    auto sdl = std::make_unique<engine::Sdl2Platform>();
    if (sdl->open(game, moq::GameApplication::kViewTitle, kWindowWidth, kWindowHeight)) {
      // Taken before the move empties sdl. From here on a null window means a headless run, even
      // where a display was found.
      window = sdl.get();
      platform_ = std::move(sdl);
    } else if (options_.frames == 0) {
      // Falling back to headless is possible only with a frame limit, the same rule as for a run
      // without a display.
      return fail(1, "no window could be opened, and a headless run needs --frames N");
    } else {
      std::fprintf(err_, "ruckwerk: no window could be opened; running headless\n");
    }
  }
  // Reached both when no window was wanted and when one failed to open.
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
    // No scene is replaced in this case: the one that launch() set up runs on.
    std::fprintf(out_, "start: the preload%s\n", options_.autoplay ? ", the menus played by autoplay" : "");
  } else {
    loaded = loadLevel(level, fight ? LevelMode::Fight : LevelMode::View);
    if (!loaded.scene) return fail(1, loaded.problem);
    game.replaceScene(loaded.scene);
    std::fprintf(out_, "%s: %s\n", fight ? "fight" : "level", level.c_str());
  }

  engine::Platform::RunOptions run;
  run.frames = options_.frames;
  // The option is a speed per second, so --pan 120 moves the view by 2 in each frame of 1/60 s.
  const float panPerFrame = options_.pan ? float(*options_.pan) * engine::Application::kFixedDelta : 0.0f;
  // Input reaches frame N before it runs: the keys and touches the input step of N dispatches, and the
  // control writes the autoplayer makes after frame N - 1.
  uint64_t nextFrame = 0;
  const bool recording = !options_.record.empty();
  if (recording) {
    // An event is dispatched in the input step of the frame about to run. The end of the frame
    // before has already raised nextFrame to that number, so the event is stored under the frame
    // that sees it.
    engine::InputRouter::shared().setDispatchListener([&](const engine::InputRouter::Queued& event) {
      recorder.input(nextFrame, event.isKey ? RecordedInput::ofKey(event.key, event.pressed)
                                            : RecordedInput::ofTouches(event.phase, event.points));
    });
  }
  // Keys the autoplayer presses are queued and recorded as the input step dispatches them.
  const auto recordPress = [&](const RecordedInput& input) {
    // Joystick and button writes go straight to the control table and pass no dispatch, so they
    // are recorded here. Keys and touches do reach the listener, and recording them here as well
    // would put them in the file twice.
    if (input.kind == RecordedInput::Joy || input.kind == RecordedInput::Button) recorder.input(nextFrame, input);
  };
  std::optional<Autoplay> autoplay;
  // The third argument is false in a replay, where the input comes from the recorded lists.
  if (options_.autoplay) autoplay.emplace(out_, err_, !replay_, recording ? std::function(recordPress) : nullptr);
  const auto replayInput = [&](uint64_t frame) {
    if (replay_ && frame < replay_->input.size())
      for (const RecordedInput& input : replay_->input[frame]) input.apply();
  };
  // Frame 0 has no frame before it whose callback could bring its input, so that input is applied
  // before the loop starts. Without a replay this does nothing.
  replayInput(0);
  // Keeps a flow problem from being printed and counted again in every later frame, as a window
  // stays open after it.
  bool stopped = false;
  bool replayDiffered = false;
  run.afterFrame = [&](uint64_t frame) {
    // Raised before the autoplayer acts: what it writes after frame 41 is recorded for frame 42,
    // and a replay applies it after its own frame 41.
    nextFrame = frame + 1;
    takeScreenshots(frame);
    // The view is null for a fight, a form or the game's own start, so only the level view is
    // panned.
    if (panPerFrame != 0.0f && loaded.view) loaded.view->pan(panPerFrame, 0.0f);
    if (autoplay) autoplay->afterFrame(game.runningScene(), frame);
    if (recording || replay_) {
      const moq::FightStateHash state = moq::FightStateHash::now();
      if (recording) recorder.state(frame, state);
      // Only the first difference is reported. A result of kPartCount means that all parts agree;
      // any other value is the index of the part that differs, used below for its name and both
      // hashes.
      if (replay_ && !replayDiffered && frame < replay_->states.size()) {
        const moq::FightStateHash& recorded = replay_->states[frame];
        if (const int part = state.firstDifference(recorded); part != moq::FightStateHash::kPartCount) {
          replayDiffered = true;
          std::fprintf(
              err_, "ruckwerk: replay: frame %llu differs from the recording in %s (recorded %016llx, now %016llx)\n",
              static_cast<unsigned long long>(frame), moq::FightStateHash::partName(part),
              static_cast<unsigned long long>(recorded.parts[size_t(part)]),
              static_cast<unsigned long long>(state.parts[size_t(part)]));
          game.quit();
        }
      }
      // Comes after the comparison, so that the input of the next frame cannot change the state
      // just checked.
      replayInput(frame + 1);
    }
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
  // Cleared while the recorder and nextFrame, which the listener refers to, still exist.
  engine::InputRouter::shared().setDispatchListener(nullptr);
  std::fprintf(out_, "ran %llu frames\n", static_cast<unsigned long long>(ran));
  if (autoplay) autoplay->finish(ran);
  // A recording that cannot be finished does not stop the steps below; it is counted and shows in
  // the exit code.
  if (recording && !recorder.close()) {
    std::fprintf(err_, "ruckwerk: the replay %s could not be written whole\n", options_.record.c_str());
    ++failures_;
  }
  if (recording) std::fprintf(out_, "recorded: %s\n", options_.record.c_str());
  if (replay_) {
    if (replayDiffered) return 3;
    // Stopping short counts as a difference only when the whole recording was asked for: with
    // --frames 200 of 600 recorded frames, ending at 200 is what was wanted.
    if (ran < replay_->states.size() && options_.frames == replay_->states.size()) {
      std::fprintf(err_, "ruckwerk: replay: the run stopped after %llu of the %zu recorded frames\n",
                   static_cast<unsigned long long>(ran), replay_->states.size());
      return 3;
    }
    std::fprintf(out_, "replay: %llu frames, every state as recorded\n", static_cast<unsigned long long>(ran));
  }
  // Frames count from 0, so a run of 100 frames ended with frame 99 and a screenshot wanted at 100
  // was missed. The map is sorted by frame, so its last key is enough to tell. A run stopped by a
  // flow problem has already been counted.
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
  // A headless run has read the file and printed its problems, but has no window to give the keys
  // to.
  if (window) window->setKeyBindings(std::move(keys));
}

void Run::takeScreenshots(uint64_t frame) {
  auto wanted = options_.screenshots.find(frame);
  if (wanted == options_.screenshots.end()) return;
  // The picture is taken once and written to every file named for this frame. When none could be
  // taken, each of the files counts as a failure and the run goes on.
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
  // The temporary lives to the end of this statement, so the exit code is settled before its
  // destructor removes the scratch saves.
  return Run(options, out, err)();
}

}  // namespace app
