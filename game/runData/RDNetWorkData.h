// The network record of the run data (vector 7): the player's online identity and board caches. It is
// not kept in the save store; its members arrive with the leaderboard client.
#pragma once

#include <tuple>

#include "component/storage/RunDataBaseT.h"

namespace moq {

struct RDNetWorkTrait {
  enum Index : int {};
  using Members = std::tuple<>;
};

class RDNetWorkData : public kx::RunDataBaseT<RDNetWorkData, RDNetWorkTrait> {};

}  // namespace moq
