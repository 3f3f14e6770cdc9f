// What a slot shows: a region (a textured quad placed on the slot's bone), a mesh (textured triangles
// whose vertices follow one bone or are weighted over several), or a bounding box (a polygon that is
// never drawn, for hit tests). Attachments belong to skins and are shared by every skeleton instance.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/skeleton/Atlas.h"

namespace engine::skeleton {

class Bone;
class Skeleton;
class Slot;

enum class AttachmentType : uint8_t { Region, Mesh, BoundingBox };

class Attachment {
 public:
  virtual ~Attachment() = default;
  AttachmentType type() const { return type_; }
  const std::string& name() const { return name_; }

 protected:
  Attachment(AttachmentType type, std::string name) : type_(type), name_(std::move(name)) {}

 private:
  AttachmentType type_;
  std::string name_;
};

class RegionAttachment : public Attachment {
 public:
  explicit RegionAttachment(std::string name) : Attachment(AttachmentType::Region, std::move(name)) {}

  std::string path;  // the atlas region's name
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
  Color4F color;
  const AtlasRegion* region = nullptr;

  // Corners bottom left, top left, top right, bottom right in the bone's space (x, y pairs), and their
  // texture coordinates in the page; set by update() from the region.
  float offsets[8] = {};
  float uvs[8] = {};
  void update();

  // The four corners through the bone's world transform, x and y at out[i * stride], out[i * stride + 1].
  void computeWorldVertices(const Bone& bone, float* out, size_t stride) const;
};

// Vertices that follow bones: unweighted (x, y in the slot bone's space) or weighted, where each vertex
// lists its bones with a position in each bone's setup space and a weight.
class VertexAttachment : public Attachment {
 public:
  // Weighted: per vertex its bone count, then that many bone indices. Empty when unweighted.
  std::vector<int> bones;
  // Unweighted: x, y per vertex. Weighted: bind x, bind y and weight per (vertex, bone).
  std::vector<float> vertices;
  int worldVerticesLength = 0;  // two per vertex
  // The attachment whose deform keys move this one: itself, or a linked mesh's source.
  const VertexAttachment* deformAttachment = this;

  bool weighted() const { return !bones.empty(); }
  // Floats a deform key holds: two per vertex, or two per (vertex, bone) when weighted.
  size_t deformLength() const { return weighted() ? vertices.size() / 3 * 2 : vertices.size(); }

  // World positions of `count` floats of vertices from float `start` (both even), written as pairs at
  // out[offset], out[offset + stride], ...; the slot's deform offsets are added when it has them.
  void computeWorldVertices(const Skeleton& skeleton, const Slot& slot, int start, int count, float* out, size_t offset,
                            size_t stride) const;

 protected:
  VertexAttachment(AttachmentType type, std::string name) : Attachment(type, std::move(name)) {}
};

class MeshAttachment : public VertexAttachment {
 public:
  explicit MeshAttachment(std::string name) : VertexAttachment(AttachmentType::Mesh, std::move(name)) {}

  std::string path;
  const AtlasRegion* region = nullptr;
  std::vector<float> regionUVs;  // 0..1 over the original picture, from its top left
  std::vector<float> uvs;        // in the page, set by updateUVs()
  std::vector<uint16_t> triangles;
  int hullLength = 0;  // floats of the hull's vertices, which come first
  Color4F color;
  float width = 0, height = 0;

  void updateUVs();
};

class BoundingBoxAttachment : public VertexAttachment {
 public:
  explicit BoundingBoxAttachment(std::string name) : VertexAttachment(AttachmentType::BoundingBox, std::move(name)) {}
};

}  // namespace engine::skeleton
