// The account's list of live url sprites, and the picture hook that serves them.
#include "game/runData/RDGameData.h"
#include "game/ui/UrlSprite.h"

namespace moq {

void RDGameData::addUrlSprite(const std::string& key, UrlSprite* sprite) {
  // A null sprite is ignored, and a later sprite under the same key takes the place of the earlier
  // one.
  if (sprite) urlSprites_[key] = engine::WeakRef<UrlSprite>(sprite);
}

UrlSprite* RDGameData::getUrlSprite(const std::string& key) {
  const auto found = urlSprites_.find(key);
  if (found == urlSprites_.end()) return nullptr;
  UrlSprite* sprite = found->second.get();
  // The weak reference has lost its sprite, so its entry is dropped at this lookup.
  if (!sprite) urlSprites_.erase(found);
  return sprite;
}

void RDGameData::removeUrlSprite(const std::string& key, const UrlSprite* sprite) {
  const auto found = urlSprites_.find(key);
  if (found == urlSprites_.end()) return;
  UrlSprite* listed = found->second.get();
  // A sprite that has since been replaced under its key must not take its successor off the list.
  if (!listed || listed == sprite) urlSprites_.erase(found);
}

void RDGameData::registerUrlCacheCallback(PlatformCallbacks::PictureHook hook) {
  PlatformCallbacks::getInstance().setPictureHook(std::move(hook));
}

}  // namespace moq
