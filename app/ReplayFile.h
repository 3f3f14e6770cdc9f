// A replay: what a run needs to be played again exactly (the seed, the level it started, whether the game
// played by itself, the content it ran on) and, for every frame, the input given to it and the hash of
// the fight's state after it ran. The file is text, one line per item:
//
//   ruckwerk-replay 1
//   seed 6012369913549386859
//   content 5f0e3a9c01d2b7e4         (ContentHash of the content folder)
//   level demo                        (or "-" for the game from its start)
//   autoplay 1
//   i 12 joy 0 1 1 90 100             (input for frame 12, in the order it was given; RecordedInput)
//   s 12 <8 hex numbers>              (the state after frame 12; FightStateHash's parts)
//
// A recorder writes as the run goes, so a run that is cut off still leaves the frames it ran.
#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/RecordedInput.h"
#include "game/object/FightStateHash.h"

namespace app {

struct ReplayFile {
  static constexpr const char* kMagic = "ruckwerk-replay 1";

  uint64_t seed = 0;
  std::string contentHash;
  std::string level;  // empty: the game from its start
  bool autoplay = false;
  std::vector<std::vector<RecordedInput>> input;  // by frame: given before that frame ran
  std::vector<moq::FightStateHash> states;        // by frame: after it ran

  // The file, or nullopt with the reason (the line that is wrong) in problem.
  static std::optional<ReplayFile> read(const std::string& path, std::string& problem);
};

class ReplayRecorder {
 public:
  // Opens the file and writes the head; false with the reason when the file cannot be written.
  bool open(const std::string& path, const ReplayFile& head, std::string& problem);
  void input(uint64_t frame, const RecordedInput& input);
  void state(uint64_t frame, const moq::FightStateHash& state);
  // False when a write failed (a full disk): the file is not a whole replay.
  bool close();

 private:
  std::ofstream out_;
};

}  // namespace app
