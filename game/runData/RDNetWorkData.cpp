/*
 * Builds the player's online profile from the platform's identity and the heroes' base-property
 * levels, and exchanges it and the board scores with the leaderboard service. createJsonByUserData
 * returns the profile text and also fills the board values, so commitLeaderBoard submits zeros or
 * outdated numbers unless the JSON was built beforehand; registerUser builds it on the way.
 * Answers arrive in callbacks that hold a watch() token and test it before touching the object. A
 * fetched board goes to the caller's callback and enters the cache when someone passes it to
 * cachePlayerData.
 */
#include "game/runData/RDNetWorkData.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <climits>

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/text/Utf8.h"
#include "game/runData/PlatformBridge.h"
#include "game/runData/RunDataManager.h"

namespace moq {

namespace {

constexpr const char* kUnavailable = "{}";

// A configuration value the platform does not have reads "{}".
std::string configValue(int key) {
  std::string value = PlatformBridge::get().getConfig(key);
  return value == kUnavailable ? std::string() : value;
}

std::string stringMember(const rapidjson::Value& object, const char* name) {
  const auto found = object.FindMember(name);
  // A missing member and one of another type both read as empty, so a numeric "id" counts as no
  // id. The argument must be a JSON object, which initUserData checks before it calls here.
  if (found == object.MemberEnd() || !found->value.IsString()) return {};
  return std::string(found->value.GetString(), found->value.GetStringLength());
}

// The profile is JSON for the server to store and for other players to read: its texts must be valid
// UTF-8 whatever the platform handed over.
std::string validUtf8(const std::string& text) {
  return engine::encodeUtf8(engine::decodeUtf8(text));
}

// Levels are summed in 64 bits and limited here: a sum of 2147483648 becomes 2147483647 instead of
// wrapping to a negative score.
int clampedSum(int64_t sum) {
  return int(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
}

}  // namespace

bool RDNetWorkData::init() {
  baseUrl_ = configValue(PlatformBridge::ConfigLeaderBoardBaseUrl);
  if (!baseUrl_.empty() && baseUrl_.back() == '/') baseUrl_.pop_back();
  appId_ = configValue(PlatformBridge::ConfigAppId);
  engine::HttpClient::shared()->setConnectTimeout(LeaderBoard::kConnectTimeout);
  doneMask_ = 0;
  logined_ = false;
  return !appId_.empty();
}

bool RDNetWorkData::initUserData() {
  const std::string me = PlatformBridge::get().me();
  rapidjson::Document profile;
  // The iterative parser keeps its state on the heap, so deeply nested input cannot exhaust the
  // call stack.
  profile.Parse<rapidjson::kParseIterativeFlag>(me.data(), me.size());
  if (profile.HasParseError()) {
    engine::log("Json Parse error:%d", int(profile.GetParseError()));
    return false;
  }
  // RapidJSON also accepts a bare array, string or number as a document, and FindMember may not be
  // called on those.
  if (!profile.IsObject()) {
    engine::log("Json Parse error:%d", int(rapidjson::kParseErrorDocumentRootNotSingular));
    return false;
  }
  uid_ = stringMember(profile, "id");
  nick_ = stringMember(profile, "name");
  picUrl_ = stringMember(profile, "picture");
  // By now the three texts are already overwritten while logined_ keeps its old value, so a player
  // can be flagged as logged in with an empty id. A parse failure returns earlier and leaves the
  // previous identity whole.
  if (uid_.empty()) return false;
  logined_ = true;
  return true;
}

void RDNetWorkData::clearUserData() {
  logined_ = false;
  nick_.clear();
  uid_.clear();
  picUrl_.clear();
}

std::vector<NetWorkHeroLevels> RDNetWorkData::heroLevels() const {
  if (heroSource_) return heroSource_();
  std::vector<NetWorkHeroLevels> heroes;
  for (const RDHeroData& hero : RunDataManager::getInstance().getHeroDatas()) {
    NetWorkHeroLevels levels;
    levels.index = hero.getIndex();
    for (int type = 0; type < kHeroBasePropertyCount; ++type)
      levels.levels[size_t(type)] = hero.getHeroPropertyLv(type);
    heroes.push_back(levels);
  }
  return heroes;
}

std::string RDNetWorkData::createJsonByUserData() {
  const std::vector<NetWorkHeroLevels> heroes = heroLevels();
  std::vector<int> counts;
  int64_t total = 0;
  // Cleared first, so that a hero no longer in the list leaves 0 and not the score of an earlier
  // call.
  boardValues_.fill(0);
  for (const NetWorkHeroLevels& hero : heroes) {
    int64_t count = 0;
    for (int level : hero.levels) count += level;
    counts.push_back(clampedSum(count));
    total += count;
    // Position 4 belongs to the total, so a hero of index 4 or more gets no board of its own but
    // still counts in the sum. Hero 0 with count 9 and hero 5 with count 4 give 9 at position 0
    // and 13 at position 4.
    if (hero.index >= 0 && hero.index < kBoardCount - 1) boardValues_[size_t(hero.index)] = counts.back();
  }
  boardValues_[kBoardCount - 1] = clampedSum(total);

  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  const auto text = [&](const char* key, const std::string& value) {
    const std::string valid = validUtf8(value);
    writer.Key(key);
    writer.String(valid.data(), rapidjson::SizeType(valid.size()));
  };
  writer.StartObject();
  text("nick", nick_);
  text("id", uid_);
  text("picUrl", picUrl_);
  writer.Key("herosTotalLv");
  writer.Int(boardValues_[kBoardCount - 1]);
  writer.Key("herosData");
  writer.StartArray();
  for (size_t h = 0; h < heroes.size(); ++h) {
    writer.StartObject();
    writer.Key("index");
    writer.Int(heroes[h].index);
    for (size_t i = 0; i < LeaderBoard::kLevelNames.size(); ++i) {
      writer.Key(LeaderBoard::kLevelNames[i]);
      // The JSON order follows kLevelNames, and kLevelProperties translates position i to the
      // property type, so the two arrays must stay parallel.
      writer.Int(heroes[h].levels[size_t(LeaderBoard::kLevelProperties[i])]);
    }
    writer.Key("count");
    writer.Int(counts[h]);
    writer.EndObject();
  }
  writer.EndArray();
  writer.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize());
}

void RDNetWorkData::registerUser(Callback onSuccess, Callback onFailure) {
  // The result is ignored on purpose of the test below: after a failed parse, an identity read
  // earlier can still be registered.
  initUserData();
  // An id the platform took back (the flag outlives it) is not registered either.
  if (!logined_ || uid_.empty()) {
    if (onFailure) onFailure();
    return;
  }
  LeaderBoard::registerUserWithExInfo(
      createJsonByUserData(), uid_,
      [this, alive = watch(), onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](
          engine::HttpClient*, const engine::HttpResponse* response) {
        // With the token expired `this` must not be used, and neither callback runs.
        if (alive.expired()) return;
        if (LeaderBoard::checkRegistOrCommitSuccess(response)) {
          // Marked before the callback, so onSuccess already sees isDone(kRegisteredBit).
          markDone(kRegisteredBit);
          if (onSuccess) onSuccess();
        } else if (onFailure) {
          onFailure();
        }
      });
}

std::string RDNetWorkData::boardTag(int kind) {
  if (kind == 0) return "all";
  if (kind >= 1 && kind < kBoardCount) return "hero" + std::to_string(kind);
  return {};
}

// Must pair with boardTag: kind 2 is sent as "hero2" with position 1, the count of hero index 1,
// while kind 0 takes the total from the last position.
int RDNetWorkData::boardValue(int kind) const {
  if (kind == 0) return boardValues_[kBoardCount - 1];
  if (kind >= 1 && kind < kBoardCount) return boardValues_[size_t(kind - 1)];
  return 0;
}

void RDNetWorkData::commitLeaderBoard(int kind, KindCallback onSuccess, KindCallback onFailure, int period) {
  LeaderBoard::commitLeaderBoardData(
      boardValue(kind), boardTag(kind), 0, period,
      [this, kind, alive = watch(), onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](
          engine::HttpClient*, const engine::HttpResponse* response) {
        if (alive.expired()) return;
        if (LeaderBoard::checkRegistOrCommitSuccess(response)) {
          // The range check keeps the shift in markDone within 32 bits. Boards 0 to 4 stay below
          // bit 5, which registration uses.
          if (kind >= 0 && kind < 32) markDone(kind);
          if (onSuccess) onSuccess(kind);
        } else if (onFailure) {
          onFailure(kind);
        }
      });
}

void RDNetWorkData::getLeaderBoardData(int kind, int start, int end, ListCallback onSuccess, KindCallback onFailure,
                                       int period) {
  ++pending_;
  LeaderBoard::getLeaderBoardsData(
      boardTag(kind), kFirstRank, kLastRank, 0, period,
      [this, kind, alive = watch(), onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](
          engine::HttpClient*, const engine::HttpResponse* response) {
        if (alive.expired()) return;
        // Lowered before the callbacks, so that one which reads the pending count or starts
        // another fetch no longer finds this request counted.
        --pending_;
        const PlayerList list = parseLeaderBoardData(response);
        // No answer, a failed one and a board without rows look the same here, and all end in
        // onFailure.
        if (list.empty()) {
          if (onFailure) onFailure(kind);
        } else if (onSuccess) {
          onSuccess(kind, list);
        }
      },
      std::to_string(kind));
}

RDNetWorkData::PlayerList RDNetWorkData::parseLeaderBoardData(const engine::HttpResponse* response) {
  if (!response || !response->succeed) {
    engine::log("No Response");
    return {};
  }
#ifndef NDEBUG
  // The rows carry user ids, which stay out of release logs.
  engine::log("Response message: %s", LeaderBoard::loggableBody(response->body).c_str());
#endif
  return LeaderBoard::parsePlayerList(response->body);
}

void RDNetWorkData::cachePlayerData(int kind, const PlayerList& list) {
  boardCache_.emplace(kind, list);
}

// The pointer leads into the map. Adding other kinds does not move it, and emplace leaves an
// existing list untouched.
const RDNetWorkData::PlayerList* RDNetWorkData::getCachedPlayerData(int kind) const {
  const auto found = boardCache_.find(kind);
  return found == boardCache_.end() ? nullptr : &found->second;
}

}  // namespace moq
