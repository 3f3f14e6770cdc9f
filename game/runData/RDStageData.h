// A stage's progress: unlocked, the per-difficulty results and the failed attempts, kept in the "Level"
// table under the stage's index. The stage rules (missions, rewards, starting a stage) build on these.
#pragma once

#include <map>
#include <tuple>

#include "component/storage/KVStorage2D.h"
#include "component/storage/RunDataBaseT.h"

namespace moq {

struct RDStageTrait {
  enum Index : int {
    index = 0,
    unlocked = 4,
    // Per-difficulty results by code = difficulty * 100 + field (kResult... below).
    difficultResults = 6,
    failedCount = 10,
    newUnlock = 13,  // unlocked during this run and not yet shown; not stored
  };
  using Members = std::tuple<kx::RunMember<index, int>,                                              //
                             kx::RunMember<unlocked, bool, kx::Persist::Yes>,                        //
                             kx::RunMember<difficultResults, std::map<int, int>, kx::Persist::Yes>,  //
                             kx::RunMember<failedCount, int, kx::Persist::Yes>,                      //
                             kx::RunMember<newUnlock, bool>>;
};

class RDStageData : public kx::RunDataBaseT<RDStageData, RDStageTrait> {
 public:
  // Fields of the per-difficulty results.
  static constexpr int kResultCompletedNow = 0;
  static constexpr int kResultCompleted = 1;
  static constexpr int kResultMissionDone = 2;  // missions 0, 1, 2 under fields 2, 3, 4
  static constexpr int kResultBestScore = 5;
  static constexpr int kResultFirstRewardTaken = 6;
  static constexpr int kDifficultyCount = 3;
  static constexpr int kMissionCount = 3;
  static int resultCode(int difficulty, int field) { return difficulty * 100 + field; }

  // Start values: stages 0 and 1 unlocked.
  void init(int index);
  void save(kx::KVStorage2D& table, bool commitNow) const;
  void load(const kx::KVStorage2D& table);

  // Unlocks or locks the stage. Unlocking raises the account's highest unlocked stage index; with remember
  // a stage that was locked is also marked as newly unlocked (one already open is not shown again).
  void setUnlock(bool unlocked, bool remember);

  // Missions done over all difficulties: the stars this stage gives.
  int getStarCount() const;

  int getIndex() const { return get<RDStageTrait::index>(); }
  bool isUnlock() const { return get<RDStageTrait::unlocked>(); }
  bool isNewUnlock() const { return get<RDStageTrait::newUnlock>(); }
};

}  // namespace moq
