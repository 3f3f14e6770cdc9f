/*
 * Queues requests for a worker thread that performs them with libcurl. start() appends a job under
 * the mutex and wakes run(), which takes the oldest, lets perform() set up the one easy handle and
 * build the response, then passes it to complete(). The destructor raises stopping_, which ends
 * both the wait for work and a transfer in progress, and joins the worker.
 */
#include "engine/net/CurlHttpClient.h"

#include <curl/curl.h>

namespace engine {

namespace {

constexpr long kMaxRedirects = 5;

// What a transfer's callbacks see.
struct Transfer {
  Bytes body;
  size_t maxBodyBytes = 0;
  bool tooLarge = false;
  const std::atomic<bool>* stopping = nullptr;
};

// libcurl may deliver the body in several pieces. The stored size stays within the cap, so the
// subtraction cannot wrap: with a cap of 10 and 8 bytes held, a piece of 2 is taken and one of 3
// aborts.
size_t collectBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  if (bytes > transfer->maxBodyBytes - transfer->body.size()) {
    transfer->tooLarge = true;
    return 0;  // anything but `bytes` makes libcurl abort the transfer
  }
  transfer->body.insert(transfer->body.end(), data, data + bytes);
  return bytes;
}

// A nonzero result makes libcurl abort, which is how the destructor reaches a request in flight.
// It is called only while CURLOPT_NOPROGRESS is 0.
int checkStopping(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->stopping->load() ? 1 : 0;
}

void initialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

CurlHttpClient::CurlHttpClient() {
  initialiseCurlOnce();
  worker_ = std::thread([this] { run(); });
}

CurlHttpClient::~CurlHttpClient() {
  {
    // stopping_ is atomic, yet it is set under the mutex so that the worker cannot miss the wake
    // between testing its condition and going to sleep.
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  worker_.join();
}

void CurlHttpClient::start(HttpRequest request, Completion completion) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back({std::move(request), std::move(completion)});
  }
  wake_.notify_one();
}

void CurlHttpClient::run() {
  CURL* curl = curl_easy_init();
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) break;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    HttpResponse response = curl ? perform(curl, job.request) : failed("cannot start libcurl", job.request.tag);
    // Taking the lock again orders this step against the destructor: once that has set stopping_,
    // no further completion is posted.
    std::lock_guard<std::mutex> lock(mutex_);
    // A request abandoned by the destructor completes nowhere.
    if (stopping_) break;
    complete(job.completion, std::move(response));
  }
  if (curl) curl_easy_cleanup(curl);
}

HttpResponse CurlHttpClient::perform(void* handle, const HttpRequest& request) {
  CURL* curl = static_cast<CURL*>(handle);
  // Clears the previous request's options but keeps live connections and the DNS cache.
  curl_easy_reset(curl);
  Transfer transfer;
  transfer.maxBodyBytes = *request.maxBodyBytes;
  transfer.stopping = &stopping_;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  // Timeouts must not use signals: this is not the main thread.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeout->count()));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout->count()));
  // Refuses an answer whose announced length is over the cap before its body is read; collectBody
  // catches lengths that were not announced.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.maxBodyBytes));
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collectBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkStopping);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  if (request.method == HttpRequest::Method::Post) {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // libcurl keeps this pointer without copying the data, so the request must outlive the
    // transfer. The explicit size lets the body contain zero bytes.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  } else {
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  }

  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  if (code == CURLE_OK) return answered(status, std::move(transfer.body), request.tag);

  // An abort by collectBody reaches us as a general write error, so the flag is what tells an
  // oversized body from other failures.
  HttpResponse response = transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED
                              ? bodyTooLarge(transfer.maxBodyBytes, request.tag)
                              : failed(errorBuffer[0] ? errorBuffer : curl_easy_strerror(code), request.tag);
  response.statusCode = status;
  return response;
}

}  // namespace engine
