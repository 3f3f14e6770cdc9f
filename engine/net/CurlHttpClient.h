// The HTTP client on libcurl: one worker thread takes the requests in the order they were sent and runs
// them one at a time on a single easy handle (kept between requests, so connections are reused).
// Certificates and host names are verified; redirects are followed between http and https only, and
// not at all for requests that ask so.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/net/HttpClient.h"

namespace engine {

class CurlHttpClient : public HttpClient {
 public:
  CurlHttpClient();
  // Abandons the request in flight and drops the waiting ones.
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

 protected:
  void start(HttpRequest request, Completion completion) override;

 private:
  struct Job {
    HttpRequest request;
    Completion completion;
  };

  void run();
  HttpResponse perform(void* curl, const HttpRequest& request);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::atomic<bool> stopping_ = false;
  std::thread worker_;
};

}  // namespace engine
