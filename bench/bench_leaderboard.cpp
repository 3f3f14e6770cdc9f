// The leaderboard client against the local leaderboard server on 127.0.0.1, next to a bare libcurl loop
// sending the same requests: 1,000 requests per iteration, alternating submissions (POST, empty body) and
// board fetches (GET of ranks 0 to 19 out of 100 players). The game client is measured twice: with all
// 1,000 sent at once (they queue for the client's worker, so a request's latency includes its wait) and
// one at a time (each sent when the one before has completed, as the bare loop does). A request's latency
// runs from the call to its completion on the main thread; median and p99 are per run, in microseconds.
// The bare loop on one reused easy handle is the floor: the same exchanges with nothing around them.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/BenchMain.h"
#include "engine/core/Log.h"
#include "engine/core/TaskQueue.h"
#include "engine/net/CurlHttpClient.h"
#include "game/runData/PlatformBridge.h"
#include "game/runData/RunDataManager.h"
#include "tools/leaderboard/LeaderBoardServer.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRequests = 1000;
constexpr int kPlayers = 100;
constexpr const char* kAppId = "bench";
constexpr const char* kUid = "player-0";

class BenchBridge : public moq::SkippingPlatformBridge {
 public:
  explicit BenchBridge(std::string base) : base_(std::move(base)) {}
  std::string getConfig(int key) override {
    if (key == ConfigAppId) return kAppId;
    if (key == ConfigLeaderBoardBaseUrl) return base_;
    return "{}";
  }
  std::string me() override { return R"({"id":"player-0","name":"Bench","picture":""})"; }

 private:
  std::string base_;
};

// The server with its players, the game's client and its network record, made once.
struct Setup {
  leaderboard::LeaderBoardServer server;

  Setup() {
    // The client logs a few lines per answer; the terminal is not what is measured.
    engine::setLogSink([](const std::string&) {});
    server.start({});
    engine::HttpClient::install(std::make_shared<engine::CurlHttpClient>());
    moq::PlatformBridge::install(std::make_shared<BenchBridge>(server.baseUrl()));
    moq::RunDataManager::getInstance().init<moq::RDManagerTrait::netWorkDatas>(1);
    moq::RDNetWorkData& data = net();
    data.init();
    data.initUserData();
    data.setHeroSource([] {
      return std::vector<moq::NetWorkHeroLevels>{{0, {5, 5, 5, 5, 5, 5}}, {1, {3, 3, 3, 3, 3, 3}}};
    });
    data.createJsonByUserData();
    CURL* curl = curl_easy_init();
    for (int p = 1; p < kPlayers; ++p) {
      const std::string uid = "player-" + std::to_string(p);
      post(curl, server.baseUrl() + "/index/commit_info?uid=" + uid + "&appid=bench&info=%7b%22nick%22%3a%22" + uid +
                     "%22%7d");
      for (const char* tag : {"all", "hero1", "hero2", "hero3", "hero4"})
        post(curl, server.baseUrl() + "/index/commit?uid=" + uid + "&appid=bench&tag=" + tag +
                       "&score=" + std::to_string(p * 7 % 97));
    }
    curl_easy_cleanup(curl);
  }

  static moq::RDNetWorkData& net() { return *moq::RunDataManager::getInstance().getNetWorkData(); }

  static size_t discard(char*, size_t size, size_t count, void*) { return size * count; }
  static void post(CURL* curl, const std::string& url) {
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, "");
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, 0L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
    curl_easy_perform(curl);
  }

  // The URLs the client sends for request i, for the bare loop.
  std::string url(int i) const {
    const int kind = (i / 2) % 5;
    const std::string tag = moq::RDNetWorkData::boardTag(kind);
    const std::string id = "uid=" + moq::LeaderBoard::urlEncode(kUid) + "&appid=" + kAppId;
    if (i % 2 == 0)
      return server.baseUrl() + "/index/commit?" + id + "&tag=" + tag +
             "&score=" + std::to_string(net().boardValue(kind));
    return server.baseUrl() + "/index/mobile_sv?" + id + "&start=0&end=19&tag=" + tag;
  }
};

Setup& setup() {
  static Setup instance;
  return instance;
}

