// The network record against the local leaderboard server: registering, submitting and fetching every
// board, the done mask and the pending count, the board cache, the configuration, and every fault the
// server can play, each ending as a failure with nothing lost.
#include "game/runData/RDNetWorkData.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "engine/core/Log.h"
#include "tests/game/runData/LeaderBoardFixture.h"

namespace {

using leaderboard::Endpoint;
using leaderboard::Fault;
using leaderboard_test::LeaderBoardTest;
using moq::RDNetWorkData;
using namespace std::chrono_literals;

// Four heroes whose six levels (by HeroBasePropertyType) all differ, so a mix-up of the mapping shows.
std::vector<moq::NetWorkHeroLevels> fourHeroes() {
  // The levels stand in the order hp, sp, regeneration, attack, critical chance, critical damage.
  // Their sums are 21, 12, 6 and 39, together 78, and these are the scores the boards are expected
  // to hold.
  return {{0, {1, 2, 3, 4, 5, 6}}, {1, {2, 2, 2, 2, 2, 2}}, {2, {1, 1, 1, 1, 1, 1}}, {3, {9, 8, 7, 6, 5, 4}}};
}

// The record answers through callbacks on later turns. The helpers below therefore start a call,
// pump until one of its callbacks has run, and turn the outcome into a return value, so that a
// test reads as a plain sequence. The hero source supplies the levels for both the profile and the
// board scores.
class RDNetWorkDataTest : public LeaderBoardTest {
 protected:
  // The base set-up runs first, since the hero source is attached to the record it prepares.
  void SetUp() override {
    LeaderBoardTest::SetUp();
    net().setHeroSource(fourHeroes);
  }

