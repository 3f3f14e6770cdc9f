/*
 * Builds leaderboard requests from the current network record and reads the JSON that comes back.
 * The public request methods assemble a path with an encoded query and pass it to send, which
 * checks the base URL, applies the limits and delivers the answer to the completion. send does not
 * interpret an answer: the completion has to call checkRegistOrCommitSuccess or parsePlayerList
 * itself. A board row carries its player's profile as JSON text inside the row, so reading a row
 * takes a second parse.
 */
#include "game/runData/LeaderBoard.h"

#include <rapidjson/document.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/TaskQueue.h"
#include "engine/net/HttpClient.h"
#include "engine/text/Utf8.h"
#include "game/runData/RunDataManager.h"

namespace moq {

namespace {

// Iterative: a deeply nested answer must not exhaust the stack.
constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag;
// How much of a body goes into a log line.
constexpr size_t kLoggedBodyBytes = 512;

#ifdef NDEBUG
constexpr bool kLogUrls = false;
#else
constexpr bool kLogUrls = true;
#endif

// The explicit size means the text needs no terminating NUL. Strings are copied into the document,
// so the text may go away afterwards. Anything but whitespace after the first JSON value counts as
// an error.
bool parse(rapidjson::Document& document, const char* text, size_t size) {
  document.Parse<kParseFlags>(text, size);
  return !document.HasParseError();
}

// Both tests are needed: a value above the signed 64-bit maximum is only a Uint64. 1.0 is stored
// as a double and the string "1" is no number, so neither passes.
bool isPositiveInteger(const rapidjson::Value& value) {
  return (value.IsInt64() && value.GetInt64() > 0) || (value.IsUint64() && value.GetUint64() > 0);
}

// The value must already be known to be an object, as FindMember requires. Passing the length
// keeps text after an embedded NUL.
std::string stringMember(const rapidjson::Value& object, const char* name) {
  const auto found = object.FindMember(name);
  if (found == object.MemberEnd() || !found->value.IsString()) return {};
  return std::string(found->value.GetString(), found->value.GetStringLength());
}

// A number that does not fit an int, such as 3000000000, or one with a fraction part gives the
// absent value too.
int intMember(const rapidjson::Value& object, const char* name, int absent) {
  const auto found = object.FindMember(name);
  return found != object.MemberEnd() && found->value.IsInt() ? found->value.GetInt() : absent;
}

// Valid UTF-8 of at most the shown length: nicks come from other players.
std::string shownNick(const std::string& nick) {
  // Cutting code points instead of bytes cannot split a character; 64 emoji of four bytes each
  // stay whole at 256 bytes.
  std::u32string codePoints = engine::decodeUtf8(nick);
  if (codePoints.size() > LeaderBoard::kMaxNickCodePoints) codePoints.resize(LeaderBoard::kMaxNickCodePoints);
  return engine::encodeUtf8(codePoints);
}

// The registered profile text of a row: names and hero levels. Anything that is not a profile leaves the
// row without them.
void readProfile(const std::string& text, LeaderBoard::PlayerData& player) {
  rapidjson::Document profile;
  if (!parse(profile, text.data(), text.size()) || !profile.IsObject()) return;
  player.nick = shownNick(stringMember(profile, "nick"));
  player.id = stringMember(profile, "id");
  player.picUrl = stringMember(profile, "picUrl");
  // The names are already stored, so a profile without a hero array still gives a named row.
  const auto heroes = profile.FindMember("herosData");
  if (heroes == profile.MemberEnd() || !heroes->value.IsArray()) return;
  for (const rapidjson::Value& hero : heroes->value.GetArray()) {
    if (!hero.IsObject()) continue;
    const auto index = hero.FindMember("index");
    if (index == hero.MemberEnd() || !index->value.IsInt()) continue;
    std::array<int, 6> levels{};
    // A missing or mistyped level counts as 1. Levels are kept unclamped here; shownPropertyLevels
    // limits them when they are read.
    for (size_t i = 0; i < levels.size(); ++i) levels[i] = intMember(hero, LeaderBoard::kLevelNames[i], 1);
    // When two entries share an index, the later one replaces the earlier.
    player.heroLevels[index->value.GetInt()] = levels;
  }
}

// May be null, so each caller checks it. Reading it per request picks up a changed record.
const RDNetWorkData* netWorkData() {
  return RunDataManager::getInstance().getNetWorkData();
}

}  // namespace

std::array<int, kHeroBasePropertyCount> LeaderBoard::PlayerData::shownPropertyLevels(int heroIndex) const {
  std::array<int, kHeroBasePropertyCount> levels;
  // Properties outside kLevelProperties are not written below and keep this 1.
  levels.fill(1);
  const auto found = heroLevels.find(heroIndex);
  if (found == heroLevels.end()) return levels;
  // Moves each level from its place in the profile to its property's slot: the fourth, "spR",
  // lands at HBPT_SpRegen. A level of 0 becomes 1, and 20000 becomes 9999.
  for (size_t i = 0; i < kLevelProperties.size(); ++i)
    levels[size_t(kLevelProperties[i])] = std::clamp(found->second[i], 1, kMaxShownLevel);
  return levels;
}

// The high half comes first, so 0xE9 gives "e9". The parameter is unsigned because a negative
// value would index outside the digits.
std::string LeaderBoard::charToHex(unsigned char byte) {
  static constexpr char kDigits[] = "0123456789abcdef";
  return {kDigits[byte >> 4], kDigits[byte & 0xF]};
}

std::string LeaderBoard::urlEncode(const std::string& text) {
  std::string out;
  // Worst case: every byte grows to three characters.
  out.reserve(text.size() * 3);
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Works on single bytes, so "a b" becomes "a%20b" and a two-byte UTF-8 letter becomes two
    // escapes. A dot is escaped as well, as "%2e".
    const bool unreserved = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                            (byte >= '0' && byte <= '9') || c == '-' || c == '_' || c == '~';
    if (unreserved) {
      out.push_back(c);
    } else {
      out.push_back('%');
      out += charToHex(byte);
    }
  }
  return out;
}

