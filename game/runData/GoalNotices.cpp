/*
 * Queues the goals completed during a stage and signals each one through the game hooks; opening
 * and closing both empty the queue.
 */
#include "game/runData/GoalNotices.h"

#include "game/runData/RunDataGameHooks.h"

namespace moq {

void GoalNotices::open() {
  waiting_.clear();
  open_ = true;
}

void GoalNotices::close() {
  waiting_.clear();
  open_ = false;
}

void GoalNotices::post(const GoalNotice& notice) {
  if (!open_) return;
  waiting_.push_back(notice);
  RunDataGameHooks::get().goalNoticesWaiting();
}

std::optional<GoalNotice> GoalNotices::takeNotice() {
  if (waiting_.empty()) return std::nullopt;
  GoalNotice next = waiting_.front();
  waiting_.pop_front();
  return next;
}

// A goal counts only on the step across 100: 80 to 100 does, 100 to 120 does not, so it is
// announced once.
bool isGoalJustCompleted(float percentBefore, bool takenAfter, float percentAfter) {
  // A kind without a goal reports -1 on both sides and never completes.
  return !takenAfter && percentBefore >= 0.0f && percentBefore < 100.0f && percentAfter >= 100.0f;
}

}  // namespace moq
