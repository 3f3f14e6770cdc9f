// The local leaderboard server: what the game's leaderboard client talks to in tests, in benchmarks and
// on a developer's machine (ruckwerk-leaderboard). It speaks the three leaderboard endpoints under a
// path prefix, keeps profiles and scores in a LeaderBoardStore, serves small generated pictures for
// profile picture URLs, records every request it receives, and plays scripted faults (late, wrong or
// broken answers, dropped and silent connections) one request at a time.
//
//   POST {prefix}/index/commit_info?uid&appid&info        stores the profile       -> {"status":1}
//   POST {prefix}/index/commit?uid&appid&tag&score        stores the latest score  -> {"status":1}
//   GET  {prefix}/index/mobile_sv?uid&appid&start&end&tag the player's own row, then ranks start .. end:
//        [{"r":rank,"s":score,"i":"profile text"}, ...]; the own row has no "r" and "s" without a score
//   GET  {prefix}/pic/NAME.png                             a small PNG whose colour depends on NAME
//
// Query values are percent-decoded ('+' stays a plus: the client encodes every space). A request without
// a required value, or with a score that is no integer, gets 400 and {"status":0}.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tools/leaderboard/LeaderBoardStore.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace leaderboard {

enum class Endpoint { CommitInfo, Commit, Board, Picture };

// One scripted answer, used by the next request to its endpoint.
struct Fault {
  enum class Kind {
    Late,      // answered normally after the delay
    Reply,     // the status, headers and body below instead of the real answer (nothing is stored)
    Truncate,  // the real answer with its full length announced and only half of its body sent
    Drop,      // the connection closes without an answer
    Silent,    // nothing is said until the client gives up, the delay passes or the server stops
  };
  Kind kind = Kind::Reply;
  std::chrono::milliseconds delay{0};
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  std::vector<std::pair<std::string, std::string>> headers;

  static Fault of(Kind kind, std::chrono::milliseconds delay = {}) {
    Fault fault;
    fault.kind = kind;
    fault.delay = delay;
    return fault;
  }
  static Fault late(std::chrono::milliseconds delay) { return of(Kind::Late, delay); }
  static Fault reply(int status, std::string body, std::string contentType = "application/json") {
    Fault fault = of(Kind::Reply);
    fault.status = status;
    fault.body = std::move(body);
    fault.contentType = std::move(contentType);
    return fault;
  }
  static Fault redirect(const std::string& location) {
    Fault fault = reply(302, "", "text/plain");
    fault.headers.emplace_back("Location", location);
    return fault;
  }
  static Fault truncate() { return of(Kind::Truncate); }
  static Fault drop() { return of(Kind::Drop); }
  static Fault silent(std::chrono::milliseconds longest) { return of(Kind::Silent, longest); }
};

// A request as it arrived.
struct LoggedRequest {
  std::string method;
  std::string path;                                        // as sent, without the query
  std::string rawQuery;                                    // as sent, without the '?'
  std::vector<std::pair<std::string, std::string>> query;  // decoded, in order
  bool hasContentLength = false;
  std::string contentLength;
  std::string body;

  // The first decoded value of the name, empty when absent.
  std::string param(const std::string& name) const;
};

class LeaderBoardServer {
 public:
  struct Options {
    std::string host = "127.0.0.1";
    int port = 0;        // 0: a free port, see port()
    std::string prefix;  // "" or a path such as "/lb", without a trailing slash
    std::string database = ":memory:";
  };

  LeaderBoardServer();
  // Stops first.
  ~LeaderBoardServer();
  LeaderBoardServer(const LeaderBoardServer&) = delete;
  LeaderBoardServer& operator=(const LeaderBoardServer&) = delete;

  // Opens the store, binds and starts answering on a thread of its own. False (logged) when the
  // database cannot be opened or the address cannot be bound.
  bool start(const Options& options);
  // Silent connections end at once; returns when every handler has.
  void stop();

  int port() const { return port_; }
  // "http://HOST:PORT" followed by the prefix: the base URL the game's configuration names.
  std::string baseUrl() const;

  void queueFault(Endpoint endpoint, Fault fault);
  // Forgets the faults not played yet.
  void clearFaults();
  std::vector<LoggedRequest> requests() const;
  void clearRequests();

  // What the store holds (tests look at it directly).
  std::optional<std::string> profile(const std::string& appid, const std::string& uid);
  std::optional<int> score(const std::string& appid, const std::string& tag, const std::string& uid);

  // The picture served for a name, PNG bytes.
  static std::string pictureFor(const std::string& name);

 private:
  void handle(const httplib::Request& request, httplib::Response& response);
  // The real answer of an endpoint; false when the path names none.
  bool answer(const std::string& route, const LoggedRequest& logged, httplib::Response& response);
  void answerCommitInfo(const LoggedRequest& logged, httplib::Response& response);
  void answerCommit(const LoggedRequest& logged, httplib::Response& response);
  void answerBoard(const LoggedRequest& logged, httplib::Response& response);
  std::optional<Fault> nextFault(Endpoint endpoint);
  // Waits for the time or until the server stops; false when it stopped.
  bool waitFor(std::chrono::milliseconds time);

  Options options_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;

  std::mutex storeMutex_;
  LeaderBoardStore store_;

  mutable std::mutex mutex_;
  std::condition_variable stopped_;
  bool stopping_ = false;
  std::map<Endpoint, std::deque<Fault>> faults_;
  std::vector<LoggedRequest> requests_;
};

}  // namespace leaderboard
