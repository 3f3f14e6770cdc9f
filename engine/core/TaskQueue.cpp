/*
 * Swaps the queued tasks out under the lock, then runs them on the draining thread.
 */
#include "engine/core/TaskQueue.h"

namespace engine {

TaskQueue& TaskQueue::main() {
  static TaskQueue queue;
  return queue;
}

void TaskQueue::post(Task task) {
  if (!task) return;
  std::lock_guard<std::mutex> lock(mutex_);
  tasks_.push_back(std::move(task));
}

size_t TaskQueue::drain() {
  std::vector<Task> batch;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    batch.swap(tasks_);
  }
  // Runs unlocked: a task may call post() or clear(), which would deadlock on a held mutex.
  for (Task& task : batch) task();
  return batch.size();
}

size_t TaskQueue::pending() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return tasks_.size();
}

void TaskQueue::clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  tasks_.clear();
}

}  // namespace engine