  // Each call runs to its answer; the result says whether it succeeded.
  bool registerNow() {
    // Empty means no answer yet, which is different from a failure. If the pump gives up, the
    // expectation fails and the caller gets false.
    std::optional<bool> ok;
    net().registerUser([&] { ok = true; }, [&] { ok = false; });
    EXPECT_TRUE(pumpUntil([&] { return ok.has_value(); }));
    return ok.value_or(false);
  }
  bool commitNow(int kind) {
    std::optional<bool> ok;
    // Success also requires that the callback names the board that was submitted, so an answer
    // delivered for a different kind counts as a failure.
    net().commitLeaderBoard(
        kind, [&](int k) { ok = k == kind; }, [&](int k) { ok = false; });
    EXPECT_TRUE(pumpUntil([&] { return ok.has_value(); }));
    return ok.value_or(false);
  }
  // An empty result stands for a failed fetch; a list means the success callback ran. The request
  // covers ranks 0 to 19, as many as the tests need for their few players.
  std::optional<RDNetWorkData::PlayerList> fetchNow(int kind) {
    std::optional<RDNetWorkData::PlayerList> list;
    bool failed = false;
    net().getLeaderBoardData(
        kind, 0, 19, [&](int k, const RDNetWorkData::PlayerList& l) { list = l; }, [&](int) { failed = true; });
    EXPECT_TRUE(pumpUntil([&] { return list.has_value() || failed; }));
    return list;
  }
  // Another player on the same server, registered with a board score.
  void addRival(const std::string& uid, const std::string& nick, const std::string& tag, int score) {
    // Two posts are needed: the first stores the player's profile under the id, the second a score
    // under one board tag. The profile is JSON inside a query parameter, so it has to be
    // URL-encoded.
    const std::string base = server.baseUrl();
    const std::string info = R"({"nick":")" + nick + R"(","id":")" + uid + R"(","picUrl":"","herosData":[]})";
    ASSERT_TRUE(postRaw(base + "/index/commit_info?uid=" + uid + "&appid=" + kAppId +
                        "&info=" + moq::LeaderBoard::urlEncode(info)));
    ASSERT_TRUE(postRaw(base + "/index/commit?uid=" + uid + "&appid=" + kAppId + "&tag=" + tag +
                        "&score=" + std::to_string(score)));
  }
  // Sends directly through the HTTP client and past the record under test, so that a rival leaves
  // no trace in its done mask or pending count.
  bool postRaw(const std::string& url) {
    std::optional<bool> ok;
    engine::HttpRequest request;
    request.url = url;
    request.method = engine::HttpRequest::Method::Post;
    http->send(request, [&](const engine::HttpResponse& response) { ok = response.succeed; });
    EXPECT_TRUE(pumpUntil([&] { return ok.has_value(); }));
    return ok.value_or(false);
  }
};

// The text is compared byte for byte, so the order of the fields matters. The protocol puts attack
// second while the level array has it fourth: {1, 2, 3, 4, 5, 6} becomes hp 1, atk 4, sp 2, spR 3,
// cri 5, criD 6.
TEST_F(RDNetWorkDataTest, TheProfileListsEveryHeroWithItsLevelsInProtocolOrder) {
  ASSERT_TRUE(net().initUserData());
  EXPECT_EQ(net().createJsonByUserData(),
            R"({"nick":"Nadja","id":"u1","picUrl":"http://127.0.0.1/pic/u1.png","herosTotalLv":78,"herosData":[)"
            R"({"index":0,"hp":1,"atk":4,"sp":2,"spR":3,"cri":5,"criD":6,"count":21},)"
            R"({"index":1,"hp":2,"atk":2,"sp":2,"spR":2,"cri":2,"criD":2,"count":12},)"
            R"({"index":2,"hp":1,"atk":1,"sp":1,"spR":1,"cri":1,"criD":1,"count":6},)"
            R"({"index":3,"hp":9,"atk":6,"sp":8,"spR":7,"cri":5,"criD":4,"count":39}]})");
  // The array holds the four heroes first and the total last, while board kinds put the total at 0
  // and the heroes at 1 to 4. Hero kinds are therefore shifted by one, and kind 0 takes the last
  // entry. Kind 5 has no score and gives 0.
  EXPECT_EQ(net().getBoardValues(), (std::array<int, 5>{21, 12, 6, 39, 78}));
  // Board kind -> the value it submits.
  for (auto [kind, value] : std::vector<std::pair<int, int>>{{0, 78}, {1, 21}, {2, 12}, {3, 6}, {4, 39}, {5, 0}})
    EXPECT_EQ(net().boardValue(kind), value) << kind;
  EXPECT_EQ(RDNetWorkData::boardTag(4), "hero4");
  EXPECT_EQ(RDNetWorkData::boardTag(-1), "");
}

TEST_F(RDNetWorkDataTest, TheProfileIsWrittenAsJsonWhateverTheNickHolds) {
  // Quotes, a backslash and control characters cannot break out of the text; broken UTF-8 is replaced.
  bridge->profile = R"({"id":"u1","name":"a\"},\"x\":\\ \n\u0001","picture":""})";
  ASSERT_TRUE(net().initUserData());
  EXPECT_EQ(net().getNick(), "a\"},\"x\":\\ \n\x01");
  const std::string escaped = R"({"nick":"a\"},\"x\":\\ \n\u0001","id":"u1",)";
  // Only the beginning is compared, up to the field after the nick. That the id still follows in
  // its place shows that the nick's quotes did not end the text early.
  EXPECT_EQ(net().createJsonByUserData().substr(0, escaped.size()), escaped);
  // Without a hero source the profile can still be built; the heroes play no part in the rest of
  // this test.
  net().setHeroSource({});
  // The byte C3 opens a two-byte character, but a quote follows. It alone becomes the replacement
  // character EF BF BD, and the quote still closes the text.
  bridge->profile = "{\"id\":\"u1\",\"name\":\"bad \xC3\",\"picture\":\"\"}";
  ASSERT_TRUE(net().initUserData());
  const std::string replaced = "{\"nick\":\"bad \xEF\xBF\xBD\",";
  EXPECT_EQ(net().createJsonByUserData().substr(0, replaced.size()), replaced);
}

