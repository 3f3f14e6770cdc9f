// Plays animations on a skeleton over time: one track (track 0) holds the current entry, an animation
// with its own track time, looping or played once. A new animation replaces the current one at once (no
// crossfade). Listeners hear when an entry starts, is interrupted, ends, completes a loop (or its only
// run) and when its events fire; they are told after update or apply has finished its work, so a
// listener may start another animation.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/skeleton/Animation.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

class Skeleton;

enum class EventType : uint8_t { Start, Interrupt, End, Complete, Event };

class TrackEntry {
 public:
  TrackEntry(const Animation& animation, bool loop) : animation_(&animation), loop_(loop) {}

  const Animation& animation() const { return *animation_; }
  bool loop() const { return loop_; }
  void setLoop(bool loop) { loop_ = loop; }
  // Seconds since the entry started, scaled by the time scales; grows without end.
  float trackTime() const { return trackTime_; }
  void setTrackTime(float time) { trackTime_ = time; }
  float timeScale = 1;
  // Where the entry's animation is now: within the duration when looping, held at the end otherwise.
  float animationTime() const;
  // Complete events so far: one per finished loop, or one when a run played once reaches its end.
  int completeCount() const { return completed_; }

 private:
  friend class AnimationState;

  const Animation* animation_;
  bool loop_;
  float trackTime_ = 0;
  float lastApplied_ = -1;  // the track time of the last apply; -1 before the first
  int completed_ = 0;
};

class AnimationState {
 public:
  using Listener = std::function<void(EventType type, TrackEntry& entry, const Event* event)>;

  // Only track 0 exists; another track index gives null and changes nothing.
  TrackEntry* setAnimation(int track, const Animation& animation, bool loop);
  // Null when the data has no animation of that name.
  TrackEntry* setAnimation(int track, const SkeletonData& data, std::string_view name, bool loop);
  void clearTrack(int track);
  TrackEntry* getCurrent(int track) const;

  // Moves the current entry's time on by dt x the time scales, and tells of finished loops.
  void update(float dt);
  // Poses the skeleton at the current entry's time (nothing without an entry) and fires the events of
  // the stretch since the last apply; false when there was nothing to apply.
  bool apply(Skeleton& skeleton);

  void setListener(Listener listener) { listener_ = std::move(listener); }
  float timeScale = 1;

 private:
  struct Queued {
    EventType type;
    std::shared_ptr<TrackEntry> entry;
    const Event* event;
  };
  void queue(EventType type, const std::shared_ptr<TrackEntry>& entry, const Event* event = nullptr);
  void drain();

  std::shared_ptr<TrackEntry> current_;
  Listener listener_;
  std::vector<Queued> queue_;
  std::vector<const Event*> fired_;
  bool draining_ = false;
};

}  // namespace engine::skeleton