double micros(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

void report(benchmark::State& state, std::vector<double>& latencies, bool allAnswered) {
  if (!allAnswered) state.SkipWithError("a request failed");
  std::sort(latencies.begin(), latencies.end());
  if (latencies.empty()) return;
  state.counters["median_us"] = latencies[latencies.size() / 2];
  state.counters["p99_us"] = latencies[std::min(latencies.size() - 1, latencies.size() * 99 / 100)];
  state.SetItemsProcessed(int64_t(state.iterations()) * kRequests);
}

// Request i through the network record; done(ok) runs on the main thread.
template <class Done>
void sendThroughClient(int i, Done done) {
  const int kind = (i / 2) % 5;
  if (i % 2 == 0) {
    Setup::net().commitLeaderBoard(
        kind, [done](int) { done(true); }, [done](int) { done(false); });
  } else {
    Setup::net().getLeaderBoardData(
        kind, 0, 19, [done](int, const moq::RDNetWorkData::PlayerList&) { done(true); }, [done](int) { done(false); });
  }
}

void BM_GameClientAllInFlight(benchmark::State& state) {
  Setup& s = setup();
  std::vector<double> latencies;
  bool allAnswered = true;
  for (auto _ : state) {
    s.server.clearRequests();
    latencies.clear();
    int answered = 0;
    for (int i = 0; i < kRequests; ++i) {
      const Clock::time_point sent = Clock::now();
      sendThroughClient(i, [&, sent](bool ok) {
        latencies.push_back(micros(Clock::now() - sent));
        allAnswered = allAnswered && ok;
        ++answered;
      });
    }
    while (answered < kRequests) {
      engine::TaskQueue::main().drain();
      std::this_thread::yield();
    }
  }
  report(state, latencies, allAnswered);
}

void BM_GameClientOneAtATime(benchmark::State& state) {
  Setup& s = setup();
  std::vector<double> latencies;
  bool allAnswered = true;
  for (auto _ : state) {
    s.server.clearRequests();
    latencies.clear();
    for (int i = 0; i < kRequests; ++i) {
      bool answered = false;
      const Clock::time_point sent = Clock::now();
      sendThroughClient(i, [&](bool ok) {
        latencies.push_back(micros(Clock::now() - sent));
        allAnswered = allAnswered && ok;
        answered = true;
      });
      while (!answered) {
        engine::TaskQueue::main().drain();
        std::this_thread::yield();
      }
    }
  }
  report(state, latencies, allAnswered);
}

void BM_BareCurlLoop(benchmark::State& state) {
  Setup& s = setup();
  std::vector<std::string> urls;
  for (int i = 0; i < kRequests; ++i) urls.push_back(s.url(i));
  CURL* curl = curl_easy_init();
  std::vector<double> latencies;
  bool allAnswered = true;
  std::string body;
  for (auto _ : state) {
    s.server.clearRequests();
    latencies.clear();
    for (int i = 0; i < kRequests; ++i) {
      const Clock::time_point sent = Clock::now();
      body.clear();
      curl_easy_setopt(curl, CURLOPT_URL, urls[size_t(i)].c_str());
      if (i % 2 == 0) {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, "");
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, 0L);
      } else {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
      }
      curl_easy_setopt(
          curl, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* user) {
            static_cast<std::string*>(user)->append(data, size * count);
            return size * count;
          });
      curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
      const bool ok = curl_easy_perform(curl) == CURLE_OK && !body.empty();
      latencies.push_back(micros(Clock::now() - sent));
      allAnswered = allAnswered && ok;
    }
  }
  curl_easy_cleanup(curl);
  report(state, latencies, allAnswered);
}

BENCHMARK(BM_GameClientAllInFlight)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->Iterations(1);
BENCHMARK(BM_GameClientOneAtATime)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->Iterations(1);
BENCHMARK(BM_BareCurlLoop)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->Iterations(1);

}  // namespace

RUCKWERK_BENCH_MAIN(bench::Comparison{"BM_GameClientAllInFlight", "BM_BareCurlLoop", false},
                    bench::Comparison{"BM_GameClientOneAtATime", "BM_BareCurlLoop", false})