std::string LeaderBoard::loggableBody(const engine::Bytes& body) {
  return std::string(body.begin(), body.begin() + std::ptrdiff_t(std::min(body.size(), kLoggedBodyBytes)));
}

bool LeaderBoard::isUsableBaseUrl(const std::string& base) {
  return engine::HttpClient::isSupportedUrl(base);
}

// The user id comes from the caller here, while the other requests take it from the network
// record. Without a record the application id is empty, and send then reports the failure.
void LeaderBoard::registerUserWithExInfo(const std::string& info, const std::string& uid, Completion completion) {
  const RDNetWorkData* net = netWorkData();
  const std::string appId = net ? net->getAppId() : std::string();
  send("/index/commit_info?uid=" + urlEncode(uid) + "&appid=" + urlEncode(appId) + "&info=" + urlEncode(info), true, "",
       std::move(completion));
}

void LeaderBoard::commitLeaderBoardData(int score, const std::string& tag, int boardType, int period,
                                        Completion completion) {
  const RDNetWorkData* net = netWorkData();
  const std::string uid = net ? net->getUid() : std::string(), appId = net ? net->getAppId() : std::string();
  const std::string query = "/index/commit?uid=" + urlEncode(uid) + "&appid=" + urlEncode(appId) +
                            "&tag=" + urlEncode(tag) + "&score=" + std::to_string(score);
  // Needs the record for its base URL, hence the null test before send makes its own.
  if (kLogUrls && net) engine::log("commitLeaderBoardNewData: %s", (net->getBaseUrl() + query).c_str());
  send(query, true, "", std::move(completion));
}

// tag selects the board in the query, while requestTag stays out of the URL and travels on the
// request object. boardType and period do not affect the request.
void LeaderBoard::getLeaderBoardsData(const std::string& tag, int start, int end, int boardType, int period,
                                      Completion completion, const std::string& requestTag) {
  const RDNetWorkData* net = netWorkData();
  const std::string uid = net ? net->getUid() : std::string(), appId = net ? net->getAppId() : std::string();
  send("/index/mobile_sv?uid=" + urlEncode(uid) + "&appid=" + urlEncode(appId) + "&start=" + std::to_string(start) +
           "&end=" + std::to_string(end) + "&tag=" + urlEncode(tag),
       false, requestTag, std::move(completion));
}

