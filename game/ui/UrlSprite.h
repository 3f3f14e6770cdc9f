// A player's picture given by URL: shows a placeholder until the picture is had, then fades it out,
// swaps in the picture scaled to the wanted size and fades back in. The picture is cached by the
// platform layer: untagged, cacheUrl(URL) answers with a local path at once; tagged, cacheUrl(tag, URL)
// answers later through the picture hook (onPictureCached). Without the platform layer a tagged sprite
// fetches the bytes itself over HTTP.
//
// Live sprites are listed in the account data (RDGameData::addUrlSprite) under their decimal tag or, when
// untagged, their local path. A tag is whatever the creator gave, -1 included (a board row without a
// rank), so a tagged sprite is never mistaken for an untagged one; the list holds them weakly and a sprite takes only
// its own entry out when it goes. Tags are board ranks and come from the server, so two sprites may share one: the
// later one is listed, the earlier one keeps its placeholder.
//
// The URLs come from other players: only http:// and https:// ones are handed to the platform layer or
// fetched, a fetched body is capped and so is the picture's size, so a small file cannot ask for a huge
// texture.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/ImageNode.h"

namespace engine {
struct HttpResponse;
}

namespace moq {

class UrlSprite : public engine::ImageNode {
 public:
  static constexpr int kNoTag = -1;
  static constexpr size_t kMaxPictureBytes = 2 * 1024 * 1024;
  static constexpr int kMaxPictureSide = 1024;
  static constexpr float kFadeOutSeconds = 3.0f;
  static constexpr float kFadeInSeconds = 0.4f;
  // Fetching without the platform layer: no connect limit of its own, but the whole exchange is bounded.
  static constexpr std::chrono::milliseconds kFetchTimeout{30000};

  // Shows the placeholder file and asks for the picture (nothing for an empty URL). Null when the
  // placeholder cannot be shown.
  static engine::RefPtr<UrlSprite> create(const std::string& placeholder, const std::string& url);
  static engine::RefPtr<UrlSprite> create(const std::string& placeholder, const std::string& url, int tag);
  ~UrlSprite() override;

  // Asks for the picture at url, through the platform layer or else over HTTP (tagged sprites only).
  void cacheImage(const std::string& url, bool throughPlatform);
  // Decodes the picture and, when that worked, fades over to it. False (and nothing changes) when the
  // file or bytes are no picture within the caps.
  bool changeImage(const std::string& localFile);
  bool changeImage(const uint8_t* bytes, size_t size);
  // Also the size the picture will be scaled to.
  void setContentSize(engine::Size size) override;
  // The completion of a fetch without the platform layer.
  static void callback(const engine::HttpResponse& response);

  // The picture hook: the sprite listed under the decimal tag takes the cached file. Unknown and
  // expired tags, and failures, change nothing.
  static void onPictureCached(int tag, bool ok, const std::string& path);

  bool isTagged() const { return tagged_; }
  int getTag() const { return tag_; }
  const std::string& getUrl() const { return url_; }
  const std::string& getLocalPath() const { return localPath_; }
  engine::Size getWantedSize() const { return wanted_; }

  // Whether a URL from a peer may be handed on: http:// or https:// only.
  static bool isFetchableUrl(const std::string& url);

 private:
  static engine::RefPtr<UrlSprite> create(const std::string& placeholder, const std::string& url, bool tagged, int tag);
  void list(const std::string& key);
  bool fadeTo(const engine::RefPtr<engine::Texture>& texture);

  std::string url_;
  bool tagged_ = false;
  int tag_ = kNoTag;
  std::string localPath_;
  std::string listedKey_;
  engine::Size wanted_;
};

}  // namespace moq
