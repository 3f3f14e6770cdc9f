// The libcurl client against a small HTTP server this test runs on 127.0.0.1.
#include "engine/net/CurlHttpClient.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/core/TaskQueue.h"
#include "tests/support/TestFiles.h"

namespace {

using namespace std::chrono_literals;
using engine::HttpRequest;
using engine::HttpResponse;
using Clock = std::chrono::steady_clock;

// Far above the cap of 1000 bytes in the length test, and later used as the cap itself to test the
// exact limit.
constexpr size_t kBigBody = 100000;

// Runs an httplib server on its own thread for as long as the object lives. The routes are set
// before listening starts, and the constructor returns once the server is running, so a test can
// send at once.
class LocalServer {
 public:
  // Plain HTTP, or HTTPS with the certificate and key files given.
  explicit LocalServer(const std::string& certificate = "", const std::string& key = "")
      : server_(certificate.empty() ? std::make_unique<httplib::Server>()
                                    : std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str())),
        scheme_(certificate.empty() ? "http" : "https") {
    // Both kinds of server are held through the base type, so plain and secure servers share the
    // routes below.
    httplib::Server& server = *server_;
    server.Get("/hello",
               [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    server.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
    // Nothing has to answer at this address: the client is expected to refuse the scheme before
    // connecting.
    server.Get("/toftp",
               [](const httplib::Request&, httplib::Response& res) { res.set_redirect("ftp://127.0.0.1/x"); });
    server.Post("/commit", [this](const httplib::Request& req, httplib::Response& res) {
      // Keeps the length header and the body in one string, so an empty POST that does send its
      // length reads "0:". This runs on a server thread; the test reads the value after its
      // exchanges have returned.
      posted_ = req.get_header_value("Content-Length") + ":" + req.body;
      res.set_content(R"({"status":1})", "application/json");
    });
    server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such board", "text/plain");
    });
    server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      // Waits for release() or the destructor, but no longer than 5 s, so a forgotten release
      // cannot block the server for good.
      const auto until = Clock::now() + 5s;
      while (!released_ && Clock::now() < until) std::this_thread::sleep_for(10ms);
      res.set_content("late", "text/plain");
    });
    server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(kBigBody, 'b'), "application/octet-stream");
    });
    // Without a length up front, so only the bytes as they arrive can tell the answer is too long.
    server.Get("/bigchunked", [](const httplib::Request&, httplib::Response& res) {
      // The offset is the number of bytes sent so far: ten chunks go out at offsets 0 to 90000,
      // and the call at 100000 ends the body.
      res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
        const std::string chunk(10000, 'c');
        if (offset < kBigBody) {
          sink.write(chunk.data(), chunk.size());
        } else {
          sink.done();
        }
        // True tells httplib to go on; the end of the body is told by done() above.
        return true;
      });
    });
    // The system picks a free port, so runs side by side do not collide. Binding here, before the
    // thread starts, makes the port known to url().
    port_ = server.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(1ms);
  }
  ~LocalServer() {
    // Must come before stop() and join(): a handler still waiting in /slow would otherwise hold up
    // the destructor until its 5 s are over.
    released_ = true;
    server_->stop();
    thread_.join();
  }

  std::string url(const std::string& path) const { return scheme_ + "://127.0.0.1:" + std::to_string(port_) + path; }
  std::string posted() const { return posted_; }
  void release() { released_ = true; }

 private:
  std::unique_ptr<httplib::Server> server_;
  std::string scheme_;
  int port_ = 0;
  std::thread thread_;
  std::string posted_;
  // Atomic because the test's thread sets it while a handler on a server thread polls it.
  std::atomic<bool> released_ = false;
};

// A port on which nothing listens: bound for a moment to learn a free one, then closed.
int closedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed port asks bind for a free one.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  socklen_t length = sizeof(address);
  // Reads back which port the system chose; it is in network byte order, hence ntohs below.
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

class CurlHttpClientTest : public ::testing::Test {
 protected:
  // The main queue is shared by the whole process, so completions left by one test must not run in
  // the next, where the variables they refer to are gone.
  void SetUp() override { engine::TaskQueue::main().clear(); }
  void TearDown() override { engine::TaskQueue::main().clear(); }

