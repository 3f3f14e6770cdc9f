// The leaderboard client: registers the player's profile, submits the five board scores and fetches the
// top of a board, over HTTP with every parameter in the URL query and JSON answers. It keeps no state:
// the server's base URL, the application id and the user id come from the network record
// (RDNetWorkData) for every request, and every answer goes to the caller's completion on the main
// thread.
//
// What it guards against, since the answers come from a server and, inside them, from other players:
// every parameter is percent-encoded; only an http:// or https:// base is spoken to (https with the
// certificate and host checked), and redirects are never followed; every JSON value is type-checked
// before it is read, so a wrong type, a missing member, a truncated or a hostile body is a failure of that
// request and nothing worse; bodies are capped, and parsed without recursion. URLs carry the user id, so
// they are logged in debug builds only.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "game/runData/RunDataTypes.h"

namespace engine {
class HttpClient;
struct HttpResponse;
}  // namespace engine

namespace moq {

class LeaderBoard {
 public:
  // A completion gets no response (nullptr) only when nothing could be asked at all.
  using Completion = std::function<void(engine::HttpClient* client, const engine::HttpResponse* response)>;

  static constexpr std::chrono::milliseconds kConnectTimeout{10000};
  // A server that accepts and then says nothing fails the request after this.
  static constexpr std::chrono::milliseconds kDefaultTimeout{30000};
  static constexpr size_t kMaxBodyBytes = 1024 * 1024;
  // The game asks for ranks 0 to 19, which comes with the player's own row first.
  static constexpr size_t kMaxEntries = 21;
  static constexpr size_t kMaxNickCodePoints = 64;
  static constexpr int kMaxShownLevel = 9999;

  // The profile and each board row list a hero's six levels in this order (hp, atk, sp, spR, cri, criD),
  // which is not the order of HeroBasePropertyType.
  static constexpr std::array<const char*, 6> kLevelNames = {"hp", "atk", "sp", "spR", "cri", "criD"};
  static constexpr std::array<HeroBasePropertyType, 6> kLevelProperties = {HBPT_Hp,      HBPT_Atk, HBPT_Sp,
                                                                           HBPT_SpRegen, HBPT_Cri, HBPT_CriD};

  // One row of a board.
  struct PlayerData {
    int showHeroIndex = -1;  // set by the rank screens when the row is opened
    int rank = -1;
    int score = 0;
    std::string nick;  // valid UTF-8, at most kMaxNickCodePoints code points
    std::string id;
    std::string picUrl;
    // Hero index -> the levels in kLevelNames order, as the server sent them.
    std::map<int, std::array<int, 6>> heroLevels;

    // A hero's levels by HeroBasePropertyType, each clamped to 1 .. kMaxShownLevel; all 1 for a hero the
    // row does not list. What the showcase computes property values from.
    std::array<int, kHeroBasePropertyCount> shownPropertyLevels(int heroIndex) const;
  };

  // POST {base}/index/commit_info?uid=&appid=&info= with an empty body.
  static void registerUserWithExInfo(const std::string& info, const std::string& uid, Completion completion);
  // POST {base}/index/commit?uid=&appid=&tag=&score= with an empty body. Only the all-time board exists
  // (board type 0), whose period suffix is empty; the period is accepted for the other boards' sake.
  static void commitLeaderBoardData(int score, const std::string& tag, int boardType, int period,
                                    Completion completion);
  // GET {base}/index/mobile_sv?uid=&appid=&start=&end=&tag=; the request tag comes back with the answer.
  static void getLeaderBoardsData(const std::string& tag, int start, int end, int boardType, int period,
                                  Completion completion, const std::string& requestTag);

  // Whether a registration or a submission was taken: the answer is a JSON object with an integer
  // "status" above 0, or an array with such an object among its elements.
  static bool checkRegistOrCommitSuccess(const engine::HttpResponse* response);
  // The rows of a board answer, in the server's order; none when the body is no JSON array. Elements that
  // are no objects are skipped, and at most kMaxEntries are kept.
  static std::vector<PlayerData> parsePlayerList(const engine::Bytes& body);

  // Letters, digits, '-', '_' and '~' stay; every other byte becomes '%' and two lowercase hex digits.
  static std::string urlEncode(const std::string& text);
  static std::string charToHex(unsigned char byte);

  // Whether a base URL can be spoken to: http:// or https:// followed by something.
  static bool isUsableBaseUrl(const std::string& base);
  // A body as a log argument: its first bytes, NUL-terminated.
  static std::string loggableBody(const engine::Bytes& body);

 private:
  static void send(const std::string& pathAndQuery, bool post, const std::string& requestTag, Completion completion);
};

}  // namespace moq
