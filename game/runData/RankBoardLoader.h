// The rank screen's way to a board, apart from the screen that shows it. A board already submitted (its
// bit in the done mask) comes from the cache, or is fetched when it is not cached; one not submitted yet
// is registered, submitted and then fetched, each step only after the one before succeeded. A fetched
// board goes into the cache before the screen gets it. Any failing step ends the load with one failure,
// and nothing is retried: the screen offers to load again, which picks up where the done mask says.
#pragma once

#include <functional>

#include "game/runData/RDNetWorkData.h"

namespace moq {

class RankBoardLoader {
 public:
  using Loaded = std::function<void(int kind, const RDNetWorkData::PlayerList& list)>;
  using Failed = std::function<void(int kind)>;

  // A cached board is handed over inside the call; every other answer arrives on a later main-thread
  // turn. Answers for a record that is gone are dropped.
  static void load(RDNetWorkData& net, int kind, Loaded onLoaded, Failed onFailed);

 private:
  static void fetch(RDNetWorkData& net, int kind, Loaded onLoaded, Failed onFailed);
};

}  // namespace moq
