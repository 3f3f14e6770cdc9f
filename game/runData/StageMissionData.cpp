/*
 * Reads a mission from its table row, judges it against the values of a run and builds its text.
 * init comes first; refresh decides afresh on each call, so it can be repeated during a run.
 */
#include "game/runData/StageMissionData.h"

#include "component/common/SafeFormat.h"
#include "game/data/GameDataId.h"
#include "game/runData/RDGameData.h"

namespace moq {

namespace {
constexpr int kTextColumn = 0;
constexpr int kTypeColumn = 1;
// Mission descriptions are translated as interface texts.
constexpr int kUITextKind = 1;
}  // namespace

void StageMissionData::init(int row, int target, const RunDataSource& data) {
  // Any negative row becomes -1, and the type then falls back to Win without a table read.
  row_ = row < 0 ? -1 : row;
  type_ = row_ < 0 ? Win : data.getValue(GDT_StageMission, row_, kTypeColumn);
  target_ = target;
  doneNow_ = false;
}

void StageMissionData::refresh(bool won, const StageRunValues& run, int fps) {
  // A missing mission is switched on -1, so it ends in default instead of in the Win its type
  // holds.
  switch (isValid() ? type_ : -1) {
    case Win:
      doneNow_ = won;
      break;
    case InTime:
      // Stage time is compared in frames: a target of 90 seconds at 60 fps allows up to 5400.
      // Working in double keeps a large target from overflowing int.
      doneNow_ = double(run.stageTime) <= double(target_) * fps;
      break;
    case KeepHp:
      doneNow_ = run.heroHpPercent >= target_;
      break;
    default:
      doneNow_ = false;
      break;
  }
}

std::string StageMissionData::getDescription(const RunDataSource& data) const {
  if (!isValid()) return "";
  std::string text = data.getString(GDT_StageMission, row_, kTextColumn);
  if (data.getLanguageIndex() != 0) text = data.translate(text, kUITextKind);
  return type_ == InTime || type_ == KeepHp ? kx::SafeFormat::withInt(text, target_) : text;
}

}  // namespace moq
