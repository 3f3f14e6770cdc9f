// The leaderboard protocol's pure parts: percent-encoding, the success check of registrations and
// submissions, and the parsing of board answers, which come from the server and from other players.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/HttpRequest.h"
#include "game/runData/LeaderBoard.h"

namespace {

using moq::LeaderBoard;

// Copies by iterator range, so zero bytes inside the text are kept.
engine::Bytes bytes(const std::string& text) {
  return engine::Bytes(text.begin(), text.end());
}

// A failed answer still carries its body. This lets a test show that the transport result decides
// even when the body reports success.
engine::HttpResponse answer(const std::string& body, bool succeed = true) {
  engine::HttpResponse response;
  response.succeed = succeed;
  response.statusCode = succeed ? 200 : 500;
  response.body = bytes(body);
  if (!succeed) response.errorText = "HTTP status 500";
  return response;
}

// A board row's "i": the profile text, escaped into the row's JSON string.
std::string row(const std::string& members, const std::string& profile) {
  std::string escaped;
  for (char c : profile) {
    // Escaping quotes and backslashes is enough for the profiles used here, which hold no control
    // characters.
    if (c == '"' || c == '\\') escaped.push_back('\\');
    escaped.push_back(c);
  }
  return "{" + members + (members.empty() ? "" : ",") + R"("i":")" + escaped + "\"}";
}

TEST(LeaderBoardProtocolTest, UrlEncodeKeepsOnlyUnreservedCharacters) {
  // Every byte is encoded by itself with lower-case digits, and the dot is encoded as well. Bytes
  // such as 0xFF do not have to form valid UTF-8. The length 3 is needed for the text with a zero
  // byte, which would otherwise end after "a".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a.b c", "a%2eb%20c"},
      {"A-Z_~9", "A-Z_~9"},
      {"&=?#+/%", "%26%3d%3f%23%2b%2f%25"},
      {"\xC5\x81\xFF", "%c5%81%ff"},
      {std::string("a\0b", 3), "a%00b"},
      {"", ""},
  };
  for (const auto& [text, encoded] : cases) EXPECT_EQ(LeaderBoard::urlEncode(text), encoded) << text;
  EXPECT_EQ(LeaderBoard::charToHex(0xAB), "ab");
  // Small values keep their leading zero; without it "%5" would swallow the character that
  // follows.
  EXPECT_EQ(LeaderBoard::charToHex(0x05), "05");
}

TEST(LeaderBoardProtocolTest, ARegistrationOrSubmissionSucceedsOnAnIntegerStatusAboveZero) {
  struct Case {
    std::string body;
    bool succeed;
  };
  // In a list one object with a good status is enough, and elements that are no objects are passed
  // over. The largest unsigned 64-bit value must count as positive: read as signed it would be -1.
  // Text and fractions are no integers, and a document that is cut off or followed by more text
  // fails as a whole.
  const std::vector<Case> cases = {
      {R"({"status":1})", true},
      {R"({"status":0})", false},
      {R"({})", false},
      {R"([{"x":1},{"status":2}])", true},
      {R"([{"status":0},{"status":-1}])", false},
      {R"([1,"status",{"status":3}])", true},
      {R"({"status":"1"})", false},
      {R"({"status":1.5})", false},
      {R"({"status":18446744073709551615})", true},
      {R"({"status":-9223372036854775808})", false},
      {R"("status")", false},
      {R"(42)", false},
      {R"({"status":1)", false},
      {R"({"status":1} trailing)", false},
      {"not json", false},
  };
  for (const Case& c : cases) {
    const engine::HttpResponse response = answer(c.body);
    EXPECT_EQ(LeaderBoard::checkRegistOrCommitSuccess(&response), c.succeed) << c.body;
  }
}

TEST(LeaderBoardProtocolTest, TheSuccessCheckLogsEachStepAndFailsWithoutAGoodAnswer) {
  engine::LogCapture log;
  EXPECT_FALSE(LeaderBoard::checkRegistOrCommitSuccess(nullptr));
  EXPECT_TRUE(log.contains("No Response"));
  // The body alone would pass, so the refusal can only come from the failed transport.
  const engine::HttpResponse refused = answer(R"({"status":1})", false);
  EXPECT_FALSE(LeaderBoard::checkRegistOrCommitSuccess(&refused));
  EXPECT_TRUE(log.contains("Error buffer: HTTP status 500"));
  const engine::HttpResponse empty = answer("");
  EXPECT_FALSE(LeaderBoard::checkRegistOrCommitSuccess(&empty));

  // The comparisons below are against the complete log, so lines from earlier steps have to go
  // first.
  log.clear();
  const engine::HttpResponse list = answer(R"([{"x":1},{"status":2}])");
  EXPECT_TRUE(LeaderBoard::checkRegistOrCommitSuccess(&list));
  // A list logs step 3 and an object step 2. The first element has no status and adds no line of
  // its own.
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{R"(checkRegistOrCommit info: [{"x":1},{"status":2}])", "checkRegistOrCommit 1",
                                      "checkRegistOrCommit 3", "checkRegistOrCommit3 has status"}));
  log.clear();
  const engine::HttpResponse object = answer(R"({"status":1})");
  EXPECT_TRUE(LeaderBoard::checkRegistOrCommitSuccess(&object));
  EXPECT_EQ(log.lines(), (std::vector<std::string>{R"(checkRegistOrCommit info: {"status":1})", "checkRegistOrCommit 1",
                                                   "checkRegistOrCommit 2", "checkRegistOrCommit 2 has status"}));
  log.clear();
  const engine::HttpResponse broken = answer("{\"sta");
  EXPECT_FALSE(LeaderBoard::checkRegistOrCommitSuccess(&broken));
  EXPECT_TRUE(log.contains("GetParseError"));
}

