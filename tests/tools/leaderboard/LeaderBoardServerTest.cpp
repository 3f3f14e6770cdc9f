// The local leaderboard server as any HTTP client sees it: boards ranked and sliced, the player's own row
// first, query values decoded, bad requests refused, faults played in order per endpoint, the store kept
// in its file, and pictures that decode.
#include "tools/leaderboard/LeaderBoardServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <rapidjson/document.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "tests/support/TestFiles.h"

namespace {

using namespace std::chrono_literals;
using leaderboard::Endpoint;
using leaderboard::Fault;
using leaderboard::LeaderBoardServer;

// A board row as the client reads it: rank and score, -1 when absent; the profile's nick.
struct Row {
  int rank;
  int score;
  std::string nick;
  bool operator==(const Row&) const = default;
};

// Found through the argument's namespace by gtest, so a failed comparison prints the rows as text
// rather than raw bytes.
std::ostream& operator<<(std::ostream& out, const Row& row) {
  return out << "{" << row.rank << ", " << row.score << ", " << row.nick << "}";
}

// Each test talks over a real socket to its own server, which keeps its boards in memory unless
// start() names a file. A test that wants other options calls server.stop() and then start()
// again. That also replaces the client, which is tied to the port of one run.
class LeaderBoardServerTest : public testing::Test {
 protected:
  void SetUp() override { start(); }

  void start(const std::string& prefix = "", const std::string& database = ":memory:") {
    LeaderBoardServer::Options options;
    options.prefix = prefix;
    options.database = database;
    ASSERT_TRUE(server.start(options));
    // The port is asked for after the server has started, so the client reaches this very run.
    client = std::make_unique<httplib::Client>("127.0.0.1", server.port());
    // Bounds a request that gets no answer to five seconds, so that it fails instead of hanging
    // the test.
    client->set_read_timeout(5, 0);
  }

  // The body is empty because the endpoints take their values from the query string.
  httplib::Result post(const std::string& target) { return client->Post(target.c_str(), "", "text/plain"); }
  httplib::Result get(const std::string& target) { return client->Get(target.c_str()); }

  // Registers the profile first and then commits the score, each with appid "app". The uid goes
  // unescaped into both the query and the JSON text, so it must be a plain word.
  void registerAndScore(const std::string& uid, const std::string& tag, int score) {
    const std::string info = "%7b%22nick%22%3a%22" + uid + "%22%7d";  // {"nick":"UID"}
    ASSERT_EQ(post("/index/commit_info?uid=" + uid + "&appid=app&info=" + info)->status, 200);
    ASSERT_EQ(post("/index/commit?uid=" + uid + "&appid=app&tag=" + tag + "&score=" + std::to_string(score))->status,
              200);
  }

  // Returns the rows in the order of the answer, own row first. A failed request, a status other
  // than 200 or a body that is no array gives an empty list, which no expected board equals.
  std::vector<Row> board(const std::string& uid, const std::string& tag, int start, int end) {
    auto result = get("/index/mobile_sv?uid=" + uid + "&appid=app&start=" + std::to_string(start) +
                      "&end=" + std::to_string(end) + "&tag=" + tag);
    std::vector<Row> rows;
    if (!result || result->status != 200) return rows;
    rapidjson::Document document;
    document.Parse(result->body.c_str());
    if (!document.IsArray()) return rows;
    for (const auto& element : document.GetArray()) {
      Row row{-1, -1, ""};
      if (element.HasMember("r")) row.rank = element["r"].GetInt();
      if (element.HasMember("s")) row.score = element["s"].GetInt();
      // The member "i" is a string that itself holds JSON, so it needs a second parse. Text that
      // is no object, as for an unregistered player, leaves the nick empty.
      rapidjson::Document info;
      info.Parse(element["i"].GetString());
      if (info.IsObject() && info.HasMember("nick")) row.nick = info["nick"].GetString();
      rows.push_back(row);
    }
    return rows;
  }