// The order is the one a client follows: register first, then submit a score, then fetch the board
// that contains it. The rival's 500 beats the total of 78, which puts the player on rank 2, while
// its 3 on hero2 loses to 12.
TEST_F(RDNetWorkDataTest, RegisteringSubmittingAndFetchingEveryBoard) {
  startServer();
  addRival("rival", "Rival", "all", 500);
  addRival("rival", "Rival", "hero2", 3);
  // The rival's own posts are removed from the record, so that the requests counted at the end are
  // the player's alone.
  server.clearRequests();

  ASSERT_TRUE(registerNow());
  // Registration has bit 5 of the mask, and the boards have bits 0 to 4 by their kind. After all
  // five submissions every bit is set, which makes 0x3F.
  EXPECT_EQ(net().getDoneMask(), 1u << 5);
  EXPECT_EQ(server.profile(kAppId, "u1"), net().createJsonByUserData());

  struct Board {
    int kind;
    std::string tag;
    int score;
    int rank;
  };
  const std::vector<Board> boards = {
      {0, "all", 78, 2}, {1, "hero1", 21, 1}, {2, "hero2", 12, 1}, {3, "hero3", 6, 1}, {4, "hero4", 39, 1}};
  for (const Board& board : boards) {
    SCOPED_TRACE(board.tag);
    ASSERT_TRUE(commitNow(board.kind));
    EXPECT_TRUE(net().isDone(board.kind));
    EXPECT_EQ(server.score(kAppId, board.tag, "u1"), board.score);

    const auto list = fetchNow(board.kind);
    ASSERT_TRUE(list.has_value());
    // The player's own row first, then the ranks in order.
    ASSERT_GE(list->size(), 2u);
    // Row 0 repeats the player's own entry, which moves the ranking along by one: rank 1 is at
    // index 1, and rank 2 on the total board at index 2. The rank therefore serves directly as the
    // index below.
    EXPECT_EQ((*list)[0].rank, board.rank);
    EXPECT_EQ((*list)[0].score, board.score);
    EXPECT_EQ((*list)[0].nick, "Nadja");
    // A received row keeps the levels in protocol order, so attack is second here, unlike in the
    // hero source.
    EXPECT_EQ((*list)[0].heroLevels.at(0), (std::array<int, 6>{1, 4, 2, 3, 5, 6}));
    EXPECT_EQ((*list)[size_t(board.rank)].id, "u1");
  }
  EXPECT_EQ(net().getDoneMask(), 0x3Fu);
  EXPECT_EQ(net().getPendingCount(), 0);

  // What went over the wire: registrations and submissions are POSTs with an empty body; the board
  // fetches ask for ranks 0 to 19 of their tag.
  const auto requests = server.requests();
  // One registration, then a submission and a fetch for each of five boards: 1 + 5 * 2 = 11.
  ASSERT_EQ(requests.size(), 11u);
  EXPECT_EQ(requests[0].path, "/index/commit_info");
  // The comparison ends at the name of the info parameter, because the encoded profile follows it.
  // The dot in the application id is sent as %2e.
  EXPECT_EQ(requests[0].rawQuery.substr(0, 33), "uid=u1&appid=ruckwerk%2etest&info");
  for (size_t i = 0; i < requests.size(); ++i) {
    // Index 0 is the registration. After it submissions have odd indexes and fetches even ones,
    // since the loop above waits for each answer before the next call.
    const bool fetch = i > 0 && i % 2 == 0;
    EXPECT_EQ(requests[i].method, fetch ? "GET" : "POST") << i;
    if (!fetch) {
      EXPECT_EQ(requests[i].contentLength, "0") << i;
      EXPECT_TRUE(requests[i].body.empty()) << i;
    }
  }
  EXPECT_EQ(requests[2].path, "/index/mobile_sv");
  EXPECT_EQ(requests[2].rawQuery, "uid=u1&appid=ruckwerk%2etest&start=0&end=19&tag=all");
  EXPECT_EQ(requests[3].rawQuery, "uid=u1&appid=ruckwerk%2etest&tag=hero1&score=21");
}

// An id holding &, =, # or ? would split or cut the query if it were sent raw, and a raw + could
// be read as a space. Each of these is percent-encoded, and the space becomes %20.
TEST_F(RDNetWorkDataTest, NonAsciiNicknamesAndOddIdsRoundTrip) {
  startServer();
  const std::string nick = "Łódź 東京 🐉 \"quoted\" & more";
  bridge->profile = R"({"id":"a&b=c d.e#?+","name":"Łódź 東京 🐉 \"quoted\" & more","picture":"http://x/p?q=1&r"})";
  ASSERT_TRUE(registerNow());
  ASSERT_TRUE(commitNow(0));
  // The ids reach the server whole, and the nick comes back through another player's board.
  EXPECT_TRUE(server.score(kAppId, "all", "a&b=c d.e#?+").has_value());
  EXPECT_NE(server.requests().back().rawQuery.find("uid=a%26b%3dc%20d%2ee%23%3f%2b&"), std::string::npos);
  // The bridge now names a different player, so the nick checked below has to come from the
  // server's row and not from the local profile. Row 0 is the own entry, and the ranked player
  // follows at index 1.
  bridge->profile = leaderboard_test::profileJson("other", "Other", "");
  const auto list = fetchNow(0);
  ASSERT_TRUE(list.has_value());
  ASSERT_EQ(list->size(), 2u);
  EXPECT_EQ((*list)[1].nick, nick);
  EXPECT_EQ((*list)[1].id, "a&b=c d.e#?+");
  EXPECT_EQ((*list)[1].picUrl, "http://x/p?q=1&r");
}

