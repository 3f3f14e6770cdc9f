// The engine's HTTP client: requests go out on a worker and their completions run on the main thread,
// through the main task queue, in the frame after the answer arrived. Backends: CurlHttpClient (one
// worker thread, libcurl) and FakeHttpClient (scripted answers, for tests). Only http and https URLs are
// sent; anything else completes at once as a failure. Settings and send() belong to the main thread.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "engine/net/HttpRequest.h"

namespace engine {

class HttpClient {
 public:
  using Completion = std::function<void(const HttpResponse& response)>;

  static constexpr std::chrono::milliseconds kDefaultTimeout{60000};
  static constexpr size_t kDefaultMaxBodyBytes = 16 * 1024 * 1024;

  virtual ~HttpClient() = default;

  // The process-wide client: the libcurl backend unless another was installed (tests install a fake).
  static std::shared_ptr<HttpClient> shared();
  static void install(std::shared_ptr<HttpClient> client);

  // The completion runs once on the main thread. Requests still waiting when the client is destroyed
  // are dropped without completing.
  void send(HttpRequest request, Completion completion);

  // Defaults for requests that set none: connect timeout 0 (the library's default), total timeout 60 s,
  // body cap 16 MiB.
  void setConnectTimeout(std::chrono::milliseconds timeout) { connectTimeout_ = timeout; }
  std::chrono::milliseconds connectTimeout() const { return connectTimeout_; }
  void setTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }
  std::chrono::milliseconds timeout() const { return timeout_; }
  void setMaxBodyBytes(size_t bytes) { maxBodyBytes_ = bytes; }
  size_t maxBodyBytes() const { return maxBodyBytes_; }

  static bool isSupportedUrl(const std::string& url);

 protected:
  // Sends a request whose timeouts and cap are all set.
  virtual void start(HttpRequest request, Completion completion) = 0;
  // Posts the completion to the main task queue.
  static void complete(const Completion& completion, HttpResponse response);
  // The response to an answer with this status: successful for 2xx, else failed with the status named.
  static HttpResponse answered(long statusCode, Bytes body, std::string tag);
  static HttpResponse failed(std::string errorText, std::string tag);
  static HttpResponse bodyTooLarge(size_t maxBodyBytes, std::string tag);

 private:
  std::chrono::milliseconds connectTimeout_{0};
  std::chrono::milliseconds timeout_ = kDefaultTimeout;
  size_t maxBodyBytes_ = kDefaultMaxBodyBytes;
};

}  // namespace engine
