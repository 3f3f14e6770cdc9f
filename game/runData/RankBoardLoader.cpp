/*
 * Turns the network record's callback calls into one load: registerUser, then commitLeaderBoard,
 * then fetch, with the failure callback carried along so that the step that breaks can report it.
 */
#include "game/runData/RankBoardLoader.h"

#include <memory>

namespace moq {

// The record calls back only while it lives, so the steps may hold it by reference.
void RankBoardLoader::load(RDNetWorkData& net, int kind, Loaded onLoaded, Failed onFailed) {
  if (net.isDone(kind)) {
    if (const RDNetWorkData::PlayerList* cached = net.getCachedPlayerData(kind)) {
      if (onLoaded) onLoaded(kind, *cached);
      return;
    }
    // Submitted but not cached: only the download is left, and the callbacks can be moved because
    // this branch returns.
    fetch(net, kind, std::move(onLoaded), std::move(onFailed));
    return;
  }
  // Shared because registration and the later steps each need the same callback, while a moved one
  // could serve only one of them.
  auto failed = std::make_shared<Failed>(std::move(onFailed));
  const auto fail = [failed](int k) {
    if (*failed) (*failed)(k);
  };
  net.registerUser(
      [&net, kind, onLoaded = std::move(onLoaded), failed, fail] {
        net.commitLeaderBoard(
            kind, [&net, onLoaded, failed](int k) { fetch(net, k, onLoaded, *failed); }, fail);
      },
      [kind, fail] { fail(kind); });
}

void RankBoardLoader::fetch(RDNetWorkData& net, int kind, Loaded onLoaded, Failed onFailed) {
  net.getLeaderBoardData(
      kind, RDNetWorkData::kFirstRank, RDNetWorkData::kLastRank,
      [&net, onLoaded = std::move(onLoaded)](int k, const RDNetWorkData::PlayerList& list) {
        net.cachePlayerData(k, list);
        if (onLoaded) onLoaded(k, list);
      },
      std::move(onFailed));
}

}  // namespace moq
