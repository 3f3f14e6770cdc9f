/*
 * Turns the argument list into a CommandLine, or into nullopt with a message at the first problem.
 * One pass from left to right fills the fields, with two lambdas that fetch an option's value from
 * the next argument. Checks on combinations follow after the loop, so the order of options on the
 * line does not matter to them. The list must not hold the program's own name, since its first
 * entry is already read as an option.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace app {

namespace {

// True only when the whole text is one number in Number's range: "12x" stops at the x and fails,
// and so do "", " 12" and "+12". An unsigned Number also refuses "-5". On failure out may already
// have changed, as "12x" leaves 12 in it.
template <class Number>
bool parseNumber(const std::string& text, Number& out) {
  const char* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, out);
  return !text.empty() && error == std::errc() && ptr == end;
}

constexpr int kMostPan = 100000;

}  // namespace

// A static literal, so the caller has nothing to free. Nothing ties it to parse: a new option has
// to be entered in both.
const char* CommandLine::usage() {
  return "usage: ruckwerk [options]\n"
         "  --headless               run without a window (also the default when there is no display);\n"
         "                           needs --frames, since nothing else would end the run\n"
         "  --frames N               stop after N frames (default: run until the window closes)\n"
         "  --fullscreen             start in full screen (F11 toggles it)\n"
         "  --screenshot FRAME:FILE  write frame FRAME (counted from 0) to the PNG FILE; repeatable\n"
         "  --seed S                 seed the random generators (default: a fixed seed)\n"
         "  --fps N                  frames per second of the window (default: the game's 60)\n"
         "  --assets DIR             content folder (default: the built demo content)\n"
         "  --data-dir DIR           where saves and keys.json go (default: $RUCKWERK_DATA_DIR or\n"
         "                           $XDG_DATA_HOME/ruckwerk/)\n"
         "  --view-level NAME        show the level NAME (Scene/NAME.sc, MAP/NAME.map) without the menus;\n"
         "                           A and D (or the arrow keys) pan the camera along the map, W and S up\n"
         "                           and down (default: the game from its start, the loading screen)\n"
         "  --list-levels            print the levels of the content and stop\n"
         "  --view-form NAME         show the form NAME of the content (UI/uiform.bin) on an empty scene:\n"
         "                           its buttons work with the mouse, outlines show its blocks (green: a\n"
         "                           control was built, amber: none yet); O switches the outlines\n"
         "  --list-forms             print the forms of the content and stop\n"
         "  --pan PIXELS             move the level view's camera PIXELS map pixels a second to the right\n"
         "                           (negative: to the left), so that headless screenshots show the parallax\n"
         "  --fight-level NAME       play the level NAME as a fight without the menus: the fight scene with\n"
         "                           its driver; A, D, W and S play the joystick, J, Y, U, I and H the buttons\n"
         "  --autoplay               the game plays by itself: a second after each shows, the cover\n"
         "                           starts the game and the hub the current stage, and in a fight the\n"
         "                           autoplayer takes the hero; it prints the fight's outcome\n"
         "  --record FILE            write the run to the replay FILE: the seed, the content's hash, and for\n"
         "                           every frame its input and a hash of the fight's state\n"
         "  --replay FILE            play the replay FILE back (its seed, level and autoplay as recorded,\n"
         "                           headless unless a window is asked for) and compare every frame's state\n"
         "                           with the recorded one; stops with exit code 3 at the first difference\n"
         "  --debug-keys             the fight's developer keys (3 shake, 4 and 5 zoom, 6 and 7 world scale,\n"
         "                           8 and 9 slow motion, Z throw actor 5), on by default in debug builds\n"
         "  --version                print the version\n"
         "  --help                   this text\n";
}

// A value option given twice keeps its last value; only --screenshot collects.
std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
  CommandLine options;
  for (size_t i = 0; i < args.size(); ++i) {
    // Bound to this element, so it still names the option after value() has moved i on to the next
    // argument; the error messages below depend on that.
    const std::string& arg = args[i];
    // Takes the next argument as it stands, even with a leading dash, which is what lets --pan
    // take -200.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    auto number = [&](uint64_t& out, uint64_t least, uint64_t most) {
      std::string text;
      if (!value(text)) return false;
      // The range, inclusive at both ends, is tested only after a successful parse. A refused
      // number may stay in out, which does no harm as each caller then drops the options.
      if (!parseNumber(text, out) || out < least || out > most) {
        error = arg + " needs a whole number from " + std::to_string(least) + " to " + std::to_string(most) +
                ", not \"" + text + "\"";
        return false;
      }
      return true;
    };
    std::string text;
    uint64_t n = 0;
    if (arg == "--help" || arg == "-h") {
      // Only noted; parsing goes on, so a faulty argument elsewhere on the line is still an error.
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--frames") {
      // Starts at 1 because a stored 0 stands for "no limit".
      if (!number(options.frames, 1, UINT32_MAX)) return std::nullopt;
    } else if (arg == "--seed") {
      // Read through n because the field is optional: a given seed of 0 must differ from no seed
      // at all.
      if (!number(n, 0, UINT64_MAX)) return std::nullopt;
      options.seed = n;
    } else if (arg == "--fps") {
      if (!number(n, 1, 240)) return std::nullopt;
      // The range of 1 to 240 keeps the cast to int lossless.
      options.fps = static_cast<int>(n);
    } else if (arg == "--assets") {
      if (!value(options.assets)) return std::nullopt;
    } else if (arg == "--data-dir") {
      if (!value(options.dataDir)) return std::nullopt;
    } else if (arg == "--view-level") {
      if (!value(options.viewLevel)) return std::nullopt;
      // An empty name would look like an option that was not given, both to the checks below and
      // to readers of the field.
      if (options.viewLevel.empty()) {
        error = "--view-level needs the name of a level (--list-levels prints them)";
        return std::nullopt;
      }
    } else if (arg == "--view-form") {
      if (!value(options.viewForm)) return std::nullopt;
      if (options.viewForm.empty()) {
        error = "--view-form needs the name of a form (--list-forms prints them)";
        return std::nullopt;
      }
    } else if (arg == "--list-forms") {
      options.listForms = true;
    } else if (arg == "--fight-level") {
      if (!value(options.fightLevel)) return std::nullopt;
      if (options.fightLevel.empty()) {
        error = "--fight-level needs the name of a level (--list-levels prints them)";
        return std::nullopt;
      }
    } else if (arg == "--autoplay") {
      options.autoplay = true;
    } else if (arg == "--record" || arg == "--replay") {
      // Both options share the branch; the reference picks the field that value() fills.
      std::string& file = arg == "--record" ? options.record : options.replay;
      if (!value(file)) return std::nullopt;
      if (file.empty()) {
        error = arg + " needs the name of a file";
        return std::nullopt;
      }
    } else if (arg == "--debug-keys") {
      options.debugKeys = true;
    } else if (arg == "--list-levels") {
      options.listLevels = true;
    } else if (arg == "--fullscreen") {
      options.fullscreen = true;
    } else if (arg == "--pan") {
      // Does not use number(), which is unsigned, as a pan to the left is negative. A value beyond
      // int, such as 3000000000, already fails in parseNumber.
      if (!value(text)) return std::nullopt;
      int speed = 0;
      if (!parseNumber(text, speed) || speed < -kMostPan || speed > kMostPan) {
        error = "--pan needs a whole number of pixels a second from " + std::to_string(-kMostPan) + " to " +
                std::to_string(kMostPan) + ", not \"" + text + "\"";
        return std::nullopt;
      }
      // Stored as an optional, so --pan 0 counts as given and has to pass the --pan checks below.
      options.pan = speed;
    } else if (arg == "--screenshot") {
      if (!value(text)) return std::nullopt;
      // The first colon splits, so the file name may hold more of them: "120:a:b.png" is frame 120
      // and file "a:b.png".
      const size_t colon = text.find(':');
      uint64_t frame = 0;
      // ":a.png" fails because its frame is empty, "120:" because its file is.
      if (colon == std::string::npos || !parseNumber(text.substr(0, colon), frame) || colon + 1 == text.size()) {
        error = "--screenshot needs FRAME:FILE.png, not \"" + text + "\"";
        return std::nullopt;
      }
      // One frame may go to several files. The map keeps frames in ascending order, which the last
      // check uses.
      options.screenshots[frame].push_back(text.substr(colon + 1));
    } else {
      error = "unknown option \"" + arg + "\"";
      // Bare words end up here too: there are no positional arguments.
      return std::nullopt;
    }
  }
  if (!options.viewLevel.empty() && !options.fightLevel.empty()) {
    error = "--view-level and --fight-level cannot be given together";
    return std::nullopt;
  }
  if (!options.viewForm.empty() && (!options.viewLevel.empty() || !options.fightLevel.empty())) {
    error = "--view-form shows a form on an empty scene; it cannot be given with --view-level or --fight-level";
    return std::nullopt;
  }
  // Has to come before the next check: a form view has no viewLevel either, and would be told to
  // add --view-level, which cannot go with --view-form.
  if (options.pan && !options.viewForm.empty()) {
    error = "--pan moves the level view's camera; the form view has none";
    return std::nullopt;
  }
  if (options.pan && options.viewLevel.empty()) {
    // The advice to add --view-level would be no use next to --fight-level, so a fight gets its
    // own message.
    error = options.fightLevel.empty() ? "--pan moves the level view's camera: give the level with --view-level NAME"
                                       : "--pan moves the level view's camera; in a fight the camera follows the hero";
    return std::nullopt;
  }
  // --fight-level is not refused here: the autoplayer can take the hero in a fight started
  // directly.
  if (options.autoplay && (!options.viewLevel.empty() || !options.viewForm.empty())) {
    error = "--autoplay plays the menus and the fights, which --view-level and --view-form leave out";
    return std::nullopt;
  }
  if (!options.record.empty() && !options.replay.empty()) {
    error = "--record and --replay cannot be given together";
    return std::nullopt;
  }
  if ((!options.record.empty() || !options.replay.empty()) &&
      (!options.viewLevel.empty() || !options.viewForm.empty())) {
    error = "--record and --replay are for the game and its fights; --view-level and --view-form have no fight";
    return std::nullopt;
  }
  // The seed is tested for being present, not for its value, so --seed 0 is refused as well.
  if (!options.replay.empty() && (options.seed || options.autoplay || !options.fightLevel.empty())) {
    error =
        "--replay takes the seed, the level and the autoplay from its file; give none of --seed, --autoplay "
        "and --fight-level with it";
    return std::nullopt;
  }
  // A replay passes without a frame count, as do the options that print something and stop. Only
  // the flag is seen here; a run that turns out headless for want of a display is not known to the
  // parser.
  if (options.headless && options.frames == 0 && options.replay.empty() && !options.listLevels && !options.listForms &&
      !options.help && !options.version) {
    error = "--headless needs --frames N: without a window nothing else would end the run";
    return std::nullopt;
  }
  // The last key of the map is the highest frame asked for. Frames count from 0, so --frames 100
  // runs frames 0 to 99: a screenshot of 99 passes and one of 100 is refused. Without --frames
  // there is no limit to compare with.
  if (options.frames && !options.screenshots.empty() && options.screenshots.rbegin()->first >= options.frames) {
    error = "--screenshot of frame " + std::to_string(options.screenshots.rbegin()->first) + " needs --frames above it";
    return std::nullopt;
  }
  return options;
}

}  // namespace app
