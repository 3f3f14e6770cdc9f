// The ".sp" companion file of a skeletal animation in the content tool. `check` loads the skeleton
// ("EFFECT/<name>.json"), its atlas and the companion file through the game's loader, then reports sound
// timelines and actions that name an animation the skeleton lacks.
//
// JSON form:
//   {"format": "skeleton",
//    "soundTimelines": [{"animation": "walk", "frames": [{"time": 0.25, "sound": 3}]}],
//    "actions": [{"animation": "idle", "attackBox": {"x1": 0, "y1": 0, "x2": 0, "y2": 0},
//                 "collisionBox": {"x1": -20, "y1": 0, "x2": 20, "y2": 90}}]}
// A frame's time is stored as decimal text: a number is written in its shortest form, a string as it
// stands (dump gives a string only for text that is not the shortest form of its number). Action ids are
// the positions in "actions". Boxes are corners; the game keeps (x1, y1, x2 - x1, y2 - y1).
#include <charconv>
#include <cmath>

#include "component/common/GlobleConfig.h"
#include "component/editorData/SpineAnimationData.h"
#include "engine/core/Assets.h"
#include "tools/content/ContentError.h"
#include "tools/content/formats/FormatSupport.h"
#include "tools/content/formats/SkeletonCompanionWriter.h"

namespace content {

namespace {

// The shortest text that reads back as `value`, whatever the locale.
std::string shortestText(double value) {
  char text[64];
  const auto [end, status] = std::to_chars(text, text + sizeof text, value);
  return status == std::errc() ? std::string(text, end) : std::string();
}

// A time text that is the shortest form of its number dumps as that number.
void addTime(JsonOut& out, const std::string& text) {
  double value = 0;
  const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (!text.empty() && status == std::errc() && end == text.data() + text.size() && std::isfinite(value) &&
      shortestText(value) == text) {
    out.add("time", value);
  } else {
    out.add("time", text);
  }
}

std::string timeFromJson(const JsonIn& in) {
  if (in.isString()) return in.string();
  const double value = in.number();
  if (!std::isfinite(value)) in.fail("expected a finite number of seconds");
  return shortestText(value);
}

void addBox(JsonOut& out, const char* key, const SkeletonCompanionFile::Box& box) {
  out.object(key).add("x1", box.x1).add("y1", box.y1).add("x2", box.x2).add("y2", box.y2);
}

SkeletonCompanionFile::Box readDumpBox(DumpReader& in) {
  SkeletonCompanionFile::Box box;
  box.x1 = in.int16();
  box.y1 = in.int16();
  box.x2 = in.int16();
  box.y2 = in.int16();
  return box;
}

SkeletonCompanionFile::Box boxFromJson(const JsonIn& in) {
  rejectUnknownMembers(in, {"x1", "y1", "x2", "y2"});
  return {in["x1"].int16(), in["y1"].int16(), in["x2"].int16(), in["y2"].int16()};
}

// The file name of the animation a companion path belongs to ("a/ANIMATION/hero.sp" -> "hero").
std::string animationName(const std::string& path) {
  const size_t slash = path.rfind('/');
  std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

class SkeletonCompanionFormat : public Format {
 public:
  std::string name() const override { return "skeleton"; }
  std::string description() const override {
    return "skeletal animation companion: action ids and boxes, sound timelines";
  }
  std::vector<std::string> patterns() const override { return {"ANIMATION/*.sp"}; }

  void dump(const engine::Bytes& bytes, JsonOut out) const override {
    DumpReader in(bytes);
    JsonOut timelines = out.array("soundTimelines");
    const int timelineCount = in.count16("sound timeline");
    for (int i = 0; i < timelineCount; ++i) {
      JsonOut timeline = timelines.pushObject();
      timeline.add("animation", in.string());
      JsonOut frames = timeline.array("frames");
      const int frameCount = in.count16("frame");
      for (int f = 0; f < frameCount; ++f) {
        JsonOut frame = frames.pushObject();
        addTime(frame, in.string());
        frame.add("sound", in.int16());
      }
    }
    JsonOut actions = out.array("actions");
    const int actionCount = in.count16("action");
    for (int i = 0; i < actionCount; ++i) {
      JsonOut action = actions.pushObject();
      action.add("animation", in.string());
      addBox(action, "attackBox", readDumpBox(in));
      addBox(action, "collisionBox", readDumpBox(in));
    }
    in.finish(out);
  }

  engine::Bytes build(const JsonIn& in) const override {
    rejectUnknownMembers(in, {"format", "soundTimelines", "actions", "trailingBytes"});
    SkeletonCompanionFile file;
    if (const std::optional<JsonIn> timelines = in.find("soundTimelines")) {
      for (size_t i = 0; i < timelines->size(); ++i) {
        const JsonIn item = timelines->at(i);
        rejectUnknownMembers(item, {"animation", "frames"});
        SkeletonCompanionFile::SoundTimeline& timeline = file.soundTimelines.emplace_back();
        timeline.animation = item["animation"].string();
        if (const std::optional<JsonIn> frames = item.find("frames")) {
          for (size_t f = 0; f < frames->size(); ++f) {
            const JsonIn frame = frames->at(f);
            rejectUnknownMembers(frame, {"time", "sound"});
            timeline.frames.push_back({timeFromJson(frame["time"]), frame["sound"].int16()});
          }
        }
      }
    }
    if (const std::optional<JsonIn> actions = in.find("actions")) {
      for (size_t i = 0; i < actions->size(); ++i) {
        const JsonIn item = actions->at(i);
        rejectUnknownMembers(item, {"animation", "attackBox", "collisionBox"});
        file.actions.push_back(
            {item["animation"].string(), boxFromJson(item["attackBox"]), boxFromJson(item["collisionBox"])});
      }
    }
    return withTrailingBytes(writeSkeletonCompanion(file), in);
  }

  void check(const std::string& root, const std::string& relativePath, CheckReport& report) const override {
    const std::string name = animationName(relativePath);
    checkWithLoader(root, relativePath, 2, report, [&](const std::string&) {
      if (const std::shared_ptr<kx::SpineAnimationData> data = kx::SpineAnimationData::createWithFileName(name)) {
        checkNames(*data, relativePath, report);
      }
    });
  }

 private:
  static void checkNames(const kx::SpineAnimationData& data, const std::string& file, CheckReport& report) {
    for (const std::string& animation : data.getDroppedSoundTimelines()) {
      report.problem(
          file, "a sound timeline names animation \"" + animation + "\", which the skeleton lacks; the game drops it");
    }
    for (int i = 0; i < data.getActionCount(); ++i) {
      const std::string& animation = data.getActionNameByIndex(i);
      if (!data.getSkeletonData()->findAnimation(animation)) {
        report.problem(file, "action " + std::to_string(i) + " names animation \"" + animation +
                                 "\", which the skeleton lacks; the player shows nothing for it");
      }
    }
  }
};
RUCKWERK_CONTENT_FORMAT(SkeletonCompanionFormat);

}  // namespace

}  // namespace content
