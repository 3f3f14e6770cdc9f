// Work for the main thread's next turn. Any thread may post (the HTTP worker, Java callbacks); the frame
// loop drains the queue once per frame, after the scheduled updates, first in first out. A task posted
// while the queue drains runs in the next drain, so a task that reposts itself cannot starve a frame.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class TaskQueue {
 public:
  using Task = std::function<void()>;

  // The queue the frame loop drains.
  static TaskQueue& main();

  void post(Task task);
  // Runs every task that was queued when the drain began. Returns how many ran.
  size_t drain();
  size_t pending() const;
  // Drops every queued task (tests, shutdown).
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Task> tasks_;
};

}  // namespace engine
