/*
 * Runs an HTTP server on a thread of its own and sends GET and POST requests through one handler,
 * which logs the request, strips the prefix, finds the endpoint, plays a queued fault if there is
 * one and otherwise builds the real answer. Two locks divide the shared state: mutex_ covers the
 * request log, the fault queues and the stop flag, storeMutex_ covers the database, and neither is
 * taken while the other is held. options_ and port_ have no lock, because they change only while
 * no handler runs.
 */
#include "tools/leaderboard/LeaderBoardServer.h"

#include <dirent.h>
#include <httplib.h>
#include <netinet/in.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <signal.h>
#include <sys/socket.h>

#include <charconv>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/render/Image.h"

namespace leaderboard {

namespace {

constexpr const char* kJson = "application/json";
constexpr const char* kSucceeded = R"({"status":1})";
constexpr const char* kRefused = R"({"status":0})";

// Gives -1 for a character that is no hex digit, which percentDecoded() tests for.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Percent-decoding without turning '+' into a space. A '%' not followed by two hex digits stays as it is.
std::string percentDecoded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // The bound makes sure both digits exist, so a trailing "%4" is copied unchanged. For "%41"
    // the digits 4 and 1 give 65, 'A'; i then skips the digits and the loop's own step skips the
    // '%'.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = hexValue(text[i + 1]), low = hexValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out.push_back(char(high * 16 + low));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

// Splits before decoding, so an encoded %26 or %3D inside a value is not taken for a separator.
// Empty pieces are skipped and only the first '=' of a piece divides it: "a=1&&b&c=x=y" gives (a,
// "1"), (b, "") and (c, "x=y").
std::vector<std::pair<std::string, std::string>> parsedQuery(std::string_view query) {
  std::vector<std::pair<std::string, std::string>> pairs;
  while (!query.empty()) {
    const size_t end = query.find('&');
    const std::string_view pair = query.substr(0, end);
    if (!pair.empty()) {
      const size_t equals = pair.find('=');
      pairs.emplace_back(percentDecoded(pair.substr(0, equals)),
                         equals == std::string_view::npos ? std::string() : percentDecoded(pair.substr(equals + 1)));
    }
    if (end == std::string_view::npos) break;
    query.remove_prefix(end + 1);
  }
  return pairs;
}

// Accepts a text only if all of it is one int: "-5" passes, while "", "+5", " 5", "5x" and a
// number too large for int give nullopt.
std::optional<int> integerOf(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [last, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || last != end) return std::nullopt;
  return value;
}

void refuse(httplib::Response& response, int status) {
  response.status = status;
  response.set_content(kRefused, kJson);
}

// Ports run from 0 to 65535, so -1 cannot be mistaken for a real one.
constexpr int kAnyPeer = -1;

// httplib hands a handler no socket, so a dropped connection is found among this process's sockets by
// its two ports: ours on this side, the client's on the other (any client's for kAnyPeer).
void dropConnection(int localPort, int peerPort) {
  DIR* fds = opendir("/proc/self/fd");
  if (!fds) return;
  while (dirent* entry = readdir(fds)) {
    const int fd = std::atoi(entry->d_name);
    // Skips the standard streams and the directory's own descriptor. The entries "." and ".." go
    // too, since atoi turns them into 0.
    if (fd <= 2 || fd == dirfd(fds)) continue;
    sockaddr_storage local{}, peer{};
    socklen_t localLength = sizeof local, peerLength = sizeof peer;
    // Descriptors that are no sockets fail the first call, and the listening socket, which has no
    // peer, fails the second. What remains is narrowed to IPv4.
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) != 0 ||
        getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0 || local.ss_family != AF_INET ||
        peer.ss_family != AF_INET)
      continue;
    const auto portOf = [](const sockaddr_storage& address) {
      return int(ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port));
    };
    // Shut down, not closed: httplib still owns the descriptor and closes it itself. A client in
    // this same process has the two ports the other way round, so its own end does not match.
    if (portOf(local) == localPort && (peerPort == kAnyPeer || portOf(peer) == peerPort)) shutdown(fd, SHUT_RDWR);
  }
  closedir(fds);
}

// Pictures have no entry because their path ends in a free name; handle() recognises them by how
// the path begins.
const std::map<std::string, Endpoint>& routes() {
  static const std::map<std::string, Endpoint> table = {
      {"/index/commit_info", Endpoint::CommitInfo},
      {"/index/commit", Endpoint::Commit},
      {"/index/mobile_sv", Endpoint::Board},
  };
  return table;
}

}  // namespace

