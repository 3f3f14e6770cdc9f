/*
 * Reads a replay's text back into memory and writes one as a run goes. read() takes the text line
 * by line, and the first line that breaks the format ends it with a reason. Recording begins with
 * open(), which writes the head; input() and state() then append a line per call, and close()
 * tells whether the writes held. Both sides must change together, since read() refuses a line it
 * does not know.
 */
#include "app/ReplayFile.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace app {

namespace {

// More frames than a day of play at 60 a second is not a file we wrote.
constexpr uint64_t kMostFrames = 60ull * 60 * 60 * 24;

// Pads to 16 digits, so 255 becomes 00000000000000ff; read() refuses a state word of another
// length.
std::string hex(uint64_t v) {
  char text[24];
  std::snprintf(text, sizeof text, "%016" PRIx64, v);
  return text;
}

}  // namespace

std::optional<ReplayFile> ReplayFile::read(const std::string& path, std::string& problem) {
  std::ifstream in(path);
  if (!in) {
    problem = "cannot read the replay " + path;
    return std::nullopt;
  }
  ReplayFile file;
  std::string line;
  int number = 0;
  // Captures number by reference, so the message names the line reached when it is called.
  const auto bad = [&](const std::string& why) {
    problem = path + ":" + std::to_string(number) + ": " + why;
    return std::nullopt;
  };
  if (!std::getline(in, line) || line != kMagic) {
    number = 1;
    return bad("not a replay (it does not start with \"" + std::string(kMagic) + "\")");
  }
  number = 1;
  bool haveSeed = false, haveContent = false, haveLevel = false, haveAutoplay = false;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty()) continue;
    std::istringstream words(line);
    std::string word;
    words >> word;
    bool read = true;
    if (word == "seed") {
      read = haveSeed = static_cast<bool>(words >> file.seed);
    } else if (word == "content") {
      read = haveContent = static_cast<bool>(words >> file.contentHash);
    } else if (word == "level") {
      read = haveLevel = static_cast<bool>(words >> file.level);
      // An empty level could not be read back as a word, so open() writes a dash for it.
      if (file.level == "-") file.level.clear();
    } else if (word == "autoplay") {
      int on = 0;
      read = haveAutoplay = static_cast<bool>(words >> on) && (on == 0 || on == 1);
      file.autoplay = on == 1;
    } else if (word == "i" || word == "s") {
      uint64_t frame = 0;
      if (!(words >> frame) || frame >= kMostFrames) return bad("a frame number out of range");
      if (word == "i") {
        // Input comes just before or after the state of the frame before it: never far ahead.
        if (frame > file.states.size() + 1)
          return bad("input for frame " + std::to_string(frame) + " ahead of the states");
        std::string rest;
        std::getline(words, rest);
        const std::optional<RecordedInput> input = RecordedInput::fromText(rest);
        if (!input) return bad("not a piece of input: \"" + rest + "\"");
        // Frames without input get empty lists: if frame 3 is the first with input, entries 0 to 2
        // stay empty. Nothing is added after the last input, so input can be shorter than states.
        if (file.input.size() <= frame) file.input.resize(frame + 1);
        file.input[frame].push_back(*input);
      } else {
        // States must run 0, 1, 2 without a gap, because a state's place in the vector is its
        // frame number.
        if (frame != file.states.size()) return bad("the state of frame " + std::to_string(frame) + " out of order");
        moq::FightStateHash state;
        for (uint64_t& part : state.parts) {
          std::string text;
          if (!(words >> text) || text.size() != 16)
            return bad("a state needs " + std::to_string(state.parts.size()) + " hex numbers");
          char* end = nullptr;
          part = std::strtoull(text.c_str(), &end, 16);
          if (end != text.c_str() + text.size()) return bad("a state needs hex numbers");
        }
        file.states.push_back(state);
      }
      continue;
    } else {
      return bad("unknown line \"" + line + "\"");
    }
    if (!read) return bad("a bad " + word + " line");
  }
  // Checked only after the last line, as the head lines may come in any order.
  if (!haveSeed || !haveContent || !haveLevel || !haveAutoplay) {
    problem = path + ": the head lacks the seed, content, level or autoplay line";
    return std::nullopt;
  }
  return file;
}

bool ReplayRecorder::open(const std::string& path, const ReplayFile& head, std::string& problem) {
  out_.open(path, std::ios::trunc);
  if (!out_) {
    problem = "cannot write the replay " + path;
    return false;
  }
  out_ << ReplayFile::kMagic << '\n'
       << "seed " << head.seed << '\n'
       << "content " << head.contentHash << '\n'
       << "level " << (head.level.empty() ? "-" : head.level) << '\n'
       << "autoplay " << int(head.autoplay) << '\n';
  return static_cast<bool>(out_);
}

// Without an open file this does nothing, as does state().
void ReplayRecorder::input(uint64_t frame, const RecordedInput& input) {
  if (out_.is_open()) out_ << "i " << frame << ' ' << input.toText() << '\n';
}

void ReplayRecorder::state(uint64_t frame, const moq::FightStateHash& state) {
  if (!out_.is_open()) return;
  out_ << "s " << frame;
  for (uint64_t part : state.parts) out_ << ' ' << hex(part);
  out_ << '\n';
}

bool ReplayRecorder::close() {
  if (!out_.is_open()) return true;
  // Buffered text may fail only when it is written out, so the flush comes before the check. An
  // earlier failure still shows, as the stream keeps its error state.
  out_.flush();
  const bool good = static_cast<bool>(out_);
  out_.close();
  return good;
}

}  // namespace app
