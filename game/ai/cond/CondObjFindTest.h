// Condition 11: finds an object and makes it the run's target. Parameters: re-search (1 always searches
// anew), group ids (list), then four filters as (value, op) pairs: distance, x gap, depth gap, height
// gap; last the pick mode. A filter whose op is 0 is off. A candidate passes when every filter that is on
// holds: op(squared distance, distance²), op(|x gap|, x gap), and so on, each gap truncated.
//
// 1. A target found earlier in this run is kept and only filtered, unless re-search is 1.
// 2. The list [-1] tests the player's hero alone (false while there is no hero).
// 3. Otherwise every active object whose group is listed is a candidate, the owner included, in the
//    registry's order (creation order). Pick mode 0 takes the first that passes; 2 the farthest and any
//    other the nearest by squared distance, the earlier one on a tie. Whenever something passed, one is
//    picked: a true answer always comes with a target.
//
// Distances are squared in 64 bits, so maps far wider than a screen compare correctly.
#pragma once

#include <cstdint>
#include <vector>

#include "component/ai/AIMachineT.h"
#include "component/ai/AIParams.h"

namespace moq {

class CondObjFindTest {
 public:
  explicit CondObjFindTest(const kx::AIParams& params);
  bool operator()(kx::AINameMachine& machine, kx::AINameContext& context) const;

  // Whether `candidate` passes the four filters as seen from `owner`.
  bool passes(const kx::BaseObject& owner, const kx::BaseObject& candidate) const;

  int reSearch;
  std::vector<int> groups;
  int64_t distanceSquared;
  int distanceOp;
  int xGap;
  int xGapOp;
  int depthGap;
  int depthGapOp;
  int heightGap;
  int heightGapOp;
  int pick;
  bool heroOnly;  // the group list is exactly [-1]
};

}  // namespace moq
