// The texture cache: pictures by path (found through the asset search paths) and pictures from bytes
// (downloads, by URL), each decoded and uploaded once and shared until "remove unused" drops the ones
// no node holds any more. Textures are made with the active renderer.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

class TextureStore {
 public:
  static TextureStore& shared();

  // The picture at path, decoded on first use. Null when the file is missing (nothing is logged: the
  // caller reports missing pictures in its own words) or is not a readable PNG or JPEG (logged once: the
  // file is not read again until the cache is cleared or the search paths change).
  RefPtr<Texture> get(const std::string& path);
  // A picture from PNG or JPEG bytes, cached under key; a later call with the same key returns the
  // cached texture without decoding. Null when the bytes are not a picture (logged).
  RefPtr<Texture> fromBytes(const std::string& key, const std::vector<uint8_t>& bytes);
  // The cached texture under a path or key, without loading anything.
  RefPtr<Texture> find(const std::string& key) const;
  // True the first time a caller reports the picture at path missing since the cache was last
  // cleared: pictures are asked for every frame, and a missing one is worth one log line, not sixty
  // a second.
  bool firstMiss(const std::string& path);

  void remove(const std::string& key);
  // Drops every texture that nothing but the cache holds; returns how many went.
  size_t removeUnused();
  void clear();
  size_t size() const { return entries_.size(); }

 private:
  // The cache key of a path: its full path, so that two spellings of one file share a texture. Found
  // paths are remembered until the search paths change: players ask for their pictures every rebuild,
  // and finding a file means asking the file system.
  std::string keyOf(const std::string& path) const;
  RefPtr<Texture> cached(const std::string& key, Renderer& renderer);
  RefPtr<Texture> upload(const std::string& key, const uint8_t* data, size_t size, Renderer& renderer);

  std::unordered_map<std::string, RefPtr<Texture>> entries_;
  std::unordered_set<std::string> missed_;
  std::unordered_set<std::string> undecodable_;  // full paths
  uint64_t undecodableGeneration_ = 0;
  mutable std::unordered_map<std::string, std::string> fullPaths_;
  mutable uint64_t fullPathsGeneration_ = 0;
};

}  // namespace engine
