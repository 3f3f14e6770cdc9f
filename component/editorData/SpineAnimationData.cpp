/*
 * Builds the data of one skeletal animation by joining three sources: the atlas, the skeleton read
 * against that atlas, and the companion stream. readCompanion first parses the stream into a plain
 * Companion value; addSoundTimeLineData attaches it only when the parse succeeded, so a truncated
 * stream changes neither the skeleton nor the maps. An action's id is its position in the
 * companion list, and the name and box lookups all rest on that numbering.
 */
#include "component/editorData/SpineAnimationData.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "component/common/GlobleConfig.h"
#include "component/editorData/InputStream.h"
#include "component/editorData/LoadLog.h"
#include "component/editorData/spSoundTimeline.h"
#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonJson.h"

namespace kx {

namespace {

constexpr const char* kAtlasPathFormat = "EFFECT/%s.atlas";
constexpr const char* kSkeletonPathFormat = "EFFECT/%s.json";

// Replaces the two characters "%s" with the name, so "hero" gives "EFFECT/hero.atlas". The format
// must contain the marker, since replace throws when find returns npos.
std::string effectPath(const char* format, const std::string& name) {
  std::string path = format;
  return path.replace(path.find("%s"), 2, name);
}

// Stored as corners x1, y1, x2, y2.
engine::Rect readBox(InputStream& in) {
  // The declarators are evaluated left to right, which keeps the reads in stream order. Corners
  // -10, -20, 30, 40 become a box at (-10, -20) of size 40 by 60.
  const int x1 = in.ReadJInt16(), y1 = in.ReadJInt16();
  const int x2 = in.ReadJInt16(), y2 = in.ReadJInt16();
  return {float(x1), float(y1), float(x2 - x1), float(y2 - y1)};
}

}  // namespace

std::optional<float> SpineAnimationData::parseTime(const std::string& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && text[begin] == ' ') ++begin;
  while (end > begin && text[end - 1] == ' ') --end;
  float value = 0;
  // from_chars skips no blanks and takes no leading plus sign, hence the trimming above. It may
  // stop early or accept "inf", so the next line also demands that it used the whole text and gave
  // a finite value: " 0.5 " passes, "0.5s" does not.
  const auto [stop, status] = std::from_chars(text.data() + begin, text.data() + end, value);
  if (begin == end || status != std::errc() || stop != text.data() + end || !std::isfinite(value)) return std::nullopt;
  return value;
}

bool SpineAnimationData::readCompanion(InputStream& in, const std::string& path, Companion& out) {
  Companion read;
  const int timelines = in.ReadJInt16();
  // The smallest timeline is a name count and a frame count.
  if (!in.checkCount(timelines, 4)) return false;
  // A negative count must become 0 before the cast, or size_t would turn it into a huge size.
  read.soundTimelines.resize(size_t(std::max(timelines, 0)));
  for (Companion::SoundTimeline& timeline : read.soundTimelines) {
    timeline.animation = in.ReadStringUTF8();
    const int frames = in.ReadJInt16();
    if (!in.checkCount(frames, 4)) return false;
    timeline.frames.resize(size_t(std::max(frames, 0)));
    for (Companion::SoundFrame& frame : timeline.frames) {
      const std::string text = in.ReadStringUTF8();
      // The id is read before the text is judged, so a bad time costs only its own value and the
      // next frame still starts at the right byte.
      frame.soundId = in.ReadJInt16();
      if (in.failed()) return false;
      const std::optional<float> time = parseTime(text);
      if (!time) engine::log("LoadFile :%s sound time \"%s\" is not a number; 0 is used", path.c_str(), text.c_str());
      frame.time = time.value_or(0.0f);
    }
  }
  const int actions = in.ReadJInt16();
  // A name count and two boxes of four shorts.
  if (!in.checkCount(actions, 18)) return false;
  read.actions.resize(size_t(std::max(actions, 0)));
  for (Companion::Action& action : read.actions) {
    action.animation = in.ReadStringUTF8();
    action.attackBox = readBox(in);
    action.collisionBox = readBox(in);
  }
  // The action loop has no test of its own; this one covers it. `out` is written only after it, so
  // a failed read leaves the caller's value alone.
  if (in.failed()) return false;
  out = std::move(read);
  return true;
}

