// Per-frame and interval updates of nodes. Updates run in the order they were scheduled; one scheduled
// during the pass first runs next frame. A node's updates run only while the node is running, survive
// until it is cleaned up (or destroyed), and may be set up before the node joins the scene.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "engine/core/Ref.h"

namespace engine {

class Node;

class Scheduler {
 public:
  using Callback = std::function<void(float dt)>;

  static Scheduler& shared();

  // Calls node->update(dt) every frame.
  void scheduleUpdate(Node* node);
  void unscheduleUpdate(Node* node) { unschedule(node, std::string()); }
  // Calls callback every interval seconds (every frame when interval <= 0) with the time since its
  // last call. Scheduling a key again replaces the old entry and moves it to the end of the order.
  void schedule(Node* node, const std::string& key, float interval, Callback callback);
  void unschedule(Node* node, const std::string& key);
  void unscheduleAll(Node* node);
  bool isScheduled(const Node* node, const std::string& key) const;

  // One pass over the entries with the frame time; dt is multiplied by the time scale by the caller.
  void update(float dt);

  // A global factor on the frame time of updates and actions (1.0: real time).
  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale) { timeScale_ = scale; }

  size_t liveEntryCount() const;
  // Drops every entry and restores the time scale (tests).
  void reset();

 private:
  struct Entry {
    WeakRef<Node> node;
    const Node* raw = nullptr;
    uint32_t epoch = 0;
    std::string key;  // empty: the node's update()
    Callback callback;
    double interval = 0.0;
    double elapsed = 0.0;
    bool removed = false;
  };

  bool isLive(const Entry& entry) const;
  Entry* find(const Node* node, const std::string& key);
  void add(Node* node, const std::string& key, float interval, Callback callback);
  void sweep();

  // A deque keeps entries in place while callbacks schedule more during the pass.
  std::deque<Entry> entries_;
  bool needsSweep_ = false;  // an entry died since the last sweep
  int passDepth_ = 0;
  float timeScale_ = 1.0f;
};

}  // namespace engine