  // Sends and runs frames (draining the main queue) until the completion has run.
  HttpResponse exchange(HttpRequest request) {
    std::optional<HttpResponse> answer;
    client->send(std::move(request), [&](const HttpResponse& response) { answer = response; });
    // A completion that does not come fails the expectation below after 10 s instead of hanging
    // the run.
    const auto until = Clock::now() + 10s;
    while (!answer && Clock::now() < until) {
      // Completions arrive through the main queue, so waiting without draining would not see one.
      engine::TaskQueue::main().drain();
      std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(answer.has_value());
    // A missing answer has already been reported above; an empty response lets the test go on
    // without reading an empty optional.
    return answer.value_or(HttpResponse{});
  }

  HttpRequest get(const std::string& url, const std::string& tag = "") {
    HttpRequest request;
    request.url = url;
    request.tag = tag;
    return request;
  }

  LocalServer server;
  // Declared after the server and so destroyed before it, while the server still runs. It is held
  // by pointer so that a test can destroy it early.
  std::unique_ptr<engine::CurlHttpClient> client = std::make_unique<engine::CurlHttpClient>();
};

TEST_F(CurlHttpClientTest, AnswersCarryTheStatusBodyAndTag) {
  struct Case {
    std::string path;
    HttpRequest::Method method;
    bool succeed;
    long status;
    std::string body;
    std::string errorText;
    // The default lets the rows leave it out; one row turns it off, and there the redirect itself
    // is the answer: status 302, which counts as a failure.
    bool followRedirects = true;
  };
  const std::vector<Case> cases = {
      {"/hello", HttpRequest::Method::Get, true, 200, "hello", ""},
      {"/moved", HttpRequest::Method::Get, true, 200, "hello", ""},
      {"/moved", HttpRequest::Method::Get, false, 302, "", "HTTP status 302", false},
      {"/commit", HttpRequest::Method::Post, true, 200, R"({"status":1})", ""},
      {"/missing", HttpRequest::Method::Get, false, 404, "no such board", "HTTP status 404"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // The tag differs from path to path and must come back unchanged, on failures too.
    HttpRequest request = get(server.url(c.path), "board " + c.path);
    request.method = c.method;
    request.followRedirects = c.followRedirects;
    const HttpResponse response = exchange(request);
    EXPECT_EQ(response.succeed, c.succeed);
    EXPECT_EQ(response.statusCode, c.status);
    EXPECT_EQ(std::string(response.body.begin(), response.body.end()), c.body);
    EXPECT_EQ(response.errorText, c.errorText);
    EXPECT_EQ(response.tag, "board " + c.path);
  }
  // The POST went out with an empty body.
  EXPECT_EQ(server.posted(), "0:");
}

TEST_F(CurlHttpClientTest, ARefusedConnectionFailsWithTheReason) {
  const HttpResponse response = exchange(get("http://127.0.0.1:" + std::to_string(closedPort()) + "/", "11111"));
  EXPECT_FALSE(response.succeed);
  // No HTTP answer came, so there is no status to report.
  EXPECT_EQ(response.statusCode, 0);
  // Matches one word of the reason, so the rest of the wording is free to vary.
  EXPECT_NE(response.errorText.find("connect"), std::string::npos) << response.errorText;
  EXPECT_EQ(response.tag, "11111");
}

TEST_F(CurlHttpClientTest, ConnectionsThatCannotBeMadeFailWithTheReason) {
  // Redirects are followed to http and https only.
  HttpResponse response = exchange(get(server.url("/toftp")));
  EXPECT_FALSE(response.succeed);
  // The reason has to name the refused scheme, which tells this failure from one of the first
  // request to the server.
  EXPECT_NE(response.errorText.find("ftp"), std::string::npos) << response.errorText;

  // A listener whose backlog is full drops new connection attempts, so connecting hangs until the
  // connect timeout. A backlog of 0 holds one connection; the filler's (blocking) connect makes it full.
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  ASSERT_EQ(listen(listener, 0), 0);
  socklen_t length = sizeof(address);
  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  const int filler = socket(AF_INET, SOCK_STREAM, 0);
  // This connection is never accepted, so it keeps the single place in the queue taken. Both
  // sockets have to stay open until the exchange below is over.
  ASSERT_EQ(connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  HttpRequest request = get("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/");
  request.connectTimeout = 300ms;
  const auto started = Clock::now();
  response = exchange(request);
  // Well under the 10 s that exchange() would wait, so it was the request's own 300 ms that ended
  // the attempt.
  EXPECT_LT(Clock::now() - started, 3s);
  EXPECT_FALSE(response.succeed);
  EXPECT_NE(response.errorText.find("Timeout was reached"), std::string::npos) << response.errorText;
  close(filler);
  close(listener);
}

TEST_F(CurlHttpClientTest, AnHttpsServerWhoseCertificateIsNotTrustedIsRefused) {
  testing_support::TempDir dir;
  const std::string certificate = dir.str() + "/cert.pem", key = dir.str() + "/key.pem";
  // Makes a self-signed certificate with an unencrypted key. No known authority vouches for it, so
  // the client's check must fail although the address matches.
  const std::string command =
      "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1"
      " -subj /CN=127.0.0.1 -keyout " +
      key + " -out " + certificate + " 2>/dev/null";
  if (std::system(command.c_str()) != 0) GTEST_SKIP() << "needs the openssl command";
  // A second server beside the fixture's, which speaks plain HTTP.
  LocalServer secure(certificate, key);
  const HttpResponse response = exchange(get(secure.url("/hello")));
  EXPECT_FALSE(response.succeed);
  // The handshake fails before any request is sent, so even a path that exists gives no status.
  EXPECT_EQ(response.statusCode, 0);
  EXPECT_NE(response.errorText.find("certificate"), std::string::npos) << response.errorText;
}

TEST_F(CurlHttpClientTest, TheTotalTimeoutEndsASlowExchange) {
  HttpRequest request = get(server.url("/slow"));
  // The handler holds its answer for up to 5 s. Ending in under 3 s therefore shows that the
  // timeout cut the exchange short, not that the answer came.
  request.timeout = 300ms;
  const auto started = Clock::now();
  const HttpResponse response = exchange(request);
  EXPECT_LT(Clock::now() - started, 3s);
  EXPECT_FALSE(response.succeed);
  EXPECT_NE(response.errorText.find("timed out"), std::string::npos) << response.errorText;
  // Lets the waiting handler return now instead of at its own limit.
  server.release();
}

TEST_F(CurlHttpClientTest, AnswersLongerThanTheCapFail) {
  client->setMaxBodyBytes(1000);
  // One path announces its length and the other does not; both must give the same error.
  for (const char* path : {"/big", "/bigchunked"}) {
    SCOPED_TRACE(path);
    const HttpResponse response = exchange(get(server.url(path)));
    EXPECT_FALSE(response.succeed);
    EXPECT_EQ(response.errorText, "response body larger than 1000 bytes");
    // The part received before the cap was hit is not handed out.
    EXPECT_TRUE(response.body.empty());
  }
  // The cap is inclusive: a body of exactly 100000 bytes passes a cap of 100000.
  client->setMaxBodyBytes(kBigBody);
  const HttpResponse exact = exchange(get(server.url("/big")));
  EXPECT_TRUE(exact.succeed) << exact.errorText;
  EXPECT_EQ(exact.body.size(), kBigBody);
}

TEST_F(CurlHttpClientTest, CompletionsRunOnTheMainThreadInTheOrderSent) {
  std::vector<std::string> order;
  std::vector<std::thread::id> threads;
  // True just while this thread is inside drain(), so a completion called from anywhere else, such
  // as from send() or a worker thread, sets outsideDrain.
  bool draining = false;
  bool outsideDrain = false;
  for (const char* tag : {"0", "1", "2"}) {
    client->send(get(server.url("/hello"), tag), [&](const HttpResponse& response) {
      order.push_back(response.tag);
      threads.push_back(std::this_thread::get_id());
      outsideDrain = outsideDrain || !draining;
    });
  }
  const auto until = Clock::now() + 10s;
  while (order.size() < 3 && Clock::now() < until) {
    // Sleeping outside the drain leaves time for answers to arrive while no completion is allowed
    // to run.
    std::this_thread::sleep_for(5ms);
    draining = true;
    engine::TaskQueue::main().drain();
    draining = false;
  }
  EXPECT_EQ(order, (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_FALSE(outsideDrain);
  for (std::thread::id id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(CurlHttpClientTest, DestroyingTheClientAbandonsTheExchangeInFlight) {
  bool completed = false;
  HttpRequest request = get(server.url("/slow"));
  // Longer than the 5 s of the handler, so neither timeout nor answer can explain a quick end
  // below.
  request.timeout = 10s;
  client->send(request, [&](const HttpResponse&) { completed = true; });
  client->send(get(server.url("/hello")), [&](const HttpResponse&) { completed = true; });
  // Gives the first exchange time to reach the server, so that the client is destroyed in the
  // middle of it.
  std::this_thread::sleep_for(100ms);
  const auto started = Clock::now();
  // Must return promptly, without waiting for the slow answer.
  client.reset();
  EXPECT_LT(Clock::now() - started, 3s);
  // Anything the client had already put in the queue would run here, and it must not call a
  // completion either.
  engine::TaskQueue::main().drain();
  EXPECT_FALSE(completed);
}

}  // namespace
