/*
 * Maps full paths and caller-chosen keys to shared textures. A lookup resolves the path to a key,
 * tries the cache, and only then reads, decodes and uploads. Resolved paths and failed keys are
 * remembered separately, each with the search-path generation it was gathered under, and are
 * dropped when that number changes.
 */
#include "engine/render/TextureStore.h"

#include "engine/core/Assets.h"
#include "engine/render/ActiveRenderer.h"

namespace engine {

TextureStore& TextureStore::shared() {
  static TextureStore store;
  return store;
}

std::string TextureStore::keyOf(const std::string& path) const {
  const Assets& assets = Assets::shared();
  // A change of search paths can make the same path lead to another file, so every remembered
  // answer goes at once.
  if (fullPathsGeneration_ != assets.searchPathsGeneration()) {
    fullPaths_.clear();
    fullPathsGeneration_ = assets.searchPathsGeneration();
  }
  if (auto it = fullPaths_.find(path); it != fullPaths_.end()) return it->second;
  std::string full = assets.fullPath(path);
  // A missing file is asked about again next time: it may be there by then.
  if (!full.empty()) fullPaths_.emplace(path, full);
  return full;
}

RefPtr<Texture> TextureStore::cached(const std::string& key, Renderer& renderer) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return nullptr;
  // A texture of a renderer that has since been replaced means nothing to the current one.
  if (!it->second->belongsTo(renderer)) {
    // Erasing the stale entry lets the caller load the picture again for the current renderer
    // under the same key.
    entries_.erase(it);
    return nullptr;
  }
  return it->second;
}

RefPtr<Texture> TextureStore::upload(const std::string& key, const uint8_t* data, size_t size, Renderer& renderer) {
  const std::optional<Image> image = Image::decode(data, size, key);
  if (!image) return nullptr;
  RefPtr<Texture> texture = Texture::fromImage(renderer, *image);
  // Only a finished texture is stored, so entries_ never holds null and its users can dereference
  // entries without a check.
  if (texture) entries_[key] = texture;
  return texture;
}

RefPtr<Texture> TextureStore::get(const std::string& path) {
  Renderer* target = activeRenderer();
  if (!target || path.empty()) return nullptr;
  const std::string key = keyOf(path);
  if (key.empty()) return nullptr;
  if (RefPtr<Texture> texture = cached(key, *target)) return texture;
  if (undecodableGeneration_ != Assets::shared().searchPathsGeneration()) {
    undecodable_.clear();
    undecodableGeneration_ = Assets::shared().searchPathsGeneration();
  }
  // Checked after the cache and before the file is read, so a known bad file costs one set lookup.
  // A file that could not be read at all is not added and is tried again on the next call.
  if (undecodable_.count(key)) return nullptr;
  const std::optional<Bytes> bytes = Assets::readFileAt(key);
  if (!bytes) return nullptr;
  RefPtr<Texture> texture = upload(key, bytes->data(), bytes->size(), *target);
  if (!texture) undecodable_.insert(key);
  return texture;
}

RefPtr<Texture> TextureStore::fromBytes(const std::string& key, const std::vector<uint8_t>& bytes) {
  Renderer* target = activeRenderer();
  if (!target) return nullptr;
  if (RefPtr<Texture> texture = cached(key, *target)) return texture;
  return upload(key, bytes.data(), bytes.size(), *target);
}

RefPtr<Texture> TextureStore::find(const std::string& key) const {
  auto it = entries_.find(key);
  // The name is tried as it stands first, which finds pictures stored by fromBytes; a path given
  // to get needs resolving to its full form.
  if (it == entries_.end()) it = entries_.find(keyOf(key));
  return it == entries_.end() ? nullptr : it->second;
}

bool TextureStore::firstMiss(const std::string& path) {
  return missed_.insert(path).second;
}

void TextureStore::remove(const std::string& key) {
  if (entries_.erase(key) == 0) entries_.erase(keyOf(key));
}

size_t TextureStore::removeUnused() {
  size_t removed = 0;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // A count of 1 is the cache's own reference. An id of 0 means the renderer is gone, so the
    // entry goes even if nodes still hold the texture.
    if (it->second->referenceCount() == 1 || it->second->id() == 0) {
      it = entries_.erase(it);
      ++removed;
    } else {
      ++it;
    }
  }
  return removed;
}

void TextureStore::clear() {
  entries_.clear();
  fullPaths_.clear();
  missed_.clear();
  undecodable_.clear();
}

}  // namespace engine
