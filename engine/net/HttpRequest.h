// What the game asks of the HTTP client and what it gets back. Timeouts and the body cap left unset
// take the client's settings when the request is sent.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "engine/core/Assets.h"

namespace engine {

struct HttpRequest {
  enum class Method { Get, Post };

  std::string url;  // http:// or https:// only
  Method method = Method::Get;
  std::string body;  // sent with POST; may be empty
  // Free text handed back with the response, so one completion can serve several requests.
  std::string tag;
  std::optional<std::chrono::milliseconds> connectTimeout;  // 0: the library's own default
  std::optional<std::chrono::milliseconds> timeout;         // the whole exchange; 0: no limit
  std::optional<size_t> maxBodyBytes;                       // a longer answer fails
  // Off: a redirect is the answer (a 3xx status, so not successful), which keeps a peer that must be
  // spoken to over https from being swapped for another address or scheme.
  bool followRedirects = true;
};

struct HttpResponse {
  // The exchange completed with a 2xx status.
  bool succeed = false;
  // The HTTP status, 0 when no answer arrived.
  long statusCode = 0;
  Bytes body;
  // Why the request failed; empty on success.
  std::string errorText;
  std::string tag;
};

}  // namespace engine
