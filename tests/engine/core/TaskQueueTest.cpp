/*
 * Checks that drain runs tasks in posting order and returns how many ran, and that several threads
 * can post at once.
 */
#include "engine/core/TaskQueue.h"

#include <gtest/gtest.h>

#include <thread>

using engine::TaskQueue;

TEST(TaskQueue, DrainsInOrderAndDefersTasksPostedWhileDraining) {
  TaskQueue queue;
  std::vector<int> order;
  queue.post([&] { order.push_back(1); });
  queue.post([&] {
    order.push_back(2);
    // Posted during a drain, this waits for the next one; otherwise a task that posts itself again
    // would never let drain return.
    queue.post([&] { order.push_back(4); });
  });
  queue.post([&] { order.push_back(3); });
  EXPECT_EQ(queue.drain(), 3u);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(queue.pending(), 1u);
  EXPECT_EQ(queue.drain(), 1u);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(queue.drain(), 0u);
}

TEST(TaskQueue, PostingFromOtherThreadsIsSafe) {
  TaskQueue queue;
  int ran = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      // A plain int is enough, because the increments run on the draining thread and not on the
      // posting ones.
      for (int i = 0; i < 250; ++i) queue.post([&] { ++ran; });
    });
  }
  size_t drained = 0;
  while (drained < 1000) drained += queue.drain();
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(ran, 1000);
  queue.post([] {});
  queue.clear();
  EXPECT_EQ(queue.pending(), 0u);
}
