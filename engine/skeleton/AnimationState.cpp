/*
 * Moves one track entry through time, poses the skeleton with it and reports what happened to a
 * listener. Changes put their events in a queue, and drain delivers them once the state is
 * consistent again. Queued items share ownership of their entry, so a replaced entry lives until
 * its End has been heard.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/Skeleton.h"

namespace engine::skeleton {

// At 5 s on the track, a 2 s animation is at 1 s when looping and at 2 s when played once.
float TrackEntry::animationTime() const {
  const float duration = animation_->duration();
  if (loop_) return duration > 0 ? std::fmod(trackTime_, duration) : 0.0f;
  return std::min(trackTime_, duration);
}

TrackEntry* AnimationState::setAnimation(int track, const Animation& animation, bool loop) {
  if (track != 0) return nullptr;
  if (current_) {
    queue(EventType::Interrupt, current_);
    queue(EventType::End, current_);
  }
  current_ = std::make_shared<TrackEntry>(animation, loop);
  queue(EventType::Start, current_);
  drain();
  // Read after drain, so if a listener has started another animation, that entry is returned.
  return current_.get();
}

TrackEntry* AnimationState::setAnimation(int track, const SkeletonData& data, std::string_view name, bool loop) {
  const Animation* animation = data.findAnimation(name);
  return animation ? setAnimation(track, *animation, loop) : nullptr;
}

void AnimationState::clearTrack(int track) {
  if (track != 0 || !current_) return;
  queue(EventType::End, current_);
  current_.reset();
  drain();
}

TrackEntry* AnimationState::getCurrent(int track) const {
  return track == 0 ? current_.get() : nullptr;
}

void AnimationState::update(float dt) {
  if (!current_) return;
  TrackEntry& entry = *current_;
  const float before = entry.trackTime_;
  entry.trackTime_ += dt * timeScale * entry.timeScale;
  const float after = entry.trackTime_;
  const float duration = entry.animation().duration();
  if (entry.loop_) {
    // Every loop boundary crossed completes a loop; an animation without duration completes each update.
    const bool finished = duration > 0 ? std::floor(after / duration) > std::floor(before / duration) : after > before;
    if (finished) {
      ++entry.completed_;
      queue(EventType::Complete, current_);
    }
  } else if (entry.completed_ == 0 && after >= duration && after > before) {
    ++entry.completed_;
    queue(EventType::Complete, current_);
  }
  drain();
}

bool AnimationState::apply(Skeleton& skeleton) {
  if (!current_) return false;
  const std::shared_ptr<TrackEntry> entry = current_;
  fired_.clear();
  // The track times go in unwrapped; Animation::apply takes the modulo.
  entry->animation().apply(skeleton, entry->lastApplied_, entry->trackTime_, entry->loop_, &fired_);
  entry->lastApplied_ = entry->trackTime_;
  for (const Event* event : fired_) queue(EventType::Event, entry, event);
  drain();
  return true;
}

void AnimationState::queue(EventType type, const std::shared_ptr<TrackEntry>& entry, const Event* event) {
  queue_.push_back({type, entry, event});
}

void AnimationState::drain() {
  // A listener that starts another animation queues more; the outer drain delivers them too, in order.
  if (draining_) return;
  draining_ = true;
  // Goes by index and copies the item, because a listener's new events can reallocate the queue.
  for (size_t i = 0; i < queue_.size(); ++i) {
    const Queued item = queue_[i];
    // Copied: the listener may replace itself.
    if (const Listener listener = listener_) listener(item.type, *item.entry, item.event);
  }
  queue_.clear();
  draining_ = false;
}

}  // namespace engine::skeleton