// Keeping both slashes would ask for /lb//index, and resolving the endpoint against the host alone
// would lose /lb.
TEST_F(RDNetWorkDataTest, TheBaseUrlsPathIsKept) {
  // The configured base ends in a slash: it is dropped once, and the endpoints follow the path.
  startServer("/lb", "/");
  EXPECT_EQ(net().getBaseUrl(), server.baseUrl());
  ASSERT_TRUE(registerNow());
  ASSERT_TRUE(commitNow(3));
  ASSERT_TRUE(fetchNow(3).has_value());
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].path, "/lb/index/commit_info");
  EXPECT_EQ(requests[1].path, "/lb/index/commit");
  EXPECT_EQ(requests[2].path, "/lb/index/mobile_sv");
}

// A server runs although no configuration points to it: its empty request list at the end is the
// evidence that nothing was sent.
TEST_F(RDNetWorkDataTest, WithoutAUsableServerNothingIsSentAndEveryCallFails) {
  startServer();
  // The platform lacks the value ("{}"), names none, or names a scheme other than http and https.
  for (const char* base : {"{}", "", "ftp://127.0.0.1/", "file:///etc/passwd", "127.0.0.1:80"}) {
    SCOPED_TRACE(base);
    configure(base);
    bool failedInCall = false;
    // These two flags are raised by the failure callbacks, and the fetch must also report its own
    // kind, 1. The registration uses an optional, so that success, failure and no answer can be
    // told apart.
    bool committed = false, fetched = false;
    std::optional<bool> registered;
    net().registerUser([&] { registered = true; }, [&] { registered = false; });
    net().commitLeaderBoard(
        0, [&](int) {}, [&](int) { committed = true; });
    net().getLeaderBoardData(
        1, 0, 19, [&](int, const RDNetWorkData::PlayerList&) {}, [&](int kind) { fetched = kind == 1; });
    // The state is taken before any pumping, so it shows what happened during the three calls
    // themselves.
    failedInCall = registered.has_value() || committed || fetched;
    EXPECT_FALSE(failedInCall) << "failures arrive on a later turn, never inside the call";
    // Only the board fetch is counted as pending; the registration and the submission are not. The
    // count stays up until the failure has been delivered.
    EXPECT_EQ(net().getPendingCount(), 1);
    EXPECT_TRUE(pumpUntil([&] { return registered.has_value() && committed && fetched; }));
    EXPECT_EQ(registered, false);
    EXPECT_EQ(net().getPendingCount(), 0);
    EXPECT_EQ(net().getDoneMask(), 0u);
  }
  EXPECT_TRUE(server.requests().empty());
  // Without an application id init says so.
  configure(server.baseUrl(), "{}");
  EXPECT_EQ(net().getAppId(), "");
}

