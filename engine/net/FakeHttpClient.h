// An HTTP client for tests: answers come from a script keyed by URL, and every request sent is kept.
// Completions go through the main task queue exactly as the real client's do, so callers see them in
// the next drain and never during send().
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"

namespace engine {

class FakeHttpClient : public HttpClient {
 public:
  // Every later request for this exact URL is answered with this status and body.
  void respond(const std::string& url, long statusCode, const std::string& body);
  // Every later request for this exact URL fails without an answer, as a refused connection would.
  void fail(const std::string& url, const std::string& errorText);

  // Requests as sent, with the client's defaults filled in. A URL without a script fails.
  const std::vector<HttpRequest>& requests() const { return requests_; }

 protected:
  void start(HttpRequest request, Completion completion) override;

 private:
  struct Answer {
    long statusCode = 0;
    std::string body;
    std::string errorText;
  };
  std::map<std::string, Answer> script_;
  std::vector<HttpRequest> requests_;
};

}  // namespace engine
