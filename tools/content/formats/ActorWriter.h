// The ".actor" animation file as the content tool holds it: every field in file order, those the game
// never reads included, so that a dumped file builds back to the same bytes. Tests and the demo content
// assemble animations with the add* helpers, which keep the first-part and first-entry lists in step;
// ActorWriter turns the document into the bytes the game's loader reads.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Assets.h"

namespace content {

struct ActorFile {
  struct Image {
    std::string file;                // picture file name with its extension
    std::vector<std::string> suits;  // replacement pictures, without extension
  };
  struct Clip {
    int image = 0;
    int x = 0, y = 0, width = 0, height = 0;  // in the picture, y downward
  };
  struct Frame {
    int collisionBox = 0;
    int attackBox = 0;
    int partCount = 0;
    int firstPart = 0;
  };
  struct Part {
    int code = 0;  // transform code 0..7
    int clip = 0;
    int x = 0, y = 0;  // top-left corner, y downward as in the file
    int style = -1;
    std::array<int, 3> unused{};  // two before the style, one after it
  };
  struct Action {
    int unused = 0;
    int length = 0;
    int firstEntry = 0;
  };
  struct Zone {
    int id = 0;
    int x = 0, y = 0, width = 0, height = 0;
  };
  struct Entry {
    std::array<int, 4> base{};  // key-frame base values, 0 for none
    int duration = 0;
    int frame = 0;
    int sound = -1;
    std::array<int, 2> unused{};
    std::vector<std::pair<int, int>> custom;  // (id, value) in file order
    std::vector<Zone> zones;
  };
  struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
  };
  struct Style {
    int rotation = 0;
    int32_t scaleX = 100;  // scale x 100
    int32_t scaleY = 100;
    uint32_t argb = 0xFFFFFFFF;
  };

  int header = 0;
  std::vector<Image> images;
  std::vector<Clip> clips;
  // The block after the clips that the game skips: A bytes, A + 1 shorts, B ints.
  std::vector<int> skippedBytes;
  std::vector<int> skippedShorts = {0};
  std::vector<int32_t> skippedInts;
  std::vector<Frame> frames;
  int partEnd = 0;  // the last of the frames' first-part values
  std::vector<Part> parts;
  std::vector<Action> actions;
  int entryEnd = 0;  // the last of the actions' first-entry values
  std::vector<Entry> entries;
  std::vector<Box> collisionBoxes;
  std::vector<Box> attackBoxes;
  std::vector<std::array<uint8_t, 5>> records;
  std::vector<Style> styles;

  // Each helper appends and answers the new element's index.
  int addImage(std::string file, std::vector<std::string> suits = {});
  int addClip(int image, int x, int y, int width, int height);
  // The parts go to the end of the part list; the frame points at them.
  int addFrame(const std::vector<Part>& frameParts, int collisionBox = 0, int attackBox = 0);
  // The entries go to the end of the entry list; the action points at them.
  int addAction(const std::vector<Entry>& actionEntries);
  int addCollisionBox(int left, int top, int right, int bottom);
  int addAttackBox(int left, int top, int right, int bottom);
  int addStyle(int rotation, int32_t scaleX, int32_t scaleY, uint32_t argb);
};

class ActorWriter {
 public:
  // Throws ContentError when a value does not fit its field or the lists are out of step.
  static engine::Bytes write(const ActorFile& file);
};

}  // namespace content