// Here the failure arrives inside the call, with no pumping in between, unlike the failures caused
// by an unusable server address. The four profiles are an empty id, an object without one, text
// that is no JSON, and JSON that is no object.
TEST_F(RDNetWorkDataTest, WithoutAProfileIdRegistrationFailsAtOnce) {
  startServer();
  for (const std::string& profile : {leaderboard_test::profileJson("", "Nobody", ""), std::string("{}"),
                                     std::string("not json"), std::string("[1]")}) {
    SCOPED_TRACE(profile);
    bridge->profile = profile;
    // Configured again after the profile is replaced, so that each case starts from its own
    // profile and not from the previous one.
    configure(server.baseUrl());
    bool failed = false;
    net().registerUser([] {}, [&] { failed = true; });
    EXPECT_TRUE(failed);
    EXPECT_FALSE(net().isLogined());
  }
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(RDNetWorkDataTest, EveryFaultFailsTheRequestAndALaterRetrySucceeds) {
  startServer();
  // The 1.5 seconds must stay below the 5 seconds of the silent server, so that the record gives
  // up by itself and the time limit checked in the loop holds.
  net().setRequestTimeout(1500ms);
  ASSERT_TRUE(registerNow());
  // A 5 MiB answer and one nested 300,000 deep.
  const std::string huge = R"({"status":1,"pad":")" + std::string(5 * 1024 * 1024, 'x') + "\"}";
  // Well-formed JSON, but a parser that calls itself for each level could run out of stack on it,
  // so depth has to be a reason to refuse.
  const std::string deep = std::string(300000, '[') + std::string(300000, ']');
  struct Case {
    std::string name;
    Fault fault;
    int times = 1;
  };
  // Some answers are right in all but one respect: the 500 and the huge one both carry status 1,
  // so neither the HTTP code nor the size may be ignored. The status also has to be a number, as
  // the text "1" is refused.
  const std::vector<Case> faults = {
      {"500", Fault::reply(500, R"({"status":1})")},
      {"not json", Fault::reply(200, "<html>busy</html>", "text/html")},
      {"empty", Fault::reply(200, "")},
      {"status as text", Fault::reply(200, R"({"status":"1"})")},
      {"status 0", Fault::reply(200, R"({"status":0})")},
      {"a number", Fault::reply(200, "1")},
      {"huge", Fault::reply(200, huge)},
      {"deep", Fault::reply(200, deep)},
      {"truncated", Fault::truncate()},
      // libcurl tries once more, on a new connection, when a kept-alive one dies before answering.
      {"dropped", Fault::drop(), 2},
      {"silent", Fault::silent(5s)},
      {"redirect", Fault::redirect(server.baseUrl() + "/elsewhere")},
  };
  for (const Case& c : faults) {
    SCOPED_TRACE(c.name);
    // A queued fault is used up by one request. The dropped connection needs two, or the repeated
    // attempt would reach the working server and succeed.
    for (int i = 0; i < c.times; ++i) server.queueFault(Endpoint::Commit, c.fault);
    // The previous round ended with a successful submission that set bit 2. Without clearing it,
    // the check after the fault would find the board done.
    net().clearDoneMask();
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(commitNow(2));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    EXPECT_FALSE(net().isDone(2));
    // Removes a fault that was not used up, so that the retry is answered normally.
    server.clearFaults();
    // Nothing lost: the next try gets through and the server holds the score.
    EXPECT_TRUE(commitNow(2));
    EXPECT_TRUE(net().isDone(2));
    EXPECT_EQ(server.score(kAppId, "hero2", "u1"), 12);
  }
  // The redirect was not followed.
  for (const auto& request : server.requests()) EXPECT_EQ(request.path.find("/elsewhere"), std::string::npos);
}

// A fetch raises the count when it starts, and each way of ending has to lower it exactly once, or
// it would never return to 0.
TEST_F(RDNetWorkDataTest, BoardFaultsFailAndThePendingCountAlwaysComesBack) {
  startServer();
  net().setRequestTimeout(1500ms);
  ASSERT_TRUE(registerNow());
  ASSERT_TRUE(commitNow(0));
  struct Case {
    std::string name;
    Fault fault;
    int times = 1;
  };
  // A board answer must be a list with at least one object in it: a single object, an empty list
  // and a list of other values all fail. The answer after 3 seconds comes too late for the
  // 1.5-second limit.
  const std::vector<Case> faults = {
      {"500", Fault::reply(500, "[]")},        {"object", Fault::reply(200, R"({"r":1,"s":2,"i":""})")},
      {"empty list", Fault::reply(200, "[]")}, {"no objects", Fault::reply(200, R"([1,"x",null,[]])")},
      {"truncated", Fault::truncate()},        {"dropped", Fault::drop(), 2},
      {"silent", Fault::silent(5s)},           {"slow", Fault::late(3s)},
  };
  for (const Case& c : faults) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < c.times; ++i) server.queueFault(Endpoint::Board, c.fault);
    EXPECT_FALSE(fetchNow(0).has_value());
    EXPECT_EQ(net().getPendingCount(), 0);
    server.clearFaults();
  }
  // Several at once: the count follows them out.
  for (int i = 0; i < 3; ++i) server.queueFault(Endpoint::Board, Fault::late(100ms));
  // Success and failure both count as an answer, because no score was submitted to boards 1 to 3
  // in this test. Four fetches start before any pumping, so all four are pending at once.
  int answered = 0;
  for (int kind : {0, 1, 2, 3}) {
    net().getLeaderBoardData(
        kind, 0, 19, [&](int, const RDNetWorkData::PlayerList&) { ++answered; }, [&](int) { ++answered; });
  }
  EXPECT_EQ(net().getPendingCount(), 4);
  EXPECT_TRUE(pumpUntil([&] { return answered == 4; }));
  EXPECT_EQ(net().getPendingCount(), 0);
  // A late answer within the timeout is still an answer.
  server.queueFault(Endpoint::Board, Fault::late(200ms));
  EXPECT_TRUE(fetchNow(0).has_value());
}

