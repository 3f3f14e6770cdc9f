// A particle emitter in the scene graph: the effect of a property-list file, simulated every frame and
// drawn as one batch of quads through the mesh node, so the node's colour and opacity (cascaded from its
// parents) tint every particle. Where particles stay when the emitter moves is its position type.
#pragma once

#include <string>

#include "engine/particles/EmitterConfig.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/render/MeshNode.h"

namespace engine {

enum class PositionType : uint8_t {
  Free,      // particles stay where they were born on screen: a moving emitter leaves a trail
  Relative,  // particles stay where they were born in the emitter's parent, and move with the parent
  Grouped,   // particles move with the emitter
};

class Emitter : public MeshNode {
 public:
  // The effect file at path, found through the asset search paths, positioned at its source position.
  // Its picture is textureFileName next to the file (or as a path of its own), else the inline picture.
  // Null when the file is missing or is not an effect (logged); an effect without a usable picture
  // draws plain squares (logged).
  static RefPtr<Emitter> create(const std::string& path);
  static RefPtr<Emitter> createWithConfig(const EmitterConfig& config, RefPtr<Texture> texture);

  Emitter(const EmitterConfig& config, RefPtr<Texture> texture);

  const EmitterConfig& config() const { return simulation_.config(); }
  const ParticleSimulation& simulation() const { return simulation_; }
  const RefPtr<Texture>& texture() const { return texture_; }
  // The blend the particles are drawn with: the file's pair, with a source factor of SRC_ALPHA read as
  // ONE, since our pixels and vertex colours already carry their alpha (premultiplied).
  BlendFunc blendFunc() const { return blend_; }

  PositionType positionType() const { return positionType_; }
  void setPositionType(PositionType type) { positionType_ = type; }
  // The generator particles draw from (tests; the visual stream otherwise).
  void setRandom(Random& random) { simulation_.setRandom(random); }

  // Drops every particle and emits again from the start of the duration.
  void resetSystem() { simulation_.reset(); }
  // Emits no more; live particles run out their lives.
  void stopSystem() { simulation_.stop(); }
  bool isActive() const { return simulation_.isActive(); }
  size_t particleCount() const { return simulation_.count(); }

  void update(float dt) override;
  void draw(DrawContext& context) override;

  // The premultiplied form of a blend pair written for straight alpha.
  static BlendFunc premultipliedBlend(BlendFunc fileBlend);

 private:
  // Where the emitter's origin is now, in the space its position type keeps particles in.
  Affine2 referenceTransform(bool fromVisit) const;

  ParticleSimulation simulation_;
  RefPtr<Texture> texture_;
  BlendFunc blend_;
  PositionType positionType_ = PositionType::Free;
};

}  // namespace engine