std::string LoggedRequest::param(const std::string& name) const {
  for (const auto& [key, value] : query)
    if (key == name) return value;
  return {};
}

LeaderBoardServer::LeaderBoardServer() = default;

// A std::thread destroyed while still joinable terminates the process, so the server must be
// stopped before the members go.
LeaderBoardServer::~LeaderBoardServer() {
  stop();
}

bool LeaderBoardServer::start(const Options& options) {
  // Turns a second start() into a restart: the old thread is gone before the options, the store
  // and the port are replaced. Queued faults and logged requests survive it.
  stop();
  options_ = options;
  {
    std::lock_guard<std::mutex> lock(storeMutex_);
    if (!store_.open(options.database)) return false;
  }
  // A client that hangs up while we answer must not end the process.
  signal(SIGPIPE, SIG_IGN);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // stop() leaves the flag set; without this reset every fault after a restart would count as
    // interrupted.
    stopping_ = false;
  }
  server_ = std::make_unique<httplib::Server>();
  // An answer goes out as its headers and then its body; without this the body waits for the client's
  // delayed acknowledgement of the headers (some 40 ms on loopback).
  server_->set_tcp_nodelay(true);
  const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
    handle(request, response);
  };
  // The catch-all pattern brings unknown paths to handle() as well, so they are logged before they
  // are refused.
  server_->Get(".*", handler);
  server_->Post(".*", handler);
  // Port 0 lets the system choose and returns its choice; a fixed port that cannot be bound
  // becomes -1, so one test covers both failures.
  port_ = options.port == 0 ? server_->bind_to_any_port(options.host.c_str())
                            : (server_->bind_to_port(options.host.c_str(), options.port) ? options.port : -1);
  if (port_ <= 0) {
    engine::log("leaderboard: cannot listen on %s port %d", options.host.c_str(), options.port);
    server_.reset();
    port_ = 0;
    return false;
  }
  // The address is already bound here, so a bind failure has been reported to the caller and not
  // lost on the thread. Waiting for is_running() ensures that a stop() right after start() finds a
  // running server.
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void LeaderBoardServer::stop() {
  // The destructor and start() call stop() whether or not a server runs; without one there is
  // nothing to do.
  if (!server_) return;
  {
    // Set under the lock and before the notify, so a handler entering waitFor() either sees the
    // flag or is woken. Without the lock the notify could fall between its check and its sleep,
    // and it would wait out the full delay.
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  stopped_.notify_all();
  server_->stop();
  // Connections kept alive would hold their handlers until the client hangs up.
  dropConnection(port_, kAnyPeer);
  // The handlers use server_ and port_, so both may be reset only after the join.
  thread_.join();
  server_.reset();
  port_ = 0;
}

std::string LeaderBoardServer::baseUrl() const {
  return "http://" + options_.host + ":" + std::to_string(port_) + options_.prefix;
}

// Each endpoint has its own queue, played in the order queued: two faults for Commit hit its next
// two requests, while Board answers normally.
void LeaderBoardServer::queueFault(Endpoint endpoint, Fault fault) {
  std::lock_guard<std::mutex> lock(mutex_);
  faults_[endpoint].push_back(std::move(fault));
}

void LeaderBoardServer::clearFaults() {
  std::lock_guard<std::mutex> lock(mutex_);
  faults_.clear();
}

// Returns a copy, so the caller can walk it while handlers go on appending.
std::vector<LoggedRequest> LeaderBoardServer::requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

void LeaderBoardServer::clearRequests() {
  std::lock_guard<std::mutex> lock(mutex_);
  requests_.clear();
}

std::optional<std::string> LeaderBoardServer::profile(const std::string& appid, const std::string& uid) {
  std::lock_guard<std::mutex> lock(storeMutex_);
  return store_.profile(appid, uid);
}

std::optional<int> LeaderBoardServer::score(const std::string& appid, const std::string& tag, const std::string& uid) {
  std::lock_guard<std::mutex> lock(storeMutex_);
  return store_.score(appid, tag, uid);
}

// Removes the fault under the same lock that finds it, so two simultaneous requests cannot both
// play it.
std::optional<Fault> LeaderBoardServer::nextFault(Endpoint endpoint) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = faults_.find(endpoint);
  if (found == faults_.end() || found->second.empty()) return std::nullopt;
  Fault fault = std::move(found->second.front());
  found->second.pop_front();
  return fault;
}