// A missing or wrongly typed field gets a default and the row stays: no rank gives -1, no score or
// a text score gives 0. All six rows are kept, so their indexes still match the order sent.
TEST_F(RDNetWorkDataTest, RowsFromOtherPlayersAreReadDefensively) {
  startServer();
  ASSERT_TRUE(registerNow());
  const std::string intMax = std::to_string(INT_MAX);
  const std::string hostile =
      R"([{"r":1,"s":5,"i":"{\"nick\":\"me\"}"},{"s":9,"i":"{\"nick\":\"no rank\"}"},{"r":2,"i":42},)"
      R"({"r":2,"s":1,"i":"{\"picUrl\":\"file:///etc/passwd\",\"herosData\":[{\"index\":0,\"hp\":)" +
      intMax + R"(,\"atk\":)" + intMax +
      R"(}]}"},{"r":11111,"s":1,"i":"{\"picUrl\":\"dict://127.0.0.1:11211/\""},{"r":3,"s":"x","i":"[[["}])";
  server.queueFault(Endpoint::Board, Fault::reply(200, hostile));
  const auto list = fetchNow(0);
  ASSERT_TRUE(list.has_value());
  ASSERT_EQ(list->size(), 6u);
  EXPECT_EQ((*list)[1].rank, -1);
  EXPECT_EQ((*list)[1].nick, "no rank");
  EXPECT_EQ((*list)[2].score, 0);
  // Duplicate ranks stay as the server sent them.
  EXPECT_EQ((*list)[3].rank, 2);
  EXPECT_EQ((*list)[3].picUrl, "file:///etc/passwd");
  // The row claims INT_MAX for attack, and the levels meant for display are limited to
  // kMaxShownLevel. They are indexed by property type, not in protocol order.
  EXPECT_EQ((*list)[3].shownPropertyLevels(0)[moq::HBPT_Atk], moq::LeaderBoard::kMaxShownLevel);
  EXPECT_EQ((*list)[4].rank, 11111);
  EXPECT_TRUE((*list)[4].picUrl.empty()) << "its profile text is cut off";
  EXPECT_EQ((*list)[5].score, 0);
}

// The first list stored for a kind stays and a later one is ignored. The two differ in length, 1
// and 2, so the size shows which was kept. A kind with nothing stored gives a null pointer, also
// after another kind was filled.
TEST_F(RDNetWorkDataTest, ACachedBoardIsNeverReplaced) {
  RDNetWorkData::PlayerList first(1), second(2);
  first[0].nick = "first";
  EXPECT_EQ(net().getCachedPlayerData(1), nullptr);
  net().cachePlayerData(1, first);
  net().cachePlayerData(1, second);
  ASSERT_NE(net().getCachedPlayerData(1), nullptr);
  EXPECT_EQ(net().getCachedPlayerData(1)->size(), 1u);
  EXPECT_EQ(net().getCachedPlayerData(1)->front().nick, "first");
  EXPECT_EQ(net().getCachedPlayerData(0), nullptr);
}

TEST_F(RDNetWorkDataTest, UserIdsStayOutOfLogsExceptInDebugBuilds) {
  startServer();
  bridge->profile = leaderboard_test::profileJson("secret-uid-42", "N", "");
  // The capture has to exist before the first call. Registration, submission and fetch each send
  // the id in their URL, so all three are run under it.
  engine::LogCapture log;
  ASSERT_TRUE(registerNow());
  ASSERT_TRUE(commitNow(0));
  ASSERT_TRUE(fetchNow(0).has_value());
  bool mentioned = false;
  for (const std::string& line : log.lines()) mentioned = mentioned || line.find("secret-uid-42") != std::string::npos;
#ifdef NDEBUG
  // With NDEBUG defined no captured line may contain the id. Otherwise the full request URL is
  // expected in the log, which also shows that the search above can find it.
  EXPECT_FALSE(mentioned);
#else
  EXPECT_TRUE(log.contains("commitLeaderBoardNewData: " + server.baseUrl() + "/index/commit?uid=secret-uid-42"));
  EXPECT_TRUE(log.contains("Response message: ["));
  EXPECT_TRUE(mentioned);
#endif
}

}  // namespace
