// A ground tile layer drawn by itself: every tile of the layer as a quad in one batch per picture,
// built once, of which each frame draws only the columns on screen, so the cost of a frame follows the
// view and not the width of the map. Tile (column, row) sits at node point (column x TW, (H - 1 - row)
// x TH), so row 0 is the top row of the map.
#pragma once

#include <vector>

#include "component/map/MapData.h"
#include "engine/core/Node.h"
#include "engine/render/Texture.h"

namespace kx {

class MapGroundLayer : public engine::Node {
 public:
  static engine::RefPtr<MapGroundLayer> create() { return engine::makeRef<MapGroundLayer>(); }

  // Copies what it draws from the layer and the map (tiles, the modules they show, the textures), so
  // the node does not depend on the map data staying loaded. The geometry is built at the first drawing.
  bool init(const MulitLayerData& layer, const MapData& map);

  void draw(engine::DrawContext& context) override;

  // Picture indices the layer's tiles use, in the order met scanning rows from the top, columns from
  // the left.
  const std::vector<int>& usedPictures() const { return pictures_; }
  // The cells geometry is made for: the bounding box of the tiles when the layer uses fewer than two
  // pictures, else the whole map.
  int firstColumn() const { return firstColumn_; }
  int lastColumn() const { return lastColumn_; }
  int firstRow() const { return firstRow_; }
  int lastRow() const { return lastRow_; }
  engine::Vec2 tileToNode(int column, int row) const;
  // Quads drawn by the last frame, over all batches (tests, benchmarks).
  size_t lastDrawnQuads() const { return lastDrawnQuads_; }

 private:
  struct Batch {
    engine::RefPtr<engine::Texture> texture;
    // Quads column by column; columnStart[c - firstColumn] is the first quad of column c, and one more
    // entry closes the last column.
    std::vector<engine::Vertex> vertices;
    std::vector<uint32_t> columnStart;
  };

  // A tile entry resolved against the item tables; picture -1 when the entry, its module or its
  // picture is out of range.
  struct Entry {
    int picture = -1;
    engine::Rect rect;
    int code = 0;
  };

  const Entry* entryOf(int tile) const;
  void buildGeometry();
  void addTile(Batch& batch, int column, int row, const Entry& entry);

  std::vector<int16_t> tiles_;
  std::vector<Entry> entries_;
  std::vector<engine::RefPtr<engine::Texture>> textures_;  // by picture index
  int width_ = 0;
  int height_ = 0;
  int tileWidth_ = 0;
  int tileHeight_ = 0;
  std::vector<int> pictures_;
  int firstColumn_ = 0;
  int lastColumn_ = -1;
  int firstRow_ = 0;
  int lastRow_ = -1;
  bool geometryDirty_ = true;
  std::vector<Batch> batches_;
  engine::DrawCommand command_;
  size_t lastDrawnQuads_ = 0;
};

}  // namespace kx
