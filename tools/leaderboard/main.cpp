// ruckwerk-leaderboard: the local leaderboard server, for playing the game's rank screens on a desktop.
#include <signal.h>

#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/leaderboard/LeaderBoardServer.h"

namespace {

constexpr const char* kUsage =
    "usage: ruckwerk-leaderboard [--port N] [--host ADDRESS] [--prefix /PATH] [--db FILE]\n"
    "  --port N        port to listen on (default 8080; 0 picks a free one)\n"
    "  --host ADDRESS  address to listen on (default 127.0.0.1)\n"
    "  --prefix /PATH  path the endpoints live under, e.g. /lb (default: none)\n"
    "  --db FILE       SQLite file that keeps profiles and scores (default: in memory, lost on exit)\n"
    "The game's platform.json names the server as \"leaderBoardBaseUrl\": \"http://ADDRESS:N/PATH\".\n";

bool parsePort(const std::string& text, int& port) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  return error == std::errc() && end == text.data() + text.size() && port >= 0 && port <= 65535;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  leaderboard::LeaderBoardServer::Options options;
  options.port = 8080;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    const bool hasValue = i + 1 < args.size();
    if (arg == "--port" && hasValue && parsePort(args[i + 1], options.port)) {
      ++i;
    } else if (arg == "--host" && hasValue) {
      options.host = args[++i];
    } else if (arg == "--prefix" && hasValue && args[i + 1].rfind('/', 0) == 0) {
      options.prefix = args[++i];
      while (!options.prefix.empty() && options.prefix.back() == '/') options.prefix.pop_back();
    } else if (arg == "--db" && hasValue) {
      options.database = args[++i];
    } else {
      std::fprintf(stderr, "ruckwerk-leaderboard: bad argument \"%s\"\n%s", arg.c_str(), kUsage);
      return 2;
    }
  }

  // The server's threads inherit this mask, so the signals reach only the wait below.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  leaderboard::LeaderBoardServer server;
  if (!server.start(options)) return 1;
  std::printf("ruckwerk-leaderboard: serving %s (boards %s); Ctrl-C stops\n", server.baseUrl().c_str(),
              options.database == ":memory:" ? "in memory" : options.database.c_str());
  std::fflush(stdout);
  int signal = 0;
  sigwait(&stopSignals, &signal);
  server.stop();
  return 0;
}
