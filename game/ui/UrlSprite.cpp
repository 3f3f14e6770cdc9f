/*
 * Gets a picture for a URL and fades it in over a placeholder. cacheImage picks the route, and the
 * answer comes back either directly as a path or later through onPictureCached or callback, which
 * find the sprite by its tag in the account's list. All routes end in the changeImage overload
 * that takes bytes, which decodes, makes the texture and starts the fade. An answer that arrives
 * after the sprite has left the list finds nothing to change.
 */
#include "game/ui/UrlSprite.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/actions/AppearanceActions.h"
#include "engine/core/actions/Containers.h"
#include "engine/core/actions/InstantActions.h"
#include "engine/net/HttpClient.h"
#include "engine/render/ActiveRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/TextureStore.h"
#include "game/runData/PlatformBridge.h"
#include "game/runData/RunDataManager.h"

namespace moq {

namespace {

// An answer from the platform layer that is treated like an empty path: no picture, so the
// placeholder stays.
constexpr const char* kUnavailable = "{}";

// May be null, so callers test it before using the list.
RDGameData* account() {
  return RunDataManager::getInstance().getGameData();
}

}  // namespace

engine::RefPtr<UrlSprite> UrlSprite::create(const std::string& placeholder, const std::string& url) {
  return create(placeholder, url, false, kNoTag);
}

engine::RefPtr<UrlSprite> UrlSprite::create(const std::string& placeholder, const std::string& url, int tag) {
  return create(placeholder, url, true, tag);
}

engine::RefPtr<UrlSprite> UrlSprite::create(const std::string& placeholder, const std::string& url, bool tagged,
                                            int tag) {
  engine::RefPtr<engine::Texture> texture = engine::TextureStore::shared().get(placeholder);
  if (!texture) {
    engine::log("UrlSprite: cannot show the placeholder %s", placeholder.c_str());
    return nullptr;
  }
  auto sprite = engine::makeRef<UrlSprite>();
  sprite->tagged_ = tagged;
  sprite->tag_ = tag;
  sprite->setTexture(texture);
  // The sprite is returned even if this request fails; it then goes on showing the placeholder.
  sprite->cacheImage(url, true);
  return sprite;
}

UrlSprite::~UrlSprite() {
  if (RDGameData* data = account(); data && !listedKey_.empty()) data->removeUrlSprite(listedKey_, this);
}

bool UrlSprite::isFetchableUrl(const std::string& url) {
  return engine::HttpClient::isSupportedUrl(url);
}

void UrlSprite::list(const std::string& key) {
  RDGameData* data = account();
  if (!data) return;
  // A sprite holds one entry at a time, so a changed key takes the old entry out first. Without
  // that the destructor, which knows only listedKey_, would leave the old one behind.
  if (!listedKey_.empty() && listedKey_ != key) data->removeUrlSprite(listedKey_, this);
  listedKey_ = key;
  data->addUrlSprite(key, this);
}

void UrlSprite::cacheImage(const std::string& url, bool throughPlatform) {
  if (url.empty()) return;
  // Kept even when the URL is then refused, so getUrl returns the last non-empty URL asked for.
  url_ = url;
  if (!isFetchableUrl(url)) {
    engine::log("UrlSprite: not fetching a picture that is no http or https URL");
    return;
  }
  if (throughPlatform) {
    if (!tagged_) {
      const std::string path = PlatformBridge::get().cacheUrl(url);
      if (path.empty() || path == kUnavailable) return;
      localPath_ = path;
      list(path);
      changeImage(path);
    } else {
      // Listed before the request goes out, so that even an immediate answer finds the sprite
      // under its tag.
      list(std::to_string(tag_));
      PlatformBridge::get().cacheUrl(tag_, url);
    }
    return;
  }
  // The HTTP answer finds its sprite only by tag, so an untagged sprite could not receive it.
  if (!tagged_) return;
  list(std::to_string(tag_));
  engine::HttpRequest request;
  request.url = url;
  request.tag = std::to_string(tag_);
  request.connectTimeout = std::chrono::milliseconds(0);
  request.timeout = kFetchTimeout;
  request.maxBodyBytes = kMaxPictureBytes;
  engine::HttpClient::shared()->send(std::move(request), &UrlSprite::callback);
}

void UrlSprite::callback(const engine::HttpResponse& response) {
  if (!response.succeed) {
    engine::log("Error buffer: %s", response.errorText.c_str());
    return;
  }
  RDGameData* data = account();
  // The response carries the tag rather than a pointer, so a sprite destroyed during the fetch is
  // simply not found.
  if (UrlSprite* sprite = data ? data->getUrlSprite(response.tag) : nullptr)
    sprite->changeImage(response.body.data(), response.body.size());
}

void UrlSprite::onPictureCached(int tag, bool ok, const std::string& path) {
  if (!ok || path.empty()) return;
  RDGameData* data = account();
  UrlSprite* sprite = data ? data->getUrlSprite(std::to_string(tag)) : nullptr;
  if (!sprite) return;
  sprite->localPath_ = path;
  sprite->changeImage(path);
}

bool UrlSprite::changeImage(const std::string& localFile) {
  std::error_code error;
  // The size is checked before reading, so an oversized file is never loaded into memory.
  const auto size = std::filesystem::file_size(localFile, error);
  if (error || size > kMaxPictureBytes) {
    engine::log("UrlSprite: %s is missing or larger than %zu bytes", localFile.c_str(), kMaxPictureBytes);
    return false;
  }
  const std::optional<engine::Bytes> bytes = engine::Assets::readFileAt(localFile);
  return bytes && changeImage(bytes->data(), bytes->size());
}

bool UrlSprite::changeImage(const uint8_t* bytes, size_t size) {
  // Repeated here because bytes from an HTTP response reach this overload without the file check.
  if (size > kMaxPictureBytes) return false;
  const std::optional<engine::Image> image = engine::Image::decode(bytes, size, url_, kMaxPictureSide);
  engine::Renderer* renderer = engine::activeRenderer();
  if (!image || !renderer) return false;
  engine::RefPtr<engine::Texture> texture = engine::Texture::fromImage(*renderer, *image);
  return texture && fadeTo(texture);
}

// Returns once the actions are queued: the texture changes only after the fade-out. The lambda's
// copy of the reference keeps the texture alive until then.
bool UrlSprite::fadeTo(const engine::RefPtr<engine::Texture>& texture) {
  auto swap = engine::CallFuncN::create([texture](engine::Node* node) {
    auto* sprite = static_cast<UrlSprite*>(node);
    const engine::Size wanted = sprite->wanted_;
    sprite->setTexture(texture);  // takes the picture's size as the content size
    // Setting the texture may overwrite wanted_ through setContentSize, so the size asked for is
    // put back.
    sprite->wanted_ = wanted;
    const engine::Size size = texture->size();
    // A 200 by 400 picture wanted at 100 by 100 gets the scales 0.5 and 0.25, so its proportions
    // can change. Without a positive wanted size the scale is left alone.
    if (wanted.width > 0 && wanted.height > 0) sprite->setScale(wanted.width / size.width, wanted.height / size.height);
  });
  runAction(engine::Sequence::of(engine::fadeOut(kFadeOutSeconds), std::move(swap), engine::fadeIn(kFadeInSeconds)));
  return true;
}

void UrlSprite::setContentSize(engine::Size size) {
  wanted_ = size;
  engine::ImageNode::setContentSize(size);
}

}  // namespace moq
