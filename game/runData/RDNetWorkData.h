// The network record of the run data (vector 7): the player's online identity, the profile and scores
// sent to the leaderboard, and the boards fetched from it. Not kept in the save store: the identity comes
// from the platform layer at every start, the boards from the server.
//
// Done mask: bit 5 is set once the profile has been registered, bit k once board k has been submitted;
// clearing it (a raised base property changes the scores) makes the rank screens register and submit
// again. Boards, once fetched, stay cached for the run.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "component/storage/RunDataBaseT.h"
#include "game/runData/LeaderBoard.h"
#include "game/runData/RunDataTypes.h"

namespace moq {

struct RDNetWorkTrait {
  enum Index : int {};
  using Members = std::tuple<>;
};

// What the profile needs of the heroes: each hero's index and its six base-property levels by
// HeroBasePropertyType. The default source reads the run data's heroes.
struct NetWorkHeroLevels {
  int index = 0;
  std::array<int, kHeroBasePropertyCount> levels{};
};
using NetWorkHeroSource = std::function<std::vector<NetWorkHeroLevels>()>;

class RDNetWorkData : public kx::RunDataBaseT<RDNetWorkData, RDNetWorkTrait> {
 public:
  using PlayerList = std::vector<LeaderBoard::PlayerData>;
  using Callback = std::function<void()>;
  using KindCallback = std::function<void(int kind)>;
  using ListCallback = std::function<void(int kind, const PlayerList& list)>;

  static constexpr int kBoardCount = 5;
  static constexpr int kRegisteredBit = 5;
  // The game always asks for the top twenty.
  static constexpr int kFirstRank = 0;
  static constexpr int kLastRank = 19;

  // Reads the application id and the server's base URL from the platform layer (a value the platform
  // lacks counts as empty; one trailing '/' of the URL is dropped), gives the HTTP client its connect
  // timeout, and clears the done mask and the logged-in flag. True when there is an application id.
  bool init();
  // Reads the platform's profile: "id", "name" (the nick) and "picture". True, and logged in, when the
  // id is not empty; the flag stays as it was otherwise.
  bool initUserData();
  void clearUserData();

  // The profile JSON sent to the leaderboard, from the heroes as they are now. Also fills the board
  // values: the "count" of hero index 0 .. 3 at positions 0 .. 3, the sum over every hero at 4.
  std::string createJsonByUserData();

  // Registers the profile. Not logged in: onFailure at once, nothing sent.
  void registerUser(Callback onSuccess, Callback onFailure);
  // Submits board kind's value of the last createJsonByUserData (kind 0 "all": the total; 1 .. 4
  // "heroK": hero K-1; any other kind 0 under an empty tag).
  void commitLeaderBoard(int kind, KindCallback onSuccess, KindCallback onFailure, int period = 0);
  // Fetches ranks 0 to 19 of board kind (start and end are not used). An answer without rows fails.
  void getLeaderBoardData(int kind, int start, int end, ListCallback onSuccess, KindCallback onFailure, int period = 0);
  // The rows of a board answer; none for no answer or a failed one.
  PlayerList parseLeaderBoardData(const engine::HttpResponse* response);
  // Keeps the first list fetched for a kind: a cached board is never replaced.
  void cachePlayerData(int kind, const PlayerList& list);
  // The cached board, or none.
  const PlayerList* getCachedPlayerData(int kind) const;

  static std::string boardTag(int kind);
  int boardValue(int kind) const;

  const std::string& getBaseUrl() const { return baseUrl_; }
  const std::string& getAppId() const { return appId_; }
  const std::string& getUid() const { return uid_; }
  const std::string& getNick() const { return nick_; }
  const std::string& getPicUrl() const { return picUrl_; }
  bool isLogined() const { return logined_; }
  uint32_t getDoneMask() const { return doneMask_; }
  bool isDone(int bit) const { return bit >= 0 && bit < 32 && (doneMask_ >> bit & 1u) != 0; }
  void clearDoneMask() { doneMask_ = 0; }
  int getPendingCount() const { return pending_; }
  const std::array<int, kBoardCount>& getBoardValues() const { return boardValues_; }

  // The longest a leaderboard exchange may take, connecting included.
  std::chrono::milliseconds getRequestTimeout() const { return requestTimeout_; }
  void setRequestTimeout(std::chrono::milliseconds timeout) { requestTimeout_ = timeout; }
  // Where the profile reads the heroes; none: the run data's heroes.
  void setHeroSource(NetWorkHeroSource source) { heroSource_ = std::move(source); }

 private:
  std::vector<NetWorkHeroLevels> heroLevels() const;
  void markDone(int bit) { doneMask_ |= 1u << bit; }

  std::string baseUrl_;
  std::string appId_;
  bool logined_ = false;
  std::string uid_;
  std::string nick_;
  std::string picUrl_;
  uint32_t doneMask_ = 0;
  std::array<int, kBoardCount> boardValues_{};
  int pending_ = 0;
  std::map<int, PlayerList> boardCache_;
  std::chrono::milliseconds requestTimeout_ = LeaderBoard::kDefaultTimeout;
  NetWorkHeroSource heroSource_;
};

}  // namespace moq
