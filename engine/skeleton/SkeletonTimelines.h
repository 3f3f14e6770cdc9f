// The timelines that concern the whole skeleton: the draw order of its slots, and events.
#pragma once

#include <vector>

#include "engine/skeleton/Timeline.h"

namespace engine::skeleton {

class DrawOrderTimeline : public Timeline {
 public:
  explicit DrawOrderTimeline(size_t frameCount);

  // `drawOrder` lists every slot index back to front; empty means the setup order.
  void setFrame(size_t frame, float time, std::vector<int> drawOrder);
  size_t frameCount() const { return times_.size(); }

  int type() const override { return TimelineDrawOrder; }
  float lastKeyTime() const override { return times_.empty() ? 0 : times_.back(); }
  void apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events) const override;

 private:
  std::vector<float> times_;
  std::vector<std::vector<int>> orders_;
};

// Fires the events whose time lies in (lastTime, time]; across a loop's wrap, those after lastTime and
// then those from the start up to time.
class EventTimeline : public Timeline {
 public:
  explicit EventTimeline(size_t frameCount);

  void setFrame(size_t frame, Event event);
  const std::vector<Event>& keys() const { return events_; }

  int type() const override { return TimelineEvent; }
  float lastKeyTime() const override { return times_.empty() ? 0 : times_.back(); }
  void apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events) const override;

 private:
  void fire(float after, float upTo, std::vector<const Event*>& events) const;

  std::vector<float> times_;
  std::vector<Event> events_;
};

}  // namespace engine::skeleton