// wait_for() returns the predicate's value, true when stopping, hence the negation. The wait
// releases mutex_, so other handlers can log and take faults during a long delay. A delay of zero
// only checks the flag.
bool LeaderBoardServer::waitFor(std::chrono::milliseconds time) {
  std::unique_lock<std::mutex> lock(mutex_);
  return !stopped_.wait_for(lock, time, [this] { return stopping_; });
}

void LeaderBoardServer::handle(const httplib::Request& request, httplib::Response& response) {
  LoggedRequest logged;
  logged.method = request.method;
  // The query is cut from the raw target instead of using httplib's parsed parameters, so that the
  // decoding rules of parsedQuery() apply.
  const size_t question = request.target.find('?');
  logged.path = request.target.substr(0, question);
  if (question != std::string::npos) logged.rawQuery = request.target.substr(question + 1);
  logged.query = parsedQuery(logged.rawQuery);
  logged.hasContentLength = request.has_header("Content-Length");
  logged.contentLength = request.get_header_value("Content-Length");
  logged.body = request.body;
  {
    // Logged before any check, so refused and dropped requests show up in requests() too.
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(logged);
  }

  const std::string& prefix = options_.prefix;
  // A path shorter than the prefix compares unequal, so the substr below stays in range. With the
  // prefix "/lb", the path "/lbx/index/commit" passes here, but its route "x/index/commit" is not
  // in the table and is refused below.
  if (logged.path.compare(0, prefix.size(), prefix) != 0) {
    refuse(response, 404);
    return;
  }
  const std::string route = logged.path.substr(prefix.size());
  // Picture stands only if the table has no entry and the route starts with "/pic/"; rfind with
  // position 0 tests nothing but the start.
  Endpoint endpoint = Endpoint::Picture;
  const auto known = routes().find(route);
  if (known != routes().end()) {
    endpoint = known->second;
  } else if (route.rfind("/pic/", 0) != 0 || request.method != "GET") {
    refuse(response, 404);
    return;
  }

  // Taken only once the route is known, so an unknown path uses up no fault. A known endpoint
  // called with the wrong method does use one up.
  const std::optional<Fault> fault = nextFault(endpoint);
  if (fault) {
    // A silent connection ends like a dropped one once its time is up; so does any fault the server's
    // stop interrupts.
    const bool running = waitFor(fault->delay);
    if (!running || fault->kind == Fault::Kind::Drop || fault->kind == Fault::Kind::Silent) {
      dropConnection(port_, request.remote_port);
      return;
    }
    if (fault->kind == Fault::Kind::Reply) {
      response.status = fault->status;
      for (const auto& [name, value] : fault->headers) response.set_header(name, value);
      response.set_content(fault->body, fault->contentType);
      return;
    }
  }
  // Late and Truncate faults arrive here as well, so a commit whose answer is cut short has still
  // been stored.
  if (!answer(route, logged, response)) {
    refuse(response, 404);
    return;
  }
  if (fault && fault->kind == Fault::Kind::Truncate) {
    // httplib calls the provider after handle() has returned, so the lambda shares ownership of
    // the body. For the 12 bytes of {"status":1} the client is promised 12 and receives 6.
    auto body = std::make_shared<std::string>(std::move(response.body));
    const std::string type = response.get_header_value("Content-Type");
    response.body.clear();
    response.set_content_provider(body->size(), type.c_str(), [body](size_t offset, size_t, httplib::DataSink& sink) {
      // Half of it; the next call (or this one, for a body too short to
      // halve) refuses, which closes the connection.
      const size_t half = body->size() / 2;
      if (offset != 0 || half == 0) return false;
      sink.write(body->data(), half);
      return true;
    });
  }
}

bool LeaderBoardServer::answer(const std::string& route, const LoggedRequest& logged, httplib::Response& response) {
  const auto known = routes().find(route);
  if (known == routes().end()) {
    // 5 is the length of "/pic/", which handle() has checked for every route outside the table.
    // "/pic/a.png" gives "a.png", so the extension counts towards the colour.
    const std::string name = route.substr(5);
    response.set_content(pictureFor(name), "image/png");
    return true;
  }
  const bool post = logged.method == "POST";
  switch (known->second) {
    case Endpoint::CommitInfo:
      // False makes handle() answer 404, so a wrong method looks like an unknown path.
      if (!post) return false;
      answerCommitInfo(logged, response);
      return true;
    case Endpoint::Commit:
      if (!post) return false;
      answerCommit(logged, response);
      return true;
    case Endpoint::Board:
      if (post) return false;
      answerBoard(logged, response);
      return true;
    case Endpoint::Picture:
      break;
  }
  return false;
}

