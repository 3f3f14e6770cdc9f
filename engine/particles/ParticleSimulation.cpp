#include "engine/particles/ParticleSimulation.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/particles/ParticleMath.h"

namespace engine {

namespace particle_math {

void librarySinCos(Floats radians, Floats& s, Floats& c) {
  for (int i = 0; i < 4; ++i) {
    s[i] = std::sin(radians[i]);
    c[i] = std::cos(radians[i]);
  }
}

}  // namespace particle_math

namespace {

using particle_math::Floats;
using particle_math::Ints;
using particle_math::load;
using particle_math::select;
using particle_math::store;

constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;
// Owed particles are summed in doubles; this absorbs the rounding of a dt such as 1/60 so that a rate
// that owes exactly one particle after some frames emits it in that frame.
constexpr double kOwedSlack = 1.0e-6;

// base + variance x a draw in [-1, 1); a variance of 0 draws nothing, which spares a crowd of particles
// most of their draws in the usual effect, where few variances are set.
float spread(float base, float variance, Random& random) {
  return variance == 0.0f ? base : base + variance * random.minus1To1();
}

float clamp01(float v) {
  return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v;
}

Color4F withVariance(Color4F base, Color4F variance, Random& random) {
  const float r = spread(base.r, variance.r, random);
  const float g = spread(base.g, variance.g, random);
  const float b = spread(base.b, variance.b, random);
  const float a = spread(base.a, variance.a, random);
  return {clamp01(r), clamp01(g), clamp01(b), clamp01(a)};
}

// About 1 / sqrt(x) for x > 0 (0 elsewhere), in vector form, where the library's square root is not: a
// first guess from the float's bits refined by one Newton step, within 0.2 %. It scales a position into
// a direction, which keeps its heading exactly; only the length of the push is off, by that much.
Floats inverseLength(Floats lengthSquared) {
  const Ints positive = lengthSquared > 0.0f;
  const Floats x = select(positive, lengthSquared, Floats{} + 1.0f);
  Floats y = reinterpret_cast<Floats>(0x5f3759df - (reinterpret_cast<Ints>(x) >> 1));
  y = y * (1.5f - 0.5f * x * y * y);
  return select(positive, y, Floats{});
}

size_t blocksOf4(size_t n) {
  return (n + 3) & ~size_t(3);
}

}  // namespace

Affine2 Affine2::inverse() const {
  const float det = a * d - b * c;
  if (std::fabs(det) < 1.0e-12f) return {0, 0, 0, 0, 0, 0};
  const float inv = 1.0f / det;
  const float ia = d * inv, ib = -b * inv, ic = -c * inv, id = a * inv;
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

ParticleSimulation::ParticleSimulation(const EmitterConfig& config)
    : config_(config),
      rate_(config.emissionRate()),
      capacity_(blocksOf4(size_t(std::clamp(config.maxParticles, 0, EmitterConfig::kMaxParticles)))),
      columns_(capacity_ * kColumnCount, 0.0f),
      timeToLive_(capacity_, 0.0) {
  config_.maxParticles = std::clamp(config.maxParticles, 0, EmitterConfig::kMaxParticles);
}

void ParticleSimulation::reset() {
  count_ = 0;
  active_ = true;
  elapsed_ = 0.0;
  owed_ = 0.0;
}

ParticleSimulation::Particle ParticleSimulation::particle(size_t index) const {
  auto value = [&](Column c) { return column(c)[index]; };
  Particle p;
  p.origin = {value(kOriginX), value(kOriginY)};
  p.pos = {value(kPosX), value(kPosY)};
  p.color = {value(kRed), value(kGreen), value(kBlue), value(kAlpha)};
  p.size = value(kSize);
  p.rotation = value(kRotation);
  p.timeToLive = timeToLive_[index];
  return p;
}

void ParticleSimulation::step(float dt, Vec2 origin) {
  if (!(dt > 0.0f)) dt = 0.0f;
  age(dt);
  if (config_.mode == EmitterMode::Gravity) {
    moveByGravity(dt);
  } else {
    moveRadially(dt);
  }
  // Colour, size and spin change at a constant rate over each life.
  {
    float* colours[4] = {column(kRed), column(kGreen), column(kBlue), column(kAlpha)};
    const float* colourDeltas[4] = {column(kDeltaRed), column(kDeltaGreen), column(kDeltaBlue), column(kDeltaAlpha)};
    float* size = column(kSize);
    const float* sizeDelta = column(kDeltaSize);
    float* rotation = column(kRotation);
    const float* rotationDelta = column(kDeltaRotation);
    // A gravity particle turned along its travel had its rotation set by the move.
    const bool spin = !(config_.rotationIsDir && config_.mode == EmitterMode::Gravity);
    for (size_t i = 0; i < count_; i += 4) {
      for (int k = 0; k < 4; ++k) store(colours[k] + i, load(colours[k] + i) + load(colourDeltas[k] + i) * dt);
      const Floats grown = load(size + i) + load(sizeDelta + i) * dt;
      store(size + i, particle_math::max(grown, Floats{}));
      if (spin) store(rotation + i, load(rotation + i) + load(rotationDelta + i) * dt);
    }
  }

  if (!active_) return;
  double span = dt;
  if (config_.duration >= 0.0f) span = std::min(span, double(config_.duration) - elapsed_);
  elapsed_ += dt;
  const size_t capacity = static_cast<size_t>(config_.maxParticles);
  if (span > 0.0 && rate_ > 0.0f) {
    if (std::isinf(rate_)) {
      while (count_ < capacity) emit(origin);
    } else {
      owed_ += double(rate_) * span;
      while (owed_ + kOwedSlack >= 1.0 && count_ < capacity) {
        emit(origin);
        owed_ -= 1.0;
      }
      // A full emitter owes nothing: slots that free up later are not refilled in a burst.
      if (count_ >= capacity) owed_ = 0.0;
    }
  }
  if (config_.duration >= 0.0f && elapsed_ >= config_.duration) active_ = false;
}

void ParticleSimulation::age(float dt) {
  // The last particle fills the place of one whose life is over: a few copies a frame instead of
  // shifting every survivor. It has not been aged yet, so its place is looked at again.
  for (size_t i = 0; i < count_;) {
    timeToLive_[i] -= dt;
    if (timeToLive_[i] > 0.0) {
      ++i;
      continue;
    }
    --count_;
    if (i == count_) break;
    timeToLive_[i] = timeToLive_[count_];
    for (size_t c = 0; c < kColumnCount; ++c) {
      float* values = columns_.data() + c * capacity_;
      values[i] = values[count_];
    }
  }
}

void ParticleSimulation::moveByGravity(float dt) {
  float* posX = column(kPosX);
  float* posY = column(kPosY);
  float* dirX = column(kDirX);
  float* dirY = column(kDirY);
  const float* radial = column(kRadialAccel);
  const float* tangential = column(kTangentialAccel);
  const Floats gravityX = Floats{} + config_.gravity.x, gravityY = Floats{} + config_.gravity.y;
  const EmitterConfig& c = config_;
  const bool pulled = c.radialAcceleration != 0.0f || c.radialAccelVariance != 0.0f ||
                      c.tangentialAcceleration != 0.0f || c.tangentialAccelVariance != 0.0f;
  // Whole blocks of four: the columns are padded, and lanes past the last particle (left-over values)
  // are computed along but never drawn.
  for (size_t i = 0; i < count_; i += 4) {
    const Floats x = load(posX + i), y = load(posY + i);
    Floats ax = gravityX, ay = gravityY;
    if (pulled) {
      const Floats inverse = inverseLength(x * x + y * y);
      const Floats rx = x * inverse, ry = y * inverse;  // unit vector away from the origin; 0 at it
      const Floats ra = load(radial + i), ta = load(tangential + i);
      // Radial acceleration along (rx, ry), tangential along it turned a quarter counterclockwise.
      ax += rx * ra - ry * ta;
      ay += ry * ra + rx * ta;
    }
    const Floats vx = load(dirX + i) + ax * dt, vy = load(dirY + i) + ay * dt;
    store(dirX + i, vx);
    store(dirY + i, vy);
    store(posX + i, x + vx * dt);
    store(posY + i, y + vy * dt);
  }
  if (config_.rotationIsDir) {
    float* rotation = column(kRotation);
    for (size_t i = 0; i < count_; ++i) rotation[i] = -std::atan2(dirY[i], dirX[i]) / kRadiansPerDegree;
  }
}

void ParticleSimulation::moveRadially(float dt) {
  float* angle = column(kAngle);
  float* radius = column(kRadius);
  float* posX = column(kPosX);
  float* posY = column(kPosY);
  const float* speed = column(kRadiansPerSecond);
  const float* delta = column(kDeltaRadius);
  const float* centreX = column(kCentreX);
  const float* centreY = column(kCentreY);
  for (size_t i = 0; i < count_; i += 4) {
    const Floats a = load(angle + i) + load(speed + i) * dt;
    const Floats r = load(radius + i) + load(delta + i) * dt;
    Floats s, c;
    particle_math::sinCos(a, s, c);
    store(angle + i, a);
    store(radius + i, r);
    store(posX + i, load(centreX + i) + c * r);
    store(posY + i, load(centreY + i) + s * r);
  }
}

void ParticleSimulation::emit(Vec2 origin) {
  Random& random = *random_;
  const EmitterConfig& c = config_;
  const size_t i = count_;
  at(kOriginX, i) = origin.x;
  at(kOriginY, i) = origin.y;
  const float life = std::max(0.0f, spread(c.life, c.lifeVariance, random));
  timeToLive_[i] = life;
  const float perSecond = life > 0.0f ? 1.0f / life : 0.0f;
  const float x = spread(0.0f, c.sourcePositionVariance.x, random);
  const float y = spread(0.0f, c.sourcePositionVariance.y, random);

  const Color4F start = withVariance(c.startColor, c.startColorVariance, random);
  const Color4F finish = withVariance(c.finishColor, c.finishColorVariance, random);
  at(kRed, i) = start.r;
  at(kGreen, i) = start.g;
  at(kBlue, i) = start.b;
  at(kAlpha, i) = start.a;
  at(kDeltaRed, i) = (finish.r - start.r) * perSecond;
  at(kDeltaGreen, i) = (finish.g - start.g) * perSecond;
  at(kDeltaBlue, i) = (finish.b - start.b) * perSecond;
  at(kDeltaAlpha, i) = (finish.a - start.a) * perSecond;

  const float size = std::max(0.0f, spread(c.startSize, c.startSizeVariance, random));
  float finishSize = size;
  if (c.finishSize != EmitterConfig::kSameSizeAsStart) {
    finishSize = std::max(0.0f, spread(c.finishSize, c.finishSizeVariance, random));
  }
  at(kSize, i) = size;
  at(kDeltaSize, i) = (finishSize - size) * perSecond;

  float rotation = spread(c.rotationStart, c.rotationStartVariance, random);
  const float endRotation = spread(c.rotationEnd, c.rotationEndVariance, random);
  at(kDeltaRotation, i) = (endRotation - rotation) * perSecond;

  const float angle = spread(c.angle, c.angleVariance, random) * kRadiansPerDegree;
  float sn = 0.0f, cs = 0.0f;
  particle_math::sinCos(angle, sn, cs);
  if (c.mode == EmitterMode::Gravity) {
    const float speed = spread(c.speed, c.speedVariance, random);
    at(kPosX, i) = x;
    at(kPosY, i) = y;
    at(kDirX, i) = cs * speed;
    at(kDirY, i) = sn * speed;
    at(kRadialAccel, i) = spread(c.radialAcceleration, c.radialAccelVariance, random);
    at(kTangentialAccel, i) = spread(c.tangentialAcceleration, c.tangentialAccelVariance, random);
    if (c.rotationIsDir) rotation = -std::atan2(sn * speed, cs * speed) / kRadiansPerDegree;
  } else {
    const float startRadius = spread(c.maxRadius, c.maxRadiusVariance, random);
    const float endRadius = spread(c.minRadius, c.minRadiusVariance, random);
    at(kRadius, i) = startRadius;
    at(kDeltaRadius, i) = (endRadius - startRadius) * perSecond;
    at(kAngle, i) = angle;
    at(kRadiansPerSecond, i) = spread(c.rotatePerSecond, c.rotatePerSecondVariance, random) * kRadiansPerDegree;
    at(kCentreX, i) = x;
    at(kCentreY, i) = y;
    at(kPosX, i) = x + cs * startRadius;
    at(kPosY, i) = y + sn * startRadius;
  }
  at(kRotation, i) = rotation;
  ++count_;
  ++emitted_;
}

void ParticleSimulation::writeQuads(const Affine2& originToNode, std::vector<Vertex>& vertices,
                                    std::vector<uint16_t>& indices) const {
  // Resizing keeps what is there, so a steady emitter neither clears nor re-initialises its buffers, and
  // the corners' texture coordinates, the same for every quad, are written once, when the buffer grows.
  const size_t kept = std::min(vertices.size(), count_ * 4) / 4 * 4;
  vertices.resize(count_ * 4);
  static constexpr Vec2 kCornerUvs[4] = {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}};
  for (size_t v = kept; v < vertices.size(); ++v) vertices[v].uv = kCornerUvs[v % 4];
  writeQuadIndices(count_, indices);

  // Everything the loop reads is held in locals: the vertex stores cannot then be taken to change it.
  const Floats ma = Floats{} + originToNode.a, mb = Floats{} + originToNode.b, mc = Floats{} + originToNode.c,
               md = Floats{} + originToNode.d, mtx = Floats{} + originToNode.tx, mty = Floats{} + originToNode.ty;
  const float* originX = column(kOriginX);
  const float* originY = column(kOriginY);
  const float* posX = column(kPosX);
  const float* posY = column(kPosY);
  const float* rotation = column(kRotation);
  const float* size = column(kSize);
  const float* red = column(kRed);
  const float* green = column(kGreen);
  const float* blue = column(kBlue);
  const float* alphas = column(kAlpha);
  const size_t count = count_;
  Vertex* out = vertices.data();
  for (size_t first = 0; first < count; first += 4) {
    const Floats ox = load(originX + first), oy = load(originY + first);
    const Floats x = (ma * ox + mc * oy + mtx) + load(posX + first);
    const Floats y = (mb * ox + md * oy + mty) + load(posY + first);
    // Corners of the square turned clockwise (no turn gives sine 0 and cosine 1 exactly); the top right
    // is the bottom left mirrored through the centre, and the top left the bottom right.
    Floats s, c;
    particle_math::sinCos(load(rotation + first) * kRadiansPerDegree, s, c);
    const Floats half = load(size + first) * 0.5f;
    const Floats hc = half * c, hs = half * s;
    const Floats leftX = -hc - hs, leftY = hs - hc, rightX = hc - hs, rightY = -hs - hc;
    const Floats alpha = particle_math::clamp01(load(alphas + first));
    auto channel = [](Floats v) { return __builtin_convertvector(particle_math::clamp01(v) * 255.0f + 0.5f, Ints); };
    // One premultiplied RGBA8 colour per lane, packed as the vertex holds it (bytes r, g, b, a in order).
    const Ints packed = channel(load(red + first) * alpha) | (channel(load(green + first) * alpha) << 8) |
                        (channel(load(blue + first) * alpha) << 16) | (channel(alpha) << 24);
    // The four corners of the four quads, then each corner's (x, y) pairs interleaved for storing.
    const Floats cornersX[4] = {x + leftX, x + rightX, x - rightX, x - leftX};
    const Floats cornersY[4] = {y + leftY, y + rightY, y - rightY, y - leftY};
    Floats pairs[4][2];  // [corner][lanes 0-1, lanes 2-3]
    for (int k = 0; k < 4; ++k) {
      pairs[k][0] = __builtin_shufflevector(cornersX[k], cornersY[k], 0, 4, 1, 5);
      pairs[k][1] = __builtin_shufflevector(cornersX[k], cornersY[k], 2, 6, 3, 7);
    }
    const size_t lanes = std::min<size_t>(4, count - first);
    for (size_t l = 0; l < lanes; ++l) {
      const auto bits = static_cast<uint32_t>(packed[l]);
      for (int k = 0; k < 4; ++k) {
        std::memcpy(&out[k].position, reinterpret_cast<const char*>(&pairs[k][l / 2]) + (l % 2) * 8, 8);
        std::memcpy(static_cast<void*>(&out[k].color), &bits, 4);
      }
      out += 4;
    }
  }
}

void ParticleSimulation::writeQuadIndices(size_t quads, std::vector<uint16_t>& indices) {
  // Every quad has the same six indices, offset by its first vertex: the quads already there are kept.
  const size_t firstQuad = std::min(indices.size(), quads * 6) / 6;
  indices.resize(quads * 6);
  uint16_t* out = indices.data() + firstQuad * 6;
  for (size_t q = firstQuad; q < quads; ++q) {
    const auto base = static_cast<uint16_t>(q * 4);
    out[0] = base;
    out[1] = out[4] = static_cast<uint16_t>(base + 1);
    out[2] = out[3] = static_cast<uint16_t>(base + 2);
    out[5] = static_cast<uint16_t>(base + 3);
    out += 6;
  }
}

}  // namespace engine
