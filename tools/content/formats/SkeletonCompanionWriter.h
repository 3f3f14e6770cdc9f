// Writes "ANIMATION/<name>.sp", the companion file of a skeletal animation: the sound timelines (per
// animation name, frames of a time written as decimal text and a sound id), then the actions in id
// order, each an animation name with its attack box and its collision box as corners x1, y1, x2, y2.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Assets.h"

namespace content {

struct SkeletonCompanionFile {
  struct SoundFrame {
    std::string time;  // seconds as decimal text, kept as written ("0.5")
    int sound = 0;     // sound table id
  };
  struct SoundTimeline {
    std::string animation;
    std::vector<SoundFrame> frames;
  };
  struct Box {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  };
  struct Action {
    std::string animation;
    Box attackBox;
    Box collisionBox;
  };
  std::vector<SoundTimeline> soundTimelines;
  std::vector<Action> actions;
};

engine::Bytes writeSkeletonCompanion(const SkeletonCompanionFile& file);

}  // namespace content
