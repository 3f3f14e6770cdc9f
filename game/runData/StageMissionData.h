// One of the three missions of a stage difficulty: a row of the mission table (12) and a target. Its
// "done" flag is stored with the stage's results; "done now" says whether this run meets it.
#pragma once

#include <string>

#include "game/runData/RunDataSource.h"

namespace moq {

struct StageRunValues;

class StageMissionData {
 public:
  // Mission types (table 12, column 1).
  enum Type : int { Win = 0, InTime = 1, KeepHp = 2 };

  // A row below 0 is no mission: it is never done and has no description.
  void init(int row, int target, const RunDataSource& data);

  bool isValid() const { return row_ >= 0; }
  int getType() const { return type_; }
  int getRow() const { return row_; }
  int getTarget() const { return target_; }
  bool isDoneNow() const { return doneNow_; }
  void setDoneNow(bool done) { doneNow_ = done; }

  // Whether this run meets the mission: won, within target seconds of stage time, or with at least
  // target percent of the hero's hit points left.
  void refresh(bool won, const StageRunValues& run, int fps);
  // The mission's text in the current language, with the target filled in for the time and hit-point
  // missions. Content texts are filled safely (never used as a printf format).
  std::string getDescription(const RunDataSource& data) const;

 private:
  int row_ = -1;
  int type_ = Win;
  int target_ = 0;
  bool doneNow_ = false;
};

}  // namespace moq