TEST(LeaderBoardProtocolTest, BoardRowsTakeWhatIsThereAndDefaultTheRest) {
  const std::string profile =
      R"({"nick":"Nadja","id":"u1","picUrl":"http://127.0.0.1/pic/u1.png","herosTotalLv":18,"herosData":[)"
      R"({"index":0,"hp":1,"atk":2,"sp":3,"spR":4,"cri":5,"criD":6,"count":21},)"
      R"({"index":2,"hp":7,"cri":"9"},"not a hero",{"hp":5}]})";
  // Eight elements, of which five are objects and become rows. The number, the text and the null
  // are dropped without spoiling the rows around them.
  const std::string body = "[" + row(R"("r":3,"s":18)", profile) + "," + row(R"("s":40)", "") + "," +
                           R"({"r":1,"s":2,"i":{"nick":"object"}},)" + row(R"("r":"2","s":2.5)", "[1,2]") +
                           R"(,7,"text",null,)" + row(R"("r":9)", R"({"nick":5,"id":["u9"],"herosData":{}})") + "]";
  const std::vector<LeaderBoard::PlayerData> players = LeaderBoard::parsePlayerList(bytes(body));
  ASSERT_EQ(players.size(), 5u);

  EXPECT_EQ(players[0].rank, 3);
  EXPECT_EQ(players[0].score, 18);
  EXPECT_EQ(players[0].showHeroIndex, -1);
  EXPECT_EQ(players[0].nick, "Nadja");
  EXPECT_EQ(players[0].id, "u1");
  EXPECT_EQ(players[0].picUrl, "http://127.0.0.1/pic/u1.png");
  // Of the four entries two remain: the plain text is no hero, and the last object has no index to
  // file it under.
  ASSERT_EQ(players[0].heroLevels.size(), 2u);
  // Levels are stored in the order hp, atk, sp, spR, cri, criD; "count" is not among them.
  EXPECT_EQ(players[0].heroLevels.at(0), (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
  // Members missing or of the wrong type read as level 1.
  EXPECT_EQ(players[0].heroLevels.at(2), (std::array<int, 6>{7, 1, 1, 1, 1, 1}));

  // Without "r" the rank is -1; an "i" that is no string, or no profile, leaves names and heroes empty.
  EXPECT_EQ(players[1].rank, -1);
  EXPECT_EQ(players[1].score, 40);
  for (size_t i : {1u, 2u, 3u, 4u}) {
    EXPECT_TRUE(players[i].nick.empty()) << i;
    EXPECT_TRUE(players[i].heroLevels.empty()) << i;
  }
  EXPECT_EQ(players[2].rank, 1);
  EXPECT_EQ(players[3].rank, -1);
  // The fraction 2.5 is not accepted as a score and gives 0, just as the rank given as text gives
  // -1.
  EXPECT_EQ(players[3].score, 0);
  EXPECT_EQ(players[4].rank, 9);
  EXPECT_TRUE(players[4].id.empty());
}

TEST(LeaderBoardProtocolTest, AnswersThatAreNoBoardGiveNoRows) {
  engine::LogCapture log;
  // Nesting this deep would exhaust the stack of a parser that calls itself for each level. The
  // point of this case is that the call returns at all, with no rows.
  const std::string deep = std::string(300000, '[') + std::string(300000, ']');
  for (const std::string& body : {std::string("{\"r\":1}"), std::string("[{\"r\":1,\"s\":2,\"i\":\"x\"}"),
                                  std::string(""), std::string("<html>"), deep}) {
    EXPECT_TRUE(LeaderBoard::parsePlayerList(bytes(body)).empty()) << body.substr(0, 20);
  }
  EXPECT_TRUE(log.contains("Json  not array error"));
  EXPECT_TRUE(log.contains("Json Parse error:"));
}

TEST(LeaderBoardProtocolTest, PeerDataIsBoundedForDisplay) {
  // 30 rows: the player's own and twenty others are kept.
  std::string body = "[";
  for (int i = 0; i < 30; ++i) body += (i ? "," : "") + row(R"("r":)" + std::to_string(i), "");
  body += "]";
  EXPECT_EQ(LeaderBoard::parsePlayerList(bytes(body)).size(), LeaderBoard::kMaxEntries);

  // A long nick is cut to 64 code points, broken UTF-8 is replaced; levels are clamped for the showcase.
  std::string nick;
  for (int i = 0; i < 70; ++i) nick += "\xE6\x9D\xB1";  // 東
  const std::string profile =
      R"({"nick":")" + nick + "\xFF" +
      R"(","herosData":[{"index":1,"hp":2147483647,"atk":-5,"sp":0,"spR":3,"cri":9999,"criD":10000}]})";
  const auto players = LeaderBoard::parsePlayerList(bytes("[" + row(R"("r":1)", profile) + "]"));
  ASSERT_EQ(players.size(), 1u);
  // Each character takes three bytes, so 64 code points are 192 bytes. The cut must count code
  // points, not bytes. The broken byte at the end must not cost the whole row.
  EXPECT_EQ(players[0].nick.size(), 64u * 3);
  // The stored level stays as sent; the limits apply only when levels are read for display.
  EXPECT_EQ(players[0].heroLevels.at(1)[0], INT_MAX);
  // By HeroBasePropertyType: hp, sp, spR, atk, cri, criD.
  EXPECT_EQ(players[0].shownPropertyLevels(1), (std::array<int, 6>{9999, 1, 3, 1, 9999, 9999}));
  // A hero the row does not list shows level 1 everywhere.
  EXPECT_EQ(players[0].shownPropertyLevels(3), (std::array<int, 6>{1, 1, 1, 1, 1, 1}));
}

}  // namespace
