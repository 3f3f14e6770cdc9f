// The fight's state boiled down to a few numbers once a frame, so that two runs of the same content, seed
// and input can be compared frame by frame (replays, determinism tests). Each part hashes one kind of
// state of every object of the level, in creation order, so that a difference can be named: which
// objects there are (and whether shown or dead), their positions, heights, properties, AI groups and
// clip states, then the camera and the game's random generator.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace moq {

struct FightStateHash {
  enum Part : int { Objects, Positions, Heights, Properties, AIGroups, Clips, Camera, RandomState, kPartCount };
  static const char* partName(int part);

  // The parts as they stand now.
  static FightStateHash now();

  // All parts folded into one number.
  uint64_t combined() const;
  bool operator==(const FightStateHash&) const = default;
  // The first part that differs from `other`, or kPartCount when none does.
  int firstDifference(const FightStateHash& other) const;

  std::array<uint64_t, kPartCount> parts{};
};

}  // namespace moq
