// Waiting in tests for answers that other threads post to the main task queue: runs frames' drains
// until the condition holds.
#pragma once

#include <chrono>
#include <thread>

#include "engine/core/TaskQueue.h"

namespace testing_support {

// Drains the main queue until done() holds; false when the time ran out first.
template <class Done>
bool drainUntil(Done&& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    engine::TaskQueue::main().drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace testing_support