void LeaderBoardServer::answerCommitInfo(const LoggedRequest& logged, httplib::Response& response) {
  const std::string uid = logged.param("uid"), appid = logged.param("appid"), info = logged.param("info");
  std::lock_guard<std::mutex> lock(storeMutex_);
  // The || chain reaches the store only when all three values are present. A failed write gets the
  // same 400 as a missing value.
  if (uid.empty() || appid.empty() || info.empty() || !store_.saveProfile(appid, uid, info)) {
    refuse(response, 400);
    return;
  }
  response.set_content(kSucceeded, kJson);
}

void LeaderBoardServer::answerCommit(const LoggedRequest& logged, httplib::Response& response) {
  const std::string uid = logged.param("uid"), appid = logged.param("appid"), tag = logged.param("tag");
  // Kept as an optional so that a score of 0 or below is valid and only an absent or malformed one
  // is refused.
  const std::optional<int> score = integerOf(logged.param("score"));
  std::lock_guard<std::mutex> lock(storeMutex_);
  if (uid.empty() || appid.empty() || tag.empty() || !score || !store_.saveScore(appid, tag, uid, *score)) {
    refuse(response, 400);
    return;
  }
  response.set_content(kSucceeded, kJson);
}

void LeaderBoardServer::answerBoard(const LoggedRequest& logged, httplib::Response& response) {
  const std::string uid = logged.param("uid"), appid = logged.param("appid"), tag = logged.param("tag");
  const std::optional<int> first = integerOf(logged.param("start")), last = integerOf(logged.param("end"));
  if (uid.empty() || appid.empty() || !first || !last) {
    refuse(response, 400);
    return;
  }
  std::vector<LeaderBoardStore::Entry> entries;
  {
    // One lock spans both queries, so the own row and the ranks show the same state; it is
    // released before the JSON is built.
    std::lock_guard<std::mutex> lock(storeMutex_);
    // Goes first whatever its rank, so a player within the requested range appears twice.
    entries.push_back(store_.ownEntry(appid, tag, uid));
    for (LeaderBoardStore::Entry& entry : store_.range(appid, tag, *first, *last)) entries.push_back(std::move(entry));
  }
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartArray();
  for (const LeaderBoardStore::Entry& entry : entries) {
    writer.StartObject();
    // The rank marks a missing score, since real ranks start at 1 while a score may itself be 0 or
    // negative.
    if (entry.rank > 0) {
      writer.Key("r");
      writer.Int(entry.rank);
      writer.Key("s");
      writer.Int(entry.score);
    }
    writer.Key("i");
    // The profile goes out as a JSON string, with its quotes escaped, even if its text is JSON
    // itself.
    writer.String(entry.info.data(), rapidjson::SizeType(entry.info.size()));
    writer.EndObject();
  }
  writer.EndArray();
  response.set_content(std::string(buffer.GetString(), buffer.GetSize()), kJson);
}

std::string LeaderBoardServer::pictureFor(const std::string& name) {
  uint32_t hash = 2166136261u;
  // The cast keeps bytes from 0x80 up from being sign-extended where char is signed. The unsigned
  // product wraps, so a name gives the same colour on every run.
  for (const char c : name) hash = (hash ^ uint8_t(c)) * 16777619u;
  engine::Image image;
  image.width = image.height = 8;
  image.rgba.resize(size_t(8 * 8 * 4));
  for (size_t i = 0; i < image.rgba.size(); i += 4) {
    // The three lowest bytes of the hash become the colour, the same for all 64 pixels, and the
    // picture is opaque.
    image.rgba[i] = uint8_t(hash);
    image.rgba[i + 1] = uint8_t(hash >> 8);
    image.rgba[i + 2] = uint8_t(hash >> 16);
    image.rgba[i + 3] = 255;
  }
  const std::vector<uint8_t> png = image.encodePng();
  return std::string(png.begin(), png.end());
}

}  // namespace leaderboard