std::shared_ptr<SpineAnimationData> SpineAnimationData::createWithFileName(const std::string& name) {
  const std::string atlasPath = effectPath(kAtlasPathFormat, name);
  const std::string skeletonPath = effectPath(kSkeletonPathFormat, name);
  std::string error;
  std::shared_ptr<engine::skeleton::Atlas> atlas = engine::skeleton::Atlas::load(atlasPath, error);
  if (!atlas) {
    logLoadFileFailed(atlasPath, error);
    return nullptr;
  }
  std::shared_ptr<engine::skeleton::SkeletonData> skeleton =
      engine::skeleton::SkeletonJson(*atlas).readFile(skeletonPath, error);
  if (!skeleton) {
    logLoadFileFailed(skeletonPath, error);
    return nullptr;
  }
  std::shared_ptr<SpineAnimationData> data = createWithSkeleton(
      std::move(atlas), std::move(skeleton), GlobleConfig::getInstance().getSpineAnimationDataPath(name));
  // `data` cannot be null here, because both pointers were tested above and createWithSkeleton
  // refuses nothing else.
  data->fileName_ = name;
  return data;
}

std::shared_ptr<SpineAnimationData> SpineAnimationData::createWithSkeleton(
    std::shared_ptr<engine::skeleton::Atlas> atlas, std::shared_ptr<engine::skeleton::SkeletonData> data,
    const std::string& companionPath) {
  if (!atlas || !data) return nullptr;
  // The constructor is private, so make_shared could not call it.
  std::shared_ptr<SpineAnimationData> spine(new SpineAnimationData());
  spine->atlas_ = std::move(atlas);
  spine->skeletonData_ = std::move(data);
  // Must follow the assignment of skeletonData_, without which the call returns at once.
  spine->addSoundTimeLineData(companionPath);
  return spine;
}

void SpineAnimationData::addSoundTimeLineData(const std::string& path) {
  if (!skeletonData_) return;
  InputStream in(path);
  if (in.valid()) addSoundTimeLineData(in, path);
}

// Attach a companion once per skeleton: a second call would append its sound timelines to the same
// animations again.
void SpineAnimationData::addSoundTimeLineData(InputStream& in, const std::string& path) {
  if (!skeletonData_) return;
  Companion companion;
  if (!readCompanion(in, path, companion)) {
    logLoadFileMalformed(path, in);
    return;
  }
  for (Companion::SoundTimeline& timeline : companion.soundTimelines) {
    engine::skeleton::Animation* animation = skeletonData_->findAnimation(timeline.animation);
    if (!animation) {
      droppedSoundTimelines_.push_back(timeline.animation);
      continue;
    }
    // Tested after the lookup, so a timeline without frames still has its name recorded when the
    // skeleton lacks the animation.
    if (timeline.frames.empty()) continue;
    std::vector<spSoundTimeline::Frame> frames;
    for (const Companion::SoundFrame& frame : timeline.frames) frames.push_back({frame.time, frame.soundId});
    animation->addTimeline(std::make_unique<spSoundTimeline>(std::move(frames)));
  }
  for (size_t i = 0; i < companion.actions.size(); ++i) {
    const Companion::Action& action = companion.actions[i];
    const int32_t id = int32_t(i);
    actionNames_[id] = action.animation;
    // Later entries overwrite earlier ones here but not in the maps keyed by id: with "run" as
    // actions 1 and 4, both ids give "run", while "run" gives 4.
    actionIds_[action.animation] = id;
    attackBoxes_[id] = action.attackBox;
    collisionBoxes_[id] = action.collisionBox;
  }
}

const std::string& SpineAnimationData::getActionNameByIndex(int action) const {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string none;
  const auto found = actionNames_.find(action);
  return found == actionNames_.end() ? none : found->second;
}

int SpineAnimationData::getActionIndexByName(const std::string& animation) const {
  const auto found = actionIds_.find(animation);
  return found == actionIds_.end() ? -1 : found->second;
}

engine::Rect SpineAnimationData::getAttackBox(int action, int) const {
  const auto found = attackBoxes_.find(action);
  return found == attackBoxes_.end() ? engine::Rect() : found->second;
}

engine::Rect SpineAnimationData::getCollisionBox(int action, int) const {
  const auto found = collisionBoxes_.find(action);
  return found == collisionBoxes_.end() ? engine::Rect() : found->second;
}

}  // namespace kx
