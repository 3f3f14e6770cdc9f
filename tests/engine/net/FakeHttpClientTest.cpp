/*
 * Checks the scripted HTTP client, which needs no network. Answers are set up per URL, send()
 * matches a request to them, and the completion runs when the main TaskQueue is drained, so a test
 * has to drain before it looks at results. Requests that pass the URL check are also recorded,
 * with the client's defaults filled in, and can be inspected afterwards.
 */
#include "engine/net/FakeHttpClient.h"

#include <gtest/gtest.h>

#include "engine/core/TaskQueue.h"

namespace {

using namespace std::chrono_literals;
using engine::HttpRequest;
using engine::HttpResponse;

class FakeHttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::TaskQueue::main().clear(); }
  void TearDown() override { engine::TaskQueue::main().clear(); }

  // Returns the answers in the order of the URLs. Each URL doubles as the tag, so a failed check
  // can name its request.
  std::vector<HttpResponse> sendAll(const std::vector<std::string>& urls) {
    std::vector<HttpResponse> answers;
    for (const std::string& url : urls) {
      HttpRequest request;
      request.url = url;
      request.tag = url;
      client.send(request, [&](const HttpResponse& response) { answers.push_back(response); });
    }
    // Nothing completes inside send(); everything in the next drain.
    EXPECT_TRUE(answers.empty());
    engine::TaskQueue::main().drain();
    return answers;
  }

  engine::FakeHttpClient client;
};

TEST_F(FakeHttpClientTest, AnswersFromTheScript) {
  client.respond("http://lb/ok", 200, "[1]");
  client.respond("http://lb/gone", 404, "");
  client.fail("http://lb/down", "Couldn't connect to server");
  const std::vector<HttpResponse> answers =
      sendAll({"http://lb/ok", "http://lb/gone", "http://lb/down", "http://lb/x"});
  ASSERT_EQ(answers.size(), 4u);
  EXPECT_TRUE(answers[0].succeed);
  EXPECT_EQ(std::string(answers[0].body.begin(), answers[0].body.end()), "[1]");
  EXPECT_EQ(answers[0].tag, "http://lb/ok");
  // An answer did arrive, but a 404 counts as a failure, as with the real client.
  EXPECT_FALSE(answers[1].succeed);
  EXPECT_EQ(answers[1].statusCode, 404);
  EXPECT_FALSE(answers[2].succeed);
  EXPECT_EQ(answers[2].errorText, "Couldn't connect to server");
  // A URL without a script still completes, with an error naming it, so a forgotten script shows
  // at once.
  EXPECT_EQ(answers[3].errorText, "no scripted answer for http://lb/x");
}

TEST_F(FakeHttpClientTest, OnlyHttpAndHttpsUrlsGoOut) {
  // The scheme is matched without regard to case.
  client.respond("HTTPS://lb/ok", 200, "");
  const std::vector<HttpResponse> answers =
      sendAll({"ftp://lb/file", "file:///etc/passwd", "", "http://", "lb/index", "HTTPS://lb/ok"});
  ASSERT_EQ(answers.size(), 6u);
  // Stops before the last answer, the one good URL. The five others include an empty one and one
  // with a scheme but no host.
  for (size_t i = 0; i + 1 < answers.size(); ++i) {
    EXPECT_FALSE(answers[i].succeed) << answers[i].tag;
    EXPECT_EQ(answers[i].errorText, "unsupported URL: only http and https are sent") << answers[i].tag;
  }
  EXPECT_TRUE(answers.back().succeed);
  // Refused URLs are not recorded as requests.
  ASSERT_EQ(client.requests().size(), 1u);
}

TEST_F(FakeHttpClientTest, RequestsTakeTheClientDefaultsTheyDoNotSet) {
  client.respond("http://lb/a", 200, std::string(64, 'x'));
  client.setConnectTimeout(10s);
  client.setMaxBodyBytes(32);
  HttpRequest own;
  own.url = "http://lb/a";
  // An explicit zero is a value of its own and must not be taken for "not set", which would give
  // it the default of 10 s.
  own.connectTimeout = 0ms;
  own.timeout = 5s;
  HttpRequest plain;
  plain.url = "http://lb/a";
  std::vector<HttpResponse> answers;
  for (const HttpRequest& request : {own, plain}) {
    client.send(request, [&](const HttpResponse& response) { answers.push_back(response); });
  }
  engine::TaskQueue::main().drain();
  ASSERT_EQ(client.requests().size(), 2u);
  EXPECT_EQ(*client.requests()[0].connectTimeout, 0ms);
  EXPECT_EQ(*client.requests()[0].timeout, 5s);
  EXPECT_EQ(*client.requests()[1].connectTimeout, 10s);
  EXPECT_EQ(*client.requests()[1].timeout, engine::HttpClient::kDefaultTimeout);
  ASSERT_EQ(answers.size(), 2u);
  // The scripted body of 64 bytes is held against the cap of 32, so scripted answers obey the
  // limit too.
  EXPECT_EQ(answers[1].errorText, "response body larger than 32 bytes");
}

}  // namespace
