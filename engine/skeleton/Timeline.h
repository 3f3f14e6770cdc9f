// A timeline: keys over an animation's time that set one property of a skeleton (a bone's rotation, a
// slot's colour, the draw order) or report events. Loaders may append timelines of their own kinds to an
// animation; they are applied with the same times as the others.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace engine::skeleton {

class Skeleton;
struct EventData;

// An event key, or an event as fired: the event's setup values unless the key gives its own.
struct Event {
  const EventData* data = nullptr;
  float time = 0;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
  float volume = 1;
  float balance = 0;
};

enum TimelineType : int {
  TimelineRotate = 0,
  TimelineTranslate,
  TimelineTranslateX,
  TimelineTranslateY,
  TimelineScale,
  TimelineScaleX,
  TimelineScaleY,
  TimelineShear,
  TimelineShearX,
  TimelineShearY,
  TimelineAttachment,
  TimelineColor,
  TimelineRgb,
  TimelineAlpha,
  TimelineDeform,
  TimelineEvent,
  TimelineDrawOrder,
  // Kinds that loaders add start here.
  TimelineFirstCustom = 100,
};

class Timeline {
 public:
  virtual ~Timeline() = default;

  // Times are the animation's, in seconds. `lastTime` is where the previous application of this
  // animation stopped, -1 on the first application after a start. A looping animation passes both times
  // already taken modulo its duration, so a wrap shows as time < lastTime. Events passed are appended
  // to `events` when it is not null.
  virtual void apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events) const = 0;
  virtual int type() const = 0;
  // The time of the last key: an animation lasts as long as its longest timeline.
  virtual float lastKeyTime() const = 0;
};

// The last key whose time is at or before `time` among ascending key times; -1 before the first.
inline int keyFrameAt(const std::vector<float>& times, float time) {
  return int(std::upper_bound(times.begin(), times.end(), time) - times.begin()) - 1;
}

}  // namespace engine::skeleton
