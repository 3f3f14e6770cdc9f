/*
 * Answers requests inside start() by looking their URL up in script_, which respond() and fail()
 * fill; a later call for the same URL replaces the earlier entry.
 */
#include "engine/net/FakeHttpClient.h"

namespace engine {

void FakeHttpClient::respond(const std::string& url, long statusCode, const std::string& body) {
  script_[url] = Answer{statusCode, body, {}};
}

void FakeHttpClient::fail(const std::string& url, const std::string& errorText) {
  script_[url] = Answer{0, {}, errorText};
}

void FakeHttpClient::start(HttpRequest request, Completion completion) {
  // Kept before the lookup, so requests without a script are recorded too.
  requests_.push_back(request);
  auto found = script_.find(request.url);
  if (found == script_.end()) {
    complete(completion, failed("no scripted answer for " + request.url, request.tag));
    return;
  }
  const Answer& answer = found->second;
  // Status 0 marks an entry made by fail(), so respond() with status 0 also ends in a failure.
  if (answer.statusCode == 0) {
    complete(completion, failed(answer.errorText, request.tag));
  } else if (answer.body.size() > *request.maxBodyBytes) {
    complete(completion, bodyTooLarge(*request.maxBodyBytes, request.tag));
  } else {
    complete(completion, answered(answer.statusCode, Bytes(answer.body.begin(), answer.body.end()), request.tag));
  }
}

}  // namespace engine
