// Goals reached during a fight, waiting to be announced. The achievement and daily-mission managers
// post a notice when a counter change takes the current goal of its kind from below its target to
// complete while it is still unclaimed; the fight HUD is told through RunDataGameHooks::goalNoticesWaiting
// and takes the notices one by one, oldest first, to pop each up in turn.
//
// Notices are collected only while a stage runs (from RDGameData::initWhenStageStart until the way back
// to the menus): a goal reached in the menus shows on the menus' badges instead, and a stage never
// announces what an earlier one left unshown.
#pragma once

#include <deque>
#include <optional>

#include "component/common/SingletonT.h"

namespace moq {

struct GoalNotice {
  enum class Kind { Achievement, DailyMission };
  Kind kind = Kind::Achievement;
  int type = -1;   // AchievementType or DailyMissionType
  int index = -1;  // the goal's record (its row of the game data)
  bool operator==(const GoalNotice&) const = default;
};

class GoalNotices : public kx::SingletonT<GoalNotices> {
 public:
  // A stage starts: earlier notices are dropped and new ones are collected.
  void open();
  // Back to the menus: whatever was not shown is dropped; nothing more is collected.
  void close();
  bool isOpen() const { return open_; }

  // The goal of the kind was below its target before a counter change and is complete and unclaimed
  // after it. Ignored while closed.
  void post(const GoalNotice& notice);

  bool hasNotice() const { return !waiting_.empty(); }
  // The oldest notice not yet shown, taken off the board.
  std::optional<GoalNotice> takeNotice();

 private:
  friend class kx::SingletonT<GoalNotices>;
  GoalNotices() = default;

  bool open_ = false;
  std::deque<GoalNotice> waiting_;
};

// What a counter change means for the goal measured on it: (taken, percent) before and after. True when
// it has just been completed and waits to be claimed.
bool isGoalJustCompleted(float percentBefore, bool takenAfter, float percentAfter);

}  // namespace moq