void LeaderBoard::send(const std::string& pathAndQuery, bool post, const std::string& requestTag,
                       Completion completion) {
  const std::shared_ptr<engine::HttpClient> client = engine::HttpClient::shared();
  const RDNetWorkData* net = netWorkData();
  if (!net || !isUsableBaseUrl(net->getBaseUrl())) {
    // Answered like any other failure: on the main thread's next turn, never inside the call.
    engine::TaskQueue::main().post([client, requestTag, completion = std::move(completion)] {
      // The response is local to this task, so a completion must copy what it wants to keep. The
      // captured shared pointer keeps the client alive meanwhile.
      engine::HttpResponse response;
      response.errorText = "no leaderboard server is configured";
      response.tag = requestTag;
      if (completion) completion(client.get(), &response);
    });
    return;
  }
  engine::HttpRequest request;
  request.url = net->getBaseUrl() + pathAndQuery;
  request.method = post ? engine::HttpRequest::Method::Post : engine::HttpRequest::Method::Get;
  request.tag = requestTag;
  request.connectTimeout = kConnectTimeout;
  request.timeout = net->getRequestTimeout();
  request.maxBodyBytes = kMaxBodyBytes;
  request.followRedirects = false;
  // Holds the client weakly, so a pending callback does not itself prolong the client's life.
  client->send(std::move(request), [weakClient = std::weak_ptr<engine::HttpClient>(client),
                                    completion = std::move(completion)](const engine::HttpResponse& response) {
    // The temporary from lock() lives until the completion returns, so the client cannot vanish
    // during the call. The pointer is null if the client is already gone.
    if (completion) completion(weakClient.lock().get(), &response);
  });
}

bool LeaderBoard::checkRegistOrCommitSuccess(const engine::HttpResponse* response) {
  if (!response) {
    engine::log("No Response");
    return false;
  }
  if (!response->succeed) {
    engine::log("Error buffer: %s", response->errorText.c_str());
    return false;
  }
  // An empty body is a failure even when the transfer succeeded.
  if (response->body.empty()) return false;
  engine::log("checkRegistOrCommit info: %s", loggableBody(response->body).c_str());
  rapidjson::Document document;
  if (!parse(document, reinterpret_cast<const char*>(response->body.data()), response->body.size())) {
    engine::log("GetParseError");
    return false;
  }
  engine::log("checkRegistOrCommit 1");
  if (document.IsArray()) {
    engine::log("checkRegistOrCommit 3");
    bool succeeded = false;
    for (const rapidjson::Value& element : document.GetArray()) {
      if (!element.IsObject()) continue;
      const auto status = element.FindMember("status");
      if (status == element.MemberEnd()) continue;
      engine::log("checkRegistOrCommit3 has status");
      // One accepted element is enough: statuses 0 and 2 give true, and an empty array gives
      // false.
      succeeded = succeeded || isPositiveInteger(status->value);
    }
    return succeeded;
  }
  engine::log("checkRegistOrCommit 2");
  // A bare number or string is valid JSON but has no members to search.
  if (!document.IsObject()) return false;
  const auto status = document.FindMember("status");
  if (status == document.MemberEnd()) return false;
  engine::log("checkRegistOrCommit 2 has status");
  return isPositiveInteger(status->value);
}

std::vector<LeaderBoard::PlayerData> LeaderBoard::parsePlayerList(const engine::Bytes& body) {
  std::vector<PlayerData> players;
  rapidjson::Document document;
  if (!parse(document, reinterpret_cast<const char*>(body.data()), body.size())) {
    engine::log("Json Parse error:%d", int(document.GetParseError()));
    return players;
  }
  if (!document.IsArray()) {
    engine::log("Json  not array error");
    return players;
  }
  for (const rapidjson::Value& element : document.GetArray()) {
    // Counts stored rows, so skipped elements do not use up the limit.
    if (players.size() == kMaxEntries) break;
    if (!element.IsObject()) continue;
    PlayerData player;
    player.rank = intMember(element, "r", -1);
    player.score = intMember(element, "s", 0);
    // Only a string is parsed as a profile. Otherwise the row is still kept, with its rank and
    // score but no names.
    const auto info = element.FindMember("i");
    if (info != element.MemberEnd() && info->value.IsString())
      readProfile(std::string(info->value.GetString(), info->value.GetStringLength()), player);
    players.push_back(std::move(player));
  }
  return players;
}

}  // namespace moq
