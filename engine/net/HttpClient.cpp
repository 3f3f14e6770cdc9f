/*
 * Holds what the backends share: the process-wide client, the checks before sending and the
 * building of responses. send() fills in unset limits before it calls the backend's start(), which
 * may therefore dereference them without a test. Outcomes go through complete(), even the refusal
 * of an unsupported URL, so callers get them by one route.
 */
#include "engine/net/HttpClient.h"

#include <strings.h>

#include "engine/core/TaskQueue.h"
#include "engine/net/CurlHttpClient.h"

namespace engine {

namespace {

std::shared_ptr<HttpClient>& installed() {
  static std::shared_ptr<HttpClient> client;
  return client;
}

}  // namespace

// Builds the libcurl client, and with it the worker thread, on first use. After install(nullptr)
// the next call builds a new one.
std::shared_ptr<HttpClient> HttpClient::shared() {
  std::shared_ptr<HttpClient>& client = installed();
  if (!client) client = std::make_shared<CurlHttpClient>();
  return client;
}

void HttpClient::install(std::shared_ptr<HttpClient> client) {
  installed() = std::move(client);
}

bool HttpClient::isSupportedUrl(const std::string& url) {
  const auto startsWith = [&](const char* scheme, size_t length) {
    return url.size() > length && strncasecmp(url.c_str(), scheme, length) == 0;
  };
  return startsWith("http://", 7) || startsWith("https://", 8);
}

void HttpClient::send(HttpRequest request, Completion completion) {
  if (!isSupportedUrl(request.url)) {
    complete(completion, failed("unsupported URL: only http and https are sent", std::move(request.tag)));
    return;
  }
  if (!request.connectTimeout) request.connectTimeout = connectTimeout_;
  if (!request.timeout) request.timeout = timeout_;
  if (!request.maxBodyBytes) request.maxBodyBytes = maxBodyBytes_;
  start(std::move(request), std::move(completion));
}

void HttpClient::complete(const Completion& completion, HttpResponse response) {
  if (!completion) return;
  // The task owns its completion and response, so it does not depend on the client still existing
  // when it runs.
  TaskQueue::main().post([completion, response = std::move(response)] { completion(response); });
}

HttpResponse HttpClient::answered(long statusCode, Bytes body, std::string tag) {
  HttpResponse response;
  response.statusCode = statusCode;
  response.succeed = statusCode >= 200 && statusCode < 300;
  if (!response.succeed) response.errorText = "HTTP status " + std::to_string(statusCode);
  response.body = std::move(body);
  response.tag = std::move(tag);
  return response;
}

HttpResponse HttpClient::failed(std::string errorText, std::string tag) {
  HttpResponse response;
  response.errorText = std::move(errorText);
  response.tag = std::move(tag);
  return response;
}

HttpResponse HttpClient::bodyTooLarge(size_t maxBodyBytes, std::string tag) {
  return failed("response body larger than " + std::to_string(maxBodyBytes) + " bytes", std::move(tag));
}

}  // namespace engine