  LeaderBoardServer server;
  std::unique_ptr<httplib::Client> client;
};

TEST_F(LeaderBoardServerTest, BoardsRankByScoreWithThePlayersOwnRowFirst) {
  registerAndScore("ann", "all", 40);
  registerAndScore("bob", "all", 18);
  registerAndScore("cid", "all", 40);  // ties with ann, who got there first
  registerAndScore("dan", "all", 5);
  registerAndScore("bob", "hero1", 7);  // another board
  registerAndScore("dan", "all", 50);   // the latest score counts

  // The positions start and end count from zero and include both ends: 0 to 19 covers the whole
  // board here, while 1 to 2 below gives ranks 2 and 3. The own row comes on top of the slice, so
  // bob appears twice.
  EXPECT_EQ(board("bob", "all", 0, 19),
            (std::vector<Row>{{4, 18, "bob"}, {1, 50, "dan"}, {2, 40, "ann"}, {3, 40, "cid"}, {4, 18, "bob"}}));
  // A slice of the ranks, and a range that holds nothing.
  EXPECT_EQ(board("ann", "all", 1, 2), (std::vector<Row>{{2, 40, "ann"}, {2, 40, "ann"}, {3, 40, "cid"}}));
  EXPECT_EQ(board("ann", "all", 5, 2), (std::vector<Row>{{2, 40, "ann"}}));
  // A player without a score on the board: no rank and no score in the own row.
  EXPECT_EQ(board("ann", "hero1", 0, 19), (std::vector<Row>{{-1, -1, "ann"}, {1, 7, "bob"}}));
  // Nobody registered under that id.
  EXPECT_EQ(board("zed", "hero1", 0, 19), (std::vector<Row>{{-1, -1, ""}, {1, 7, "bob"}}));
}

TEST_F(LeaderBoardServerTest, QueryValuesArePercentDecodedAndLogged) {
  client->set_url_encode(false);  // the target goes out byte for byte
  // Hex digits of either case decode, "+" stays a plus, and "%zz", being no valid escape, is kept
  // as it is. The "%26" must be decoded only after the query is split at "&", or the appid would
  // end at "x".
  ASSERT_EQ(post("/index/commit?uid=a%2eb%2Ec+d%20e%zz&appid=x%26y&tag=all&score=-3")->status, 200);
  // The order of arguments is appid, tag, uid, unlike the order in the query.
  EXPECT_EQ(server.score("x&y", "all", "a.b.c+d e%zz"), -3);
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].path, "/index/commit");
  EXPECT_EQ(requests[0].rawQuery, "uid=a%2eb%2Ec+d%20e%zz&appid=x%26y&tag=all&score=-3");
  EXPECT_EQ(requests[0].param("uid"), "a.b.c+d e%zz");
  EXPECT_EQ(requests[0].contentLength, "0");
  // A parameter that was not sent reads as an empty string.
  EXPECT_EQ(requests[0].param("missing"), "");
}

// The 400 cases lack a needed value or carry a score that is no whole number or exceeds the 32-bit
// limit of 2147483647. The 404 cases use the wrong method for a known path, or an unknown path.
TEST_F(LeaderBoardServerTest, BadRequestsAreRefused) {
  struct Case {
    std::string method;
    std::string target;
    int status;
  };
  const std::vector<Case> cases = {
      {"POST", "/index/commit?uid=u&appid=a&tag=all", 400},
      {"POST", "/index/commit?uid=u&appid=a&tag=all&score=12x", 400},
      {"POST", "/index/commit?uid=u&appid=a&tag=all&score=99999999999", 400},
      {"POST", "/index/commit?appid=a&tag=all&score=1", 400},
      {"POST", "/index/commit_info?uid=u&appid=a", 400},
      {"GET", "/index/mobile_sv?uid=u&appid=a&start=0&tag=all", 400},
      {"GET", "/index/commit?uid=u&appid=a&tag=all&score=1", 404},
      {"POST", "/index/mobile_sv?uid=u&appid=a&start=0&end=19&tag=all", 404},
      {"GET", "/elsewhere", 404},
  };
  for (const Case& c : cases) {
    auto result = c.method == "GET" ? get(c.target) : post(c.target);
    ASSERT_TRUE(result) << c.target;
    EXPECT_EQ(result->status, c.status) << c.target;
    EXPECT_EQ(result->body, R"({"status":0})") << c.target;
  }
  // The refused commits named this player, board and app, so a score here would mean that one was
  // stored before it was checked.
  EXPECT_FALSE(server.score("a", "all", "u").has_value());
}

TEST_F(LeaderBoardServerTest, EndpointsLiveUnderThePrefix) {
  server.stop();
  start("/lb");
  EXPECT_EQ(server.baseUrl(), "http://127.0.0.1:" + std::to_string(server.port()) + "/lb");
  EXPECT_EQ(post("/index/commit?uid=u&appid=a&tag=all&score=1")->status, 404);
  EXPECT_EQ(post("/lb/index/commit?uid=u&appid=a&tag=all&score=1")->status, 200);
  EXPECT_EQ(get("/lb/pic/u.png")->status, 200);
}

