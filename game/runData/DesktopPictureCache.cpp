/*
 * Maps a picture URL to a file in the cache folder and downloads it on demand. Both entry points
 * look for the file first; on a miss they enter the URL in State::waiting, and only the call that
 * creates the entry starts a download. When the response comes, finish() removes the entry, writes
 * the body and answers the tags gathered meanwhile. State has no lock, so requests and responses
 * must run on the same thread.
 */
#include "game/runData/DesktopPictureCache.h"

#include <cinttypes>
#include <cstdio>
#include <filesystem>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "game/runData/PlatformBridge.h"

namespace moq {

namespace {

namespace fs = std::filesystem;

// An empty file counts as missing and is downloaded again. The error_code overloads report a
// vanished file as false instead of throwing.
bool isCached(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(path, error) && fs::file_size(path, error) > 0 && !error;
}

// The extension of the URL's last path segment, when it is a picture's.
const char* pictureExtension(const std::string& url) {
  const size_t end = url.find_first_of("?#");
  const std::string path = url.substr(0, end);
  const size_t scheme = path.find("://");
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos || (scheme != std::string::npos && slash < scheme + 3)) return "img";
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot < slash) return "img";
  std::string extension = path.substr(dot + 1);
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (extension == "png") return "png";
  if (extension == "jpg" || extension == "jpeg") return "jpg";
  return "img";
}

}  // namespace

DesktopPictureCache::DesktopPictureCache(std::string folder) : state_(std::make_shared<State>()) {
  if (!folder.empty() && folder.back() != '/') folder.push_back('/');
  state_->folder = std::move(folder);
}

std::string DesktopPictureCache::fileNameFor(const std::string& url) {
  // FNV-1a relies on unsigned arithmetic wrapping at 64 bits. Changing the constants or the order
  // of the two steps renames every picture, and copies already cached would no longer be found.
  uint64_t hash = 14695981039346656037ull;
  for (const unsigned char c : url) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char name[32];
  std::snprintf(name, sizeof name, "%016" PRIx64 ".%s", hash, pictureExtension(url));
  return name;
}

std::string DesktopPictureCache::pathFor(const std::string& url) const {
  if (state_->folder.empty() || url.empty()) return {};
  return state_->folder + fileNameFor(url);
}

std::string DesktopPictureCache::cachedPath(const std::string& url) {
  const std::string path = pathFor(url);
  if (path.empty()) return {};
  if (isCached(path)) return path;
  // The entry stays without tags unless fetch() joins it, so an untagged download ends without a
  // callback.
  if (state_->waiting.try_emplace(url).second) download(url);
  return {};
}

void DesktopPictureCache::fetch(int tag, const std::string& url) {
  const std::string path = pathFor(url);
  if (path.empty()) {
    PlatformCallbacks::url(tag, false, std::string());
    return;
  }
  if (isCached(path)) {
    PlatformCallbacks::url(tag, true, path);
    return;
  }
  const auto [entry, fresh] = state_->waiting.try_emplace(url);
  // The tag is queued before the download starts, so even an immediate response would find it.
  entry->second.push_back(tag);
  if (fresh) download(url);
}

void DesktopPictureCache::download(const std::string& url) {
  std::error_code error;
  // The error is not looked at here: without the folder the write in finish() fails and is
  // reported there.
  fs::create_directories(state_->folder, error);
  engine::HttpRequest request;
  request.url = url;
  request.maxBodyBytes = kMaxPictureBytes;
  std::weak_ptr<State> weak = state_;
  engine::HttpClient::shared()->send(std::move(request), [weak, url](const engine::HttpResponse& response) {
    if (const std::shared_ptr<State> state = weak.lock()) finish(*state, url, response);
  });
}

void DesktopPictureCache::finish(State& state, const std::string& url, const engine::HttpResponse& response) {
  std::vector<int> tags;
  if (const auto entry = state.waiting.find(url); entry != state.waiting.end()) {
    // The entry goes whether or not the download worked, so a later request for a failed URL
    // starts a new one.
    tags = std::move(entry->second);
    state.waiting.erase(entry);
  }
  const std::string path = state.folder + fileNameFor(url);
  std::string problem;
  if (!response.succeed) {
    problem = response.errorText;
  } else if (response.body.empty()) {
    problem = "the answer is empty";
  } else if (!engine::Assets::writeFileAt(
                 path, std::string_view(reinterpret_cast<const char*>(response.body.data()), response.body.size()))) {
    problem = "cannot write " + path;
  }
  if (!problem.empty()) engine::log("PlatformBridge: picture %s not cached: %s", url.c_str(), problem.c_str());
  for (const int tag : tags) PlatformCallbacks::url(tag, problem.empty(), problem.empty() ? path : std::string());
}

}  // namespace moq
