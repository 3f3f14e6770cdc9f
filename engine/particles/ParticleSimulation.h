// The particles of one emitter as plain data, stepped frame by frame: emission at the file's rate for its
// duration, then each particle's motion, colour, size and spin over its life. Every random draw comes
// from one generator in a fixed order, so the same seed and the same steps give the same particles.
// It knows nothing of nodes: the emitter node hands it the point new particles are born at and turns
// the particles into quads. Particles are kept column by column (one array per quantity), so that each
// per-frame pass is a straight loop over arrays.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Mat4.h"
#include "engine/core/Random.h"
#include "engine/particles/EmitterConfig.h"
#include "engine/render/RenderTypes.h"

namespace engine {

// The z = 0 part of a node matrix, the only part a flat particle needs.
struct Affine2 {
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

  static Affine2 of(const Mat4& m) { return {m.m[0], m.m[1], m.m[4], m.m[5], m.m[12], m.m[13]}; }
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // The map back; all zeros when the plane is seen edge-on (every point then lands on the origin).
  Affine2 inverse() const;
};

class ParticleSimulation {
 public:
  // One particle as it stands (a copy out of the columns).
  struct Particle {
    Vec2 origin;  // where the emitter's origin was at birth, in the space the emitter node chose
    Vec2 pos;     // offset from that origin
    Color4F color;
    float size = 0.0f;
    float rotation = 0.0f;    // degrees, clockwise
    double timeToLive = 0.0;  // seconds
  };

  explicit ParticleSimulation(const EmitterConfig& config);

  const EmitterConfig& config() const { return config_; }
  // The generator particles draw from; the visual stream unless a test gives its own. Particles decide
  // nothing in the game, so they stay off the game stream and a fight replays the same with or without
  // them.
  void setRandom(Random& random) { random_ = &random; }

  // Drops every particle and emits again from the start of the duration.
  void reset();
  // Emits no more; live particles run out their lives.
  void stop() { active_ = false; }
  bool isActive() const { return active_; }
  // Stopped (or past the duration) with no particle left.
  bool isFinished() const { return !active_ && count_ == 0; }

  // One frame: ages and moves the live particles, dropping those whose life is over (the last particle
  // takes the place of one that dies, so births and deaths reorder them), then emits what the rate owes
  // for dt within the duration at the end; new particles remember `origin`.
  void step(float dt, Vec2 origin);

  size_t count() const { return count_; }
  Particle particle(size_t index) const;
  uint64_t emittedTotal() const { return emitted_; }
  double elapsed() const { return elapsed_; }

  // Makes the buffers hold one quad per particle in particle order (two triangles, premultiplied colour),
  // centred on originToNode(origin) + pos, full texture, size by size, turned by its rotation. The
  // buffers are meant to be kept from frame to frame and written by this alone: the indices and texture
  // coordinates already there are taken to be from earlier frames (they never change) and kept.
  void writeQuads(const Affine2& originToNode, std::vector<Vertex>& vertices, std::vector<uint16_t>& indices) const;

 private:
  // The float columns; each holds capacity_ values, padded to whole blocks of four.
  enum Column : uint8_t {
    kOriginX,
    kOriginY,
    kPosX,
    kPosY,
    kRed,
    kGreen,
    kBlue,
    kAlpha,
    kDeltaRed,
    kDeltaGreen,
    kDeltaBlue,
    kDeltaAlpha,
    kSize,
    kDeltaSize,
    kRotation,
    kDeltaRotation,
    // Gravity mode: velocity and accelerations.
    kDirX,
    kDirY,
    kRadialAccel,
    kTangentialAccel,
    // Radial mode: pos circles the centre.
    kCentreX,
    kCentreY,
    kAngle,
    kRadiansPerSecond,
    kRadius,
    kDeltaRadius,
    kColumnCount
  };

  float* column(Column c) { return columns_.data() + size_t(c) * capacity_; }
  const float* column(Column c) const { return columns_.data() + size_t(c) * capacity_; }
  float& at(Column c, size_t index) { return column(c)[index]; }

  void emit(Vec2 origin);
  // Shortens every life by dt and drops the particles whose life is over.
  void age(float dt);
  void moveByGravity(float dt);
  void moveRadially(float dt);
  static void writeQuadIndices(size_t quads, std::vector<uint16_t>& indices);

  EmitterConfig config_;
  float rate_ = 0.0f;
  Random* random_ = &Random::visual();
  size_t capacity_ = 0;
  size_t count_ = 0;
  std::vector<float> columns_;
  std::vector<double> timeToLive_;  // doubles, so 60 steps of 1/60 s end a life of 1 s exactly
  bool active_ = true;
  double elapsed_ = 0.0;
  double owed_ = 0.0;  // particles the rate owes but not yet emitted
  uint64_t emitted_ = 0;
};

}  // namespace engine
