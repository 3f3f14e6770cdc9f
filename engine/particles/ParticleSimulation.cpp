#include "engine/particles/ParticleSimulation.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;
// Owed particles are summed in doubles; this absorbs the rounding of a dt such as 1/60 so that a rate
// that owes exactly one particle after some frames emits it in that frame.
constexpr double kOwedSlack = 1.0e-6;

float clamp01(float v) {
  return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v;
}

Color4F clamped(Color4F c) {
  return {clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a)};
}

Color4F withVariance(Color4F base, Color4F variance, Random& random) {
  const float r = base.r + variance.r * random.minus1To1();
  const float g = base.g + variance.g * random.minus1To1();
  const float b = base.b + variance.b * random.minus1To1();
  const float a = base.a + variance.a * random.minus1To1();
  return clamped({r, g, b, a});
}

uint8_t channel(float v) {
  return static_cast<uint8_t>(clamp01(v) * 255.0f + 0.5f);
}

}  // namespace

Affine2 Affine2::inverse() const {
  const float det = a * d - b * c;
  if (std::fabs(det) < 1.0e-12f) return {0, 0, 0, 0, 0, 0};
  const float inv = 1.0f / det;
  const float ia = d * inv, ib = -b * inv, ic = -c * inv, id = a * inv;
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

ParticleSimulation::ParticleSimulation(const EmitterConfig& config) : config_(config), rate_(config.emissionRate()) {
  particles_.reserve(static_cast<size_t>(config_.maxParticles));
}

void ParticleSimulation::reset() {
  particles_.clear();
  active_ = true;
  elapsed_ = 0.0;
  owed_ = 0.0;
}

void ParticleSimulation::step(float dt, Vec2 origin) {
  if (dt < 0.0f) dt = 0.0f;
  // Ageing keeps the survivors in birth order, so overlapping particles never swap places on screen.
  size_t kept = 0;
  for (Particle& p : particles_) {
    p.timeToLive -= dt;
    if (p.timeToLive <= 0.0) continue;
    advance(p, dt);
    particles_[kept++] = p;
  }
  particles_.resize(kept);

  if (!active_) return;
  double span = dt;
  if (config_.duration >= 0.0f) span = std::min(span, double(config_.duration) - elapsed_);
  elapsed_ += dt;
  const size_t capacity = static_cast<size_t>(config_.maxParticles);
  if (span > 0.0 && rate_ > 0.0f) {
    if (std::isinf(rate_)) {
      while (particles_.size() < capacity) emit(origin);
    } else {
      owed_ += double(rate_) * span;
      while (owed_ + kOwedSlack >= 1.0 && particles_.size() < capacity) {
        emit(origin);
        owed_ -= 1.0;
      }
      // A full emitter owes nothing: slots that free up later are not refilled in a burst.
      if (particles_.size() >= capacity) owed_ = 0.0;
    }
  }
  if (config_.duration >= 0.0f && elapsed_ >= config_.duration) active_ = false;
}

void ParticleSimulation::emit(Vec2 origin) {
  Random& random = *random_;
  const EmitterConfig& c = config_;
  Particle p;
  p.origin = origin;
  const float life = std::max(0.0f, c.life + c.lifeVariance * random.minus1To1());
  p.timeToLive = life;
  const float perSecond = life > 0.0f ? 1.0f / life : 0.0f;
  p.pos.x = c.sourcePositionVariance.x * random.minus1To1();
  p.pos.y = c.sourcePositionVariance.y * random.minus1To1();

  const Color4F start = withVariance(c.startColor, c.startColorVariance, random);
  const Color4F finish = withVariance(c.finishColor, c.finishColorVariance, random);
  p.color = start;
  p.deltaColor = {(finish.r - start.r) * perSecond, (finish.g - start.g) * perSecond, (finish.b - start.b) * perSecond,
                  (finish.a - start.a) * perSecond};

  p.size = std::max(0.0f, c.startSize + c.startSizeVariance * random.minus1To1());
  float finishSize = p.size;
  if (c.finishSize != EmitterConfig::kSameSizeAsStart) {
    finishSize = std::max(0.0f, c.finishSize + c.finishSizeVariance * random.minus1To1());
  }
  p.deltaSize = (finishSize - p.size) * perSecond;

  p.rotation = c.rotationStart + c.rotationStartVariance * random.minus1To1();
  const float endRotation = c.rotationEnd + c.rotationEndVariance * random.minus1To1();
  p.deltaRotation = (endRotation - p.rotation) * perSecond;

  const float angle = (c.angle + c.angleVariance * random.minus1To1()) * kRadiansPerDegree;
  if (c.mode == EmitterMode::Gravity) {
    const float speed = c.speed + c.speedVariance * random.minus1To1();
    p.dir = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.radialAccel = c.radialAcceleration + c.radialAccelVariance * random.minus1To1();
    p.tangentialAccel = c.tangentialAcceleration + c.tangentialAccelVariance * random.minus1To1();
    if (c.rotationIsDir) p.rotation = -std::atan2(p.dir.y, p.dir.x) / kRadiansPerDegree;
  } else {
    const float startRadius = c.maxRadius + c.maxRadiusVariance * random.minus1To1();
    const float endRadius = c.minRadius + c.minRadiusVariance * random.minus1To1();
    p.radius = startRadius;
    p.deltaRadius = (endRadius - startRadius) * perSecond;
    p.angle = angle;
    p.radiansPerSecond = (c.rotatePerSecond + c.rotatePerSecondVariance * random.minus1To1()) * kRadiansPerDegree;
    p.centre = p.pos;
    p.pos = p.centre + Vec2(std::cos(angle), std::sin(angle)) * p.radius;
  }
  particles_.push_back(p);
  ++emitted_;
}

void ParticleSimulation::advance(Particle& p, float dt) const {
  if (config_.mode == EmitterMode::Gravity) {
    Vec2 radial;
    const float length = p.pos.length();
    if (length > 0.0f) radial = p.pos / length;
    const Vec2 tangential(-radial.y, radial.x);
    const Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + config_.gravity;
    p.dir += accel * dt;
    p.pos += p.dir * dt;
    if (config_.rotationIsDir) p.rotation = -std::atan2(p.dir.y, p.dir.x) / kRadiansPerDegree;
  } else {
    p.angle += p.radiansPerSecond * dt;
    p.radius += p.deltaRadius * dt;
    p.pos = p.centre + Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
  }
  p.color.r += p.deltaColor.r * dt;
  p.color.g += p.deltaColor.g * dt;
  p.color.b += p.deltaColor.b * dt;
  p.color.a += p.deltaColor.a * dt;
  p.size = std::max(0.0f, p.size + p.deltaSize * dt);
  if (!config_.rotationIsDir) p.rotation += p.deltaRotation * dt;
}

void ParticleSimulation::appendQuads(const Affine2& originToNode, std::vector<Vertex>& vertices,
                                     std::vector<uint16_t>& indices) const {
  vertices.reserve(vertices.size() + particles_.size() * 4);
  indices.reserve(indices.size() + particles_.size() * 6);
  for (const Particle& p : particles_) {
    const Vec2 centre = originToNode.apply(p.origin) + p.pos;
    const float half = p.size * 0.5f;
    // Corners of the square turned clockwise; the top right is the bottom left mirrored through the
    // centre, and the top left the bottom right.
    Vec2 bottomLeft(-half, -half), bottomRight(half, -half);
    if (p.rotation != 0.0f) {
      const float radians = p.rotation * kRadiansPerDegree;
      const float cs = half * std::cos(radians), sn = half * std::sin(radians);
      bottomLeft = {-cs - sn, sn - cs};
      bottomRight = {cs - sn, -sn - cs};
    }
    const float alpha = clamp01(p.color.a);
    const Color4B color(channel(p.color.r * alpha), channel(p.color.g * alpha), channel(p.color.b * alpha),
                        channel(alpha));
    const auto base = static_cast<uint16_t>(vertices.size());
    vertices.push_back({centre + bottomLeft, {0.0f, 1.0f}, color});
    vertices.push_back({centre + bottomRight, {1.0f, 1.0f}, color});
    vertices.push_back({centre - bottomRight, {0.0f, 0.0f}, color});
    vertices.push_back({centre - bottomLeft, {1.0f, 0.0f}, color});
    for (uint16_t i : {0, 1, 2, 2, 1, 3}) indices.push_back(static_cast<uint16_t>(base + i));
  }
}

}  // namespace engine
