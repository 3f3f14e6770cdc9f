/*
 * Keeps books instead of drawing: ids are handed out from counters, and passes and commands are
 * stored as copies. Within a frame, beginPass and endPass keep a stack of indices into the pass
 * list, and draw tags each command with the index on top. endFrame swaps the finished lists into
 * those that the queries read, so drawsWithTexture sees nothing of a frame still in progress.
 */
#include "engine/render/RecordingRenderer.h"

#include <algorithm>

namespace engine {

TextureId RecordingRenderer::createTexture(int width, int height, const uint8_t* rgba) {
  if (width <= 0 || height <= 0) return 0;
  const TextureId id = nextTexture_++;
  // The counter moves on and destroying a texture does not turn it back, so a stale id misses the
  // map instead of naming a newer texture.
  textures_[id] = {width, height, rgba != nullptr};
  return id;
}

bool RecordingRenderer::updateTexture(TextureId texture, int x, int y, int width, int height, const uint8_t* rgba) {
  auto it = textures_.find(texture);
  if (it == textures_.end() || !rgba || x < 0 || y < 0 || width <= 0 || height <= 0) return false;
  if (x + width > it->second.width || y + height > it->second.height) return false;
  it->second.hasPixels = true;
  return true;
}

void RecordingRenderer::destroyTexture(TextureId texture) {
  textures_.erase(texture);
}

TargetId RecordingRenderer::createTarget(int width, int height, bool depthStencil) {
  // createTexture also does the size check: a width of 0 gives texture 0, and no target is
  // recorded.
  const TextureId texture = createTexture(width, height, nullptr);
  if (!texture) return 0;
  const TargetId id = nextTarget_++;
  targets_[id] = {width, height, depthStencil, texture};
  return id;
}

TextureId RecordingRenderer::targetTexture(TargetId target) const {
  auto it = targets_.find(target);
  return it == targets_.end() ? 0 : it->second.texture;
}

void RecordingRenderer::destroyTarget(TargetId target) {
  auto it = targets_.find(target);
  if (it == targets_.end()) return;
  destroyTexture(it->second.texture);
  targets_.erase(it);
}

ProgramId RecordingRenderer::createProgram(const std::string& vertexSource, const std::string& fragmentSource) {
  if (vertexSource.empty() || fragmentSource.empty()) return 0;
  programs_.emplace_back(vertexSource, fragmentSource);
  // Programs are not removed, so an id stays 16 plus its index: the first is 16, the second 17.
  return programs::kFirstCustom + static_cast<ProgramId>(programs_.size() - 1);
}

void RecordingRenderer::beginFrame() {
  passes_.clear();
  draws_.clear();
  open_.clear();
}

void RecordingRenderer::endFrame() {
  unbalanced_ += open_.size();
  open_.clear();
  // The swap leaves the previous frame's lists in passes_ and draws_, hence the clearing that
  // follows.
  lastPasses_.swap(passes_);
  lastDraws_.swap(draws_);
  passes_.clear();
  draws_.clear();
  ++frames_;
}

void RecordingRenderer::beginPass(const PassDesc& pass) {
  // The depth is read before the push, so an outermost pass gets 0 and one begun inside it 1.
  passes_.push_back({pass, open_.size()});
  open_.push_back(passes_.size() - 1);
}

void RecordingRenderer::endPass() {
  if (!open_.empty()) open_.pop_back();
}

void RecordingRenderer::draw(const DrawCommand& command) {
  draws_.push_back({open_.empty() ? kNoPass : open_.back(), command});
}

bool RecordingRenderer::readPixels(TargetId, std::vector<uint8_t>& rgba, int& width, int& height) {
  rgba.clear();
  width = height = 0;
  return false;
}

std::vector<const DrawCommand*> RecordingRenderer::drawsWithTexture(TextureId texture) const {
  std::vector<const DrawCommand*> found;
  for (const Draw& d : lastDraws_) {
    // These pointers lead into lastDraws_ and hold only until the next endFrame.
    if (d.command.texture == texture) found.push_back(&d.command);
  }
  return found;
}

Rect RecordingRenderer::bounds(const DrawCommand& command) {
  if (command.vertices.empty()) return {};
  float x0 = command.vertices[0].position.x, x1 = x0;
  float y0 = command.vertices[0].position.y, y1 = y0;
  for (const Vertex& v : command.vertices) {
    x0 = std::min(x0, v.position.x);
    x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y);
    y1 = std::max(y1, v.position.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
