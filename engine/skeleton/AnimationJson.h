// Reads one animation of a skeleton JSON file into timelines: bone, slot, deform, event and draw-order
// keys with their curves, in the syntax of editor versions 3.x (normalised curves shared by all channels)
// or 4.x (absolute curves per channel). The duration is the time of the last key.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/Animation.h"
#include "engine/skeleton/JsonCursor.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

class CurveTimeline;

class AnimationJson {
 public:
  AnimationJson(const SkeletonData& data, bool version4, std::vector<std::string>& ignored)
      : data_(data), version4_(version4), ignored_(ignored) {}

  // Throws JsonCursorError naming the JSON path of what is wrong.
  std::unique_ptr<Animation> read(const std::string& name, const JsonCursor& json);

 private:
  using Timelines = std::vector<std::unique_ptr<Timeline>>;

  void readBones(const JsonCursor& bones, Timelines& out);
  void readSlots(const JsonCursor& slots, Timelines& out);
  // Deform keys by skin, slot and attachment key; `nested` for the 4.1+ form, where each attachment holds
  // its keys under "deform".
  void readDeforms(const JsonCursor& skins, bool nested, Timelines& out);
  void readDeform(const Skin& skin, int slot, const std::string& key, const JsonCursor& keys, Timelines& out);
  void readEvents(const JsonCursor& keys, Timelines& out);
  void readDrawOrder(const JsonCursor& keys, Timelines& out);

  // The keys' numbers into the timeline, one per channel, read by `values`, then their curves.
  template <class Values>
  void readCurveKeys(CurveTimeline& timeline, const JsonCursor& keys, Values&& values);
  // The segment from key `frame` to the next follows the key's "curve".
  void readCurve(CurveTimeline& timeline, size_t frame, const JsonCursor& key, bool percent);
  // A key's time, which may not come before the previous key's.
  float keyTime(const JsonCursor& key, float previous, size_t index) const;

  const SkeletonData& data_;
  bool version4_;
  std::vector<std::string>& ignored_;
};

}  // namespace engine::skeleton
