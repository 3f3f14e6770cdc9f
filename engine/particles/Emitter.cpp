/*
 * Turns an effect file into a scene node and keeps it running. create() reads and parses the file
 * and finds its picture; the constructor then places the node and schedules update(). update()
 * steps the simulation with the emitter's origin in the space chosen by the position type, and
 * draw() takes the particles from that space back into the node's own to fill its batch.
 */
#include "engine/particles/Emitter.h"

#include <utility>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/particles/InlinePicture.h"
#include "engine/particles/PropertyList.h"
#include "engine/render/ActiveRenderer.h"
#include "engine/render/TextureStore.h"

namespace engine {

namespace {

// The slash is kept so that a file name can be appended: "fx/fire.plist" gives "fx/", while
// "fire.plist" gives an empty string.
std::string folderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

RefPtr<Texture> pictureOf(const EmitterConfig& config, const std::string& path) {
  TextureStore& store = TextureStore::shared();
  const std::string& name = config.textureFileName;
  if (!name.empty()) {
    const std::string folder = folderOf(path);
    if (RefPtr<Texture> texture = store.get(folder + name)) return texture;
    // Without a folder this would only repeat the lookup just made.
    if (!folder.empty()) {
      if (RefPtr<Texture> texture = store.get(name)) return texture;
    }
  }
  if (!config.textureImageData.empty()) {
    // Cached under the effect file, so effects that embed different pictures of one name stay apart.
    const std::string key = Assets::shared().fullPath(path) + "#textureImageData";
    Renderer* renderer = activeRenderer();
    // A cached picture counts only if it belongs to the active renderer; otherwise the inline data
    // is decoded again.
    if (RefPtr<Texture> texture = store.find(key); texture && renderer && texture->belongsTo(*renderer)) {
      return texture;
    }
    if (const auto bytes = InlinePicture::decode(config.textureImageData, path.c_str())) {
      if (RefPtr<Texture> texture = store.fromBytes(key, *bytes)) return texture;
    }
  }
  log("particles: %s: no usable picture (textureFileName \"%s\"); drawn as plain squares", path.c_str(), name.c_str());
  return nullptr;
}

}  // namespace

RefPtr<Emitter> Emitter::create(const std::string& path) {
  const std::optional<Bytes> bytes = Assets::shared().readFile(path);
  if (!bytes) {
    log("particles: %s not found", path.c_str());
    return nullptr;
  }
  const std::optional<PropertyList> list = PropertyList::parse(*bytes, path);
  if (!list) return nullptr;
  const std::optional<EmitterConfig> config = EmitterConfig::fromPropertyList(*list, path);
  if (!config) return nullptr;
  return createWithConfig(*config, pictureOf(*config, path));
}

RefPtr<Emitter> Emitter::createWithConfig(const EmitterConfig& config, RefPtr<Texture> texture) {
  return makeRef<Emitter>(config, std::move(texture));
}

Emitter::Emitter(const EmitterConfig& config, RefPtr<Texture> texture)
    : simulation_(config), texture_(std::move(texture)), blend_(premultipliedBlend(config.blend)) {
  setPosition(config.sourcePosition);
  scheduleUpdate();
}

BlendFunc Emitter::premultipliedBlend(BlendFunc fileBlend) {
  // Colour 1 at alpha 0.5 is already stored as 0.5; a SRC_ALPHA factor would scale it again, to
  // 0.25.
  if (fileBlend.src == BlendFunc::kSrcAlpha) fileBlend.src = BlendFunc::kOne;
  return fileBlend;
}

Affine2 Emitter::referenceTransform(bool fromVisit) const {
  switch (positionType_) {
    case PositionType::Free:
      return Affine2::of(fromVisit ? worldTransform() : nodeToWorldTransform());
    case PositionType::Relative:
      return Affine2::of(nodeToParentTransform());
    case PositionType::Grouped:
      break;
  }
  // The identity: grouped particles are kept in the emitter's own space, where its origin stays at
  // (0, 0).
  return {};
}

void Emitter::update(float dt) {
  simulation_.step(dt, referenceTransform(false).apply({0.0f, 0.0f}));
}

void Emitter::draw(DrawContext& context) {
  // The one batch is refilled every frame from the particles.
  if (batches().empty()) addBatch(texture_, blend_);
  Batch& batch = batches()[0];
  // The inverse undoes the emitter's own movement. With Relative and no rotation or scale, a
  // particle at x 100 in the parent gets local x -30 once the emitter stands at 130, so it is
  // still drawn at 100.
  simulation_.writeQuads(referenceTransform(true).inverse(), batch.vertices, batch.indices);
  MeshNode::draw(context);
}

}  // namespace engine