// Five faults are queued for commits, and each commit uses up one. The sixth commit finds the
// queue empty and is answered normally.
TEST_F(LeaderBoardServerTest, FaultsArePlayedInOrderForTheirEndpointOnly) {
  server.queueFault(Endpoint::Commit, Fault::reply(500, "busy", "text/plain"));
  server.queueFault(Endpoint::Commit, Fault::redirect("http://127.0.0.1:1/"));
  server.queueFault(Endpoint::Commit, Fault::truncate());
  server.queueFault(Endpoint::Commit, Fault::drop());
  server.queueFault(Endpoint::Commit, Fault::late(300ms));
  // Gives each request its own connection, so one that a fault has cut is not used again for the
  // next.
  client->set_keep_alive(false);

  // The board is not affected.
  EXPECT_EQ(board("u", "all", 0, 19).size(), 1u);

  auto busy = post("/index/commit?uid=u&appid=a&tag=all&score=1");
  EXPECT_EQ(busy->status, 500);
  EXPECT_EQ(busy->body, "busy");
  EXPECT_FALSE(server.score("a", "all", "u").has_value()) << "a scripted reply stores nothing";

  auto redirect = post("/index/commit?uid=u&appid=a&tag=all&score=2");
  // The client does not follow redirects unless told to, so the 302 itself arrives here.
  EXPECT_EQ(redirect->status, 302);
  EXPECT_EQ(redirect->get_header_value("Location"), "http://127.0.0.1:1/");

  // Truncated: the real answer (stored), cut short; dropped: no answer at all.
  EXPECT_FALSE(post("/index/commit?uid=u&appid=a&tag=all&score=3"));
  EXPECT_EQ(server.score("a", "all", "u"), 3);
  EXPECT_FALSE(post("/index/commit?uid=u&appid=a&tag=all&score=4"));
  // Still 3 from the truncated commit: a dropped request is not stored, so the 4 never reached the
  // board.
  EXPECT_EQ(server.score("a", "all", "u"), 3);

  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(post("/index/commit?uid=u&appid=a&tag=all&score=5")->status, 200);
  // The late answer is a normal one, only held back, so both the status and the delay are checked.
  EXPECT_GE(std::chrono::steady_clock::now() - started, 300ms);
  EXPECT_EQ(post("/index/commit?uid=u&appid=a&tag=all&score=6")->status, 200);
  EXPECT_EQ(server.score("a", "all", "u"), 6);
}

TEST_F(LeaderBoardServerTest, ASilentConnectionEndsWhenTheServerStops) {
  // The 60 seconds are far longer than the test may take, so only stop() can end the wait in time.
  server.queueFault(Endpoint::Board, Fault::silent(60s));
  // The request blocks until the connection ends, so it needs a thread of its own. The loop below
  // waits until the server has logged it; stopping earlier could miss the silent connection
  // altogether.
  std::thread waiting([this] { EXPECT_FALSE(get("/index/mobile_sv?uid=u&appid=a&start=0&end=1&tag=all")); });
  while (server.requests().empty()) std::this_thread::sleep_for(1ms);
  const auto started = std::chrono::steady_clock::now();
  server.stop();
  waiting.join();
  // Three seconds lie below the client's read timeout of five, so a wait that ended by that
  // timeout would fail here.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
}

TEST_F(LeaderBoardServerTest, TheStoreOutlivesTheServer) {
  testing_support::TempDir dir;
  const std::string file = dir.str() + "/boards.sqlite";
  server.stop();
  start("", file);
  registerAndScore("ann", "hero3", 12);
  server.stop();
  start("", file);
  // This server has received no commit since it started, so the score can only come from the file.
  EXPECT_EQ(server.score("app", "hero3", "ann"), 12);
  EXPECT_EQ(server.profile("app", "ann"), R"({"nick":"ann"})");
  // A database that cannot be opened is reported, not served.
  server.stop();
  LeaderBoardServer::Options options;
  options.database = dir.str() + "/missing/folder/boards.sqlite";
  EXPECT_FALSE(server.start(options));
}

TEST_F(LeaderBoardServerTest, PicturesArePngsThatDependOnTheName) {
  auto first = get("/pic/u1.png");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->get_header_value("Content-Type"), "image/png");
  // The body arrives as a string, while the decoder takes a vector of bytes.
  const std::vector<uint8_t> bytes(first->body.begin(), first->body.end());
  const auto image = engine::Image::decode(bytes, "u1.png");
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width, 8);
  // The same name must give the same bytes on each request, and another name different ones.
  EXPECT_EQ(get("/pic/u1.png")->body, first->body);
  EXPECT_NE(get("/pic/u2.png")->body, first->body);
}

}  // namespace
