/*
 * Turns one ground layer into textured quads and draws the part of them that the screen covers.
 * init resolves each tile entry to a picture, rectangle and transform code and works out the cell
 * range; buildGeometry then lays down one batch per picture, in node space, on the first draw
 * after it. draw takes the design rectangle back into node space, picks a column range and slices
 * each batch through its columnStart table. All batches share the same first and last column, so
 * one pair of table positions serves them all.
 */
#include "component/map/MapGroundLayer.h"

#include <algorithm>
#include <cmath>

#include "component/common/GlobleConfig.h"
#include "engine/render/NodeDrawing.h"

namespace kx {

namespace {

// A quad's texture coordinates for a tile entry's transform code, read as flip flags applied to the
// picture diagonal first, then horizontal, then vertical.
void orientedUVs(int code, float u0, float v0, float u1, float v1, engine::Vec2 (&uvs)[4]) {
  // The loop at the end walks from a shown corner back to the picture, so the flips are undone in
  // reverse: vertical, horizontal, then diagonal. With code 1 the shown bottom left corner (0, 1)
  // becomes (0, 0) by the vertical flip and stays there in the swap, so it shows the picture's top
  // left: a quarter turn counterclockwise.
  bool horizontal = false, vertical = false, diagonal = false;
  switch (code) {
    case 1:
      vertical = diagonal = true;
      break;
    case 2:
      horizontal = vertical = true;
      break;
    case 3:
      horizontal = diagonal = true;
      break;
    case 4:
      horizontal = true;
      break;
    case 5:
      vertical = true;
      break;
    case 6:
      diagonal = true;
      break;
    case 7:
      horizontal = vertical = diagonal = true;
      break;
    default:
      break;
  }
  // Corners bottom left, bottom right, top left, top right as (s, t) in the shown tile, t downward.
  const float corners[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
  for (int i = 0; i < 4; ++i) {
    float s = corners[i][0], t = corners[i][1];
    if (vertical) t = 1 - t;
    if (horizontal) s = 1 - s;
    if (diagonal) std::swap(s, t);
    uvs[i] = {u0 + s * (u1 - u0), v0 + t * (v1 - v0)};
  }
}

}  // namespace

bool MapGroundLayer::init(const MulitLayerData& layer, const MapData& map) {
  width_ = layer.width;
  height_ = layer.height;
  tileWidth_ = map.tileWidth;
  tileHeight_ = map.tileHeight;
  tiles_ = layer.tiles;
  setContentSize({static_cast<float>(width_ * tileWidth_), static_cast<float>(height_ * tileHeight_)});

  entries_.assign(map.mapItemTiles.size(), Entry{});
  // An entry that fails a check keeps picture -1, so entryOf rejects it later and the code that
  // uses entries needs no range checks of its own.
  for (size_t t = 0; t < entries_.size(); ++t) {
    const ModuleData* module = map.moduleOfTile(static_cast<int>(t));
    if (!module || module->imageIndex < 0 || static_cast<size_t>(module->imageIndex) >= map.mapItemPictures.size()) {
      continue;
    }
    entries_[t] = {module->imageIndex, module->rect, map.mapItemTiles[t].code};
  }
  textures_.assign(map.mapItemPictures.size(), nullptr);
  for (size_t p = 0; p < textures_.size(); ++p) textures_[p] = map.textureOf(map.mapItemPictures[p]);

  pictures_.clear();
  // Started inside out: with no drawable tile in a layer 10 wide, the columns stay 10 to -1, an
  // empty range.
  int minColumn = width_, maxColumn = -1, minRow = height_, maxRow = -1;
  for (int row = 0; row < height_; ++row) {
    for (int column = 0; column < width_; ++column) {
      const Entry* entry = entryOf(tiles_[static_cast<size_t>(column) * height_ + row]);
      if (!entry) continue;
      if (std::find(pictures_.begin(), pictures_.end(), entry->picture) == pictures_.end()) {
        pictures_.push_back(entry->picture);
      }
      minColumn = std::min(minColumn, column);
      maxColumn = std::max(maxColumn, column);
      minRow = std::min(minRow, row);
      maxRow = std::max(maxRow, row);
    }
  }
  if (pictures_.size() < 2) {
    firstColumn_ = minColumn;
    lastColumn_ = maxColumn;
    firstRow_ = minRow;
    lastRow_ = maxRow;
  } else {
    firstColumn_ = 0;
    lastColumn_ = width_ - 1;
    firstRow_ = 0;
    lastRow_ = height_ - 1;
  }
  geometryDirty_ = true;
  return true;
}

const MapGroundLayer::Entry* MapGroundLayer::entryOf(int tile) const {
  if (tile < 0 || static_cast<size_t>(tile) >= entries_.size()) return nullptr;
  const Entry& entry = entries_[static_cast<size_t>(tile)];
  return entry.picture >= 0 ? &entry : nullptr;
}

// The tile's bottom left corner. With 5 rows of 32 pixels, row 0 sits at y = 128 and row 4 at y =
// 0.
engine::Vec2 MapGroundLayer::tileToNode(int column, int row) const {
  return {static_cast<float>(column * tileWidth_), static_cast<float>((height_ - 1 - row) * tileHeight_)};
}

void MapGroundLayer::addTile(Batch& batch, int column, int row, const Entry& entry) {
  const float textureWidth = static_cast<float>(batch.texture->width());
  const float textureHeight = static_cast<float>(batch.texture->height());
  const engine::Rect& r = entry.rect;
  // Half a texel in from every edge, so that linear filtering never reads the neighbouring tile.
  const float u0 = (2 * r.minX() + 1) / (2 * textureWidth);
  // The span loses half a texel at both ends: x = 32 and width 32 in a 256-pixel texture give u0 =
  // 65/512 and u1 = 127/512, which are texels 32.5 and 63.5.
  const float u1 = u0 + (2 * r.size.width - 2) / (2 * textureWidth);
  const float v0 = (2 * r.minY() + 1) / (2 * textureHeight);
  const float v1 = v0 + (2 * r.size.height - 2) / (2 * textureHeight);
  engine::Vec2 uvs[4];
  orientedUVs(entry.code, u0, v0, u1, v1, uvs);
  const engine::Vec2 origin = tileToNode(column, row);
  const float w = static_cast<float>(tileWidth_), h = static_cast<float>(tileHeight_);
  const engine::Vec2 corners[4] = {origin, origin + engine::Vec2(w, 0), origin + engine::Vec2(0, h),
                                   origin + engine::Vec2(w, h)};
  // The colour here is a filler; draw puts the node's current tint in its place, so a colour
  // change needs no rebuild.
  for (int i = 0; i < 4; ++i) batch.vertices.push_back({corners[i], uvs[i], engine::Color4B()});
}

void MapGroundLayer::buildGeometry() {
  batches_.clear();
  for (int picture : pictures_) {
    const engine::RefPtr<engine::Texture>& texture = textures_[static_cast<size_t>(picture)];
    if (!texture || texture->width() <= 0 || texture->height() <= 0) continue;  // a missing picture
    Batch& batch = batches_.emplace_back();
    batch.texture = texture;
    for (int column = firstColumn_; column <= lastColumn_; ++column) {
      // Written for every column, even one without quads: counts of 2, 0 and 4 give 0, 2, 2 and,
      // with the closing entry, 6. Skipping an empty column would shift the offsets of those after
      // it.
      batch.columnStart.push_back(static_cast<uint32_t>(batch.vertices.size() / 4));
      for (int row = firstRow_; row <= lastRow_; ++row) {
        const Entry* entry = entryOf(tiles_[static_cast<size_t>(column) * height_ + row]);
        if (entry && entry->picture == picture) addTile(batch, column, row, *entry);
      }
    }
    batch.columnStart.push_back(static_cast<uint32_t>(batch.vertices.size() / 4));
  }
  geometryDirty_ = false;
}

void MapGroundLayer::draw(engine::DrawContext& context) {
  lastDrawnQuads_ = 0;
  if (geometryDirty_) buildGeometry();
  if (batches_.empty() || lastColumn_ < firstColumn_) return;

  // The columns the screen shows: the design rectangle taken back into node space.
  const engine::Size design = GlobleConfig::getInstance().designSize;
  const engine::Mat4& world = worldTransform();
  // All four corners count, because under a rotated or mirrored transform any of them can be the
  // leftmost or rightmost. With a transform that has no inverse, nothing is drawn.
  float minX = INFINITY, maxX = -INFINITY;
  for (const engine::Vec2 corner : {engine::Vec2(0, 0), engine::Vec2(design.width, 0), engine::Vec2(0, design.height),
                                    engine::Vec2(design.width, design.height)}) {
    engine::Vec2 local;
    if (!world.inverseTransformPoint(corner, local)) return;
    minX = std::min(minX, local.x);
    maxX = std::max(maxX, local.x);
  }
  // Floor, not truncation: with 32-pixel tiles maxX = -10 gives column -1 and an empty range,
  // where truncation would give 0 and keep column 0. Rows are not trimmed.
  const int first = std::max(firstColumn_, static_cast<int>(std::floor(minX / tileWidth_)));
  const int last = std::min(lastColumn_, static_cast<int>(std::floor(maxX / tileWidth_)));
  if (last < first) return;

  const engine::Color4B tint(displayedColor(), displayedOpacity());
  for (const Batch& batch : batches_) {
    const engine::TextureId texture = batch.texture->id();
    if (!texture) continue;
    const uint32_t begin = batch.columnStart[static_cast<size_t>(first - firstColumn_)];
    const uint32_t end = batch.columnStart[static_cast<size_t>(last - firstColumn_ + 1)];
    // 16-bit indices reach 16384 quads; a view zoomed far out takes several commands.
    constexpr uint32_t kQuadsPerCommand = 65536 / 4;
    // 40000 quads go out as 16384, 16384 and 7232. The last corner of a full command is 65535, the
    // highest a uint16_t index holds.
    for (uint32_t chunk = begin; chunk < end; chunk += kQuadsPerCommand) {
      engine::resetCommand(command_, context);
      command_.texture = texture;
      command_.program = engine::programs::kPositionTextureColor;
      command_.blend = engine::BlendFunc::nonPremultiplied();
      const uint32_t stop = std::min(end, chunk + kQuadsPerCommand);
      for (uint32_t quad = chunk; quad < stop; ++quad) {
        const engine::Vertex* v = &batch.vertices[static_cast<size_t>(quad) * 4];
        const auto base = static_cast<uint16_t>(command_.vertices.size());
        for (int i = 0; i < 4; ++i) command_.vertices.push_back({world.transformPoint(v[i].position), v[i].uv, tint});
        for (uint16_t i : {0, 1, 2, 2, 1, 3}) command_.indices.push_back(static_cast<uint16_t>(base + i));
      }
      lastDrawnQuads_ += stop - chunk;
      context.submit(command_);
    }
  }
}

}  // namespace kx
