/*
 * Applies keyed draw orders and collects keyed events as a track's time moves. Draw order depends
 * on the current time alone, while events depend on the span between lastTime and time, so each
 * key is reported as it is passed.
 */
#include "engine/skeleton/SkeletonTimelines.h"

#include <limits>

#include "engine/skeleton/Skeleton.h"

namespace engine::skeleton {

DrawOrderTimeline::DrawOrderTimeline(size_t frameCount) : times_(frameCount, 0.0f), orders_(frameCount) {}

void DrawOrderTimeline::setFrame(size_t frame, float time, std::vector<int> drawOrder) {
  times_[frame] = time;
  orders_[frame] = std::move(drawOrder);
}

void DrawOrderTimeline::apply(Skeleton& skeleton, float, float time, std::vector<const Event*>*) const {
  std::vector<int>& drawOrder = skeleton.drawOrder();
  const int frame = keyFrameAt(times_, time);
  if (frame < 0 || orders_[size_t(frame)].empty()) {
    for (size_t i = 0; i < drawOrder.size(); ++i) drawOrder[i] = int(i);
    return;
  }
  const std::vector<int>& order = orders_[size_t(frame)];
  // An order of another length is ignored and the previous one stays, so the list keeps one entry
  // per slot.
  if (order.size() == drawOrder.size()) drawOrder = order;
}

EventTimeline::EventTimeline(size_t frameCount) : times_(frameCount, 0.0f), events_(frameCount) {}

void EventTimeline::setFrame(size_t frame, Event event) {
  times_[frame] = event.time;
  events_[frame] = std::move(event);
}

void EventTimeline::fire(float after, float upTo, std::vector<const Event*>& events) const {
  // Starts just past the last key at or before after: with keys at 0, 0.5 and 1, after 0.5 begins
  // at the key at 1.
  for (size_t i = size_t(keyFrameAt(times_, after) + 1); i < times_.size() && times_[i] <= upTo; ++i) {
    // These pointers lead into events_, so they are good only while this timeline lives.
    events.push_back(&events_[i]);
  }
}

void EventTimeline::apply(Skeleton&, float lastTime, float time, std::vector<const Event*>* events) const {
  if (!events || times_.empty()) return;
  if (lastTime > time) {
    // Wrapped: the rest of the loop first, then the new loop from its start (a key at 0 included).
    fire(lastTime, std::numeric_limits<float>::max(), *events);
    // Going from 0.9 to 0.1 fires keys after 0.9, then those from 0 to 0.1; starting at -1 lets
    // the key at 0 through.
    lastTime = -1;
  } else if (lastTime == time) {
    return;
  }
  fire(lastTime, time, *events);
}

}  // namespace engine::skeleton
