/*
 * Runs node updates and keyed callbacks from one list, in scheduling order. An entry dies when its
 * removed flag is set, its epoch no longer matches the node's, or its node is destroyed. Dead
 * entries stay in place and are skipped until a sweep after the outermost pass erases them, so
 * indexes and references hold while callbacks schedule and unschedule. Each node carries a count
 * of its live entries, which lets find() give up early.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/ReleasePool.h"

namespace engine {

Scheduler& Scheduler::shared() {
  // Never destroyed: nodes held by other process-lifetime objects may outlive any static.
  static auto* scheduler = new Scheduler;
  return *scheduler;
}

bool Scheduler::isLive(const Entry& entry) const {
  if (entry.removed) return false;
  const Node* node = entry.node.get();
  return node && node->scheduleEpoch_ == entry.epoch;
}

Scheduler::Entry* Scheduler::find(const Node* node, const std::string& key) {
  if (!node || node->scheduledCount_ == 0) return nullptr;
  for (Entry& entry : entries_) {
    // The raw pointer is only compared. isLive() asks the weak reference, so an entry left by a
    // destroyed node cannot match a new node at the same address.
    if (entry.raw == node && entry.key == key && isLive(entry)) return &entry;
  }
  return nullptr;
}

void Scheduler::add(Node* node, const std::string& key, float interval, Callback callback) {
  if (!node) return;
  if (Entry* old = find(node, key)) {
    old->removed = true;
    // The old entry leaves the count here and the new one joins it below, so replacing a key keeps
    // the count unchanged.
    --node->scheduledCount_;
    needsSweep_ = true;
  }
  Entry entry;
  entry.node = WeakRef<Node>(node);
  entry.raw = node;
  entry.epoch = node->scheduleEpoch_;
  entry.key = key;
  entry.callback = std::move(callback);
  entry.interval = interval > 0 ? interval : 0.0;
  entries_.push_back(std::move(entry));
  ++node->scheduledCount_;
}

void Scheduler::scheduleUpdate(Node* node) {
  add(node, std::string(), 0.0f, nullptr);
}

void Scheduler::schedule(Node* node, const std::string& key, float interval, Callback callback) {
  // The empty key belongs to the node's update(); a callback needs a name of its own.
  if (key.empty() || !callback) return;
  add(node, key, interval, std::move(callback));
}

void Scheduler::unschedule(Node* node, const std::string& key) {
  if (Entry* entry = find(node, key)) {
    entry->removed = true;
    --node->scheduledCount_;
    needsSweep_ = true;
  }
}

void Scheduler::unscheduleAll(Node* node) {
  if (!node || node->scheduledCount_ == 0) return;
  // Raising the epoch kills every entry of the node at once without searching the list; entries
  // added later take the new epoch.
  ++node->scheduleEpoch_;
  node->scheduledCount_ = 0;
  needsSweep_ = true;
}

bool Scheduler::isScheduled(const Node* node, const std::string& key) const {
  return const_cast<Scheduler*>(this)->find(node, key) != nullptr;
}

void Scheduler::update(float dt) {
  ReleasePool::Scope scope;
  ++passDepth_;
  // Entries added during the pass sit beyond this count and first run next frame.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& entry = entries_[i];
    if (!isLive(entry)) {
      needsSweep_ = true;  // also catches entries whose node was destroyed
      continue;
    }
    // Holds the node for this turn, since its own callback may drop the last other reference.
    RefPtr<Node> node = entry.node.lock();
    // A waiting node gathers no elapsed time, so its interval resumes where it stopped.
    if (!node->isRunning()) continue;
    float elapsed = dt;
    if (entry.interval > 0) {
      entry.elapsed += dt;
      if (entry.elapsed < entry.interval) continue;
      elapsed = static_cast<float>(entry.elapsed);
      // Keep the remainder so the rhythm holds, but never build a backlog after a long frame.
      entry.elapsed = std::min(entry.elapsed - entry.interval, entry.interval);
    }
    if (entry.key.empty()) {
      node->update(elapsed);
    } else {
      entry.callback(elapsed);
    }
  }
  // Erasing moves entries in the deque, so a nested pass leaves it to the outermost one.
  if (--passDepth_ == 0 && needsSweep_) sweep();
}

void Scheduler::sweep() {
  needsSweep_ = false;
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [this](const Entry& e) { return !isLive(e); }),
                 entries_.end());
}

size_t Scheduler::liveEntryCount() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [this](const Entry& e) { return isLive(e); }));
}

void Scheduler::reset() {
  for (Entry& entry : entries_) {
    if (Node* node = entry.node.get()) {
      node->scheduledCount_ = 0;
      ++node->scheduleEpoch_;
    }
  }
  entries_.clear();
  needsSweep_ = false;
  timeScale_ = 1.0f;
}

}  // namespace engine
