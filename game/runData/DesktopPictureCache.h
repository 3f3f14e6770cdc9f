// Pictures by URL for the desktop bridge, as the phone's layer caches them: each URL is fetched once
// through the engine's HTTP client and kept in a folder of the writable directory. The file is named
// after a hash of the URL, never after the URL itself, which could climb out of the folder or name any
// file on the machine. Requests for a URL already on its way share its download.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
struct HttpResponse;
}

namespace moq {

class DesktopPictureCache {
 public:
  static constexpr size_t kMaxPictureBytes = 4 * 1024 * 1024;

  // `folder` is created when needed; empty: nothing can be cached and every request fails.
  explicit DesktopPictureCache(std::string folder);

  // The local path of the URL's cached copy. Empty while there is none, and its download starts.
  std::string cachedPath(const std::string& url);
  // Answers PlatformCallbacks::url(tag, ok, path) once the picture is cached (in the next frame when it
  // already is), or with ok false and an empty path when it cannot be had.
  void fetch(int tag, const std::string& url);

  // "<16 hex digits of the URL's 64-bit FNV-1a hash>.<png|jpg|img>": the extension is the URL path's own
  // when it is a picture's, so the folder stays readable.
  static std::string fileNameFor(const std::string& url);

 private:
  // Shared with the downloads in flight, which hold it weakly: a download that completes after the cache
  // is gone stores nothing and answers nobody.
  struct State {
    std::string folder;
    std::map<std::string, std::vector<int>> waiting;  // URL -> tags waiting for it (none for untagged)
  };

  std::string pathFor(const std::string& url) const;
  void download(const std::string& url);
  static void finish(State& state, const std::string& url, const engine::HttpResponse& response);

  std::shared_ptr<State> state_;
};

}  // namespace moq
