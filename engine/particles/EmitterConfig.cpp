/*
 * Reads an effect's property list into an EmitterConfig and derives its emission rate.
 * fromPropertyList() wraps the list in Settings, whose readers supply fallbacks and limit real
 * numbers, while the particle count, mode and blend factors are read directly and checked on the
 * spot. Only a root that is not a dict is refused; a count, mode or blend pair out of range is
 * logged and replaced.
 */
#include "engine/particles/EmitterConfig.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr uint32_t kSrcAlphaSaturate = 0x0308;

// The blend factors GLES 2 accepts; SRC_ALPHA_SATURATE only as a source factor.
bool isBlendFactor(double value, bool source) {
  // Refuses fractions such as 770.5, and also NaN, which is unequal even to itself.
  if (value != std::floor(value)) return false;
  if (value == BlendFunc::kZero || value == BlendFunc::kOne) return true;
  if (value >= BlendFunc::kSrcColor && value <= BlendFunc::kOneMinusDstColor) return true;
  // 0x0308 is 776, which therefore passes as a source and fails as a destination.
  if (value == kSrcAlphaSaturate) return source;
  return value >= 0x8001 && value <= 0x8004;  // constant colour and constant alpha
}

// Every real is kept within this magnitude, far beyond any effect's numbers, so that no file can push
// the simulation past the float range.
constexpr double kLargestReal = 1.0e6;

// Keeps a reference to the list, so it must not outlive it.
class Settings {
 public:
  explicit Settings(const PropertyList& root) : root_(root) {}

  float real(const char* key, float fallback) const {
    const double value = root_.number(key, fallback);
    // The limit is applied while the value is still a double, since converting one beyond the
    // float range is undefined: 1e300 becomes 1e6. Fallbacks pass through it too, so a marker such
    // as kForever must lie within the limit to arrive unchanged.
    return static_cast<float>(value < -kLargestReal ? -kLargestReal : value > kLargestReal ? kLargestReal : value);
  }
  Vec2 pair(const char* x, const char* y) const { return {real(x, 0.0f), real(y, 0.0f)}; }
  Color4F color(const std::string& prefix, float fallback) const {
    return {real((prefix + "Red").c_str(), fallback), real((prefix + "Green").c_str(), fallback),
            real((prefix + "Blue").c_str(), fallback), real((prefix + "Alpha").c_str(), fallback)};
  }
  std::string text(const char* key) const { return root_.string(key); }

 private:
  const PropertyList& root_;
};

}  // namespace

// Particles per second: 100 particles with a life of 2 s give 50. The count is tested first, so an
// effect without particles yields 0 even when its life is 0, which otherwise means an infinite
// rate.
float EmitterConfig::emissionRate() const {
  if (maxParticles <= 0) return 0.0f;
  if (life <= 0.0f) return std::numeric_limits<float>::infinity();
  return static_cast<float>(maxParticles) / life;
}

std::optional<EmitterConfig> EmitterConfig::fromPropertyList(const PropertyList& root, const std::string& label) {
  if (root.type() != PropertyList::Type::Dict) {
    log("particles: %s: the property list is not a dict", label.c_str());
    return std::nullopt;
  }
  const Settings in(root);
  EmitterConfig c;

  const double count = root.number("maxParticles", 0.0);
  if (count < 0.0 || count > kMaxParticles) {
    log("particles: %s: maxParticles %g brought into 0..%d", label.c_str(), count, kMaxParticles);
  }
  // Limited before the cast, which would be undefined for a double outside the range of int.
  // Fractions are cut off, so 12.7 gives 12.
  c.maxParticles = static_cast<int>(count < 0.0 ? 0.0 : count > kMaxParticles ? kMaxParticles : count);
  c.duration = in.real("duration", kForever);
  c.life = in.real("particleLifespan", 0.0f);
  c.lifeVariance = in.real("particleLifespanVariance", 0.0f);
  c.angle = in.real("angle", 0.0f);
  c.angleVariance = in.real("angleVariance", 0.0f);
  c.sourcePosition = in.pair("sourcePositionx", "sourcePositiony");
  c.sourcePositionVariance = in.pair("sourcePositionVariancex", "sourcePositionVariancey");

  // The fallbacks work per channel: a file that sets only startColorRed to 0.5 gets green, blue
  // and alpha of 1.
  c.startColor = in.color("startColor", 1.0f);
  c.startColorVariance = in.color("startColorVariance", 0.0f);
  c.finishColor = in.color("finishColor", 1.0f);
  c.finishColorVariance = in.color("finishColorVariance", 0.0f);
  c.startSize = in.real("startParticleSize", 0.0f);
  c.startSizeVariance = in.real("startParticleSizeVariance", 0.0f);
  c.finishSize = in.real("finishParticleSize", kSameSizeAsStart);
  c.finishSizeVariance = in.real("finishParticleSizeVariance", 0.0f);
  c.rotationStart = in.real("rotationStart", 0.0f);
  c.rotationStartVariance = in.real("rotationStartVariance", 0.0f);
  c.rotationEnd = in.real("rotationEnd", 0.0f);
  c.rotationEndVariance = in.real("rotationEndVariance", 0.0f);

  const double mode = root.number("emitterType", 0.0);
  if (mode != 0.0 && mode != 1.0) log("particles: %s: emitterType %g is not 0 or 1; gravity mode", label.c_str(), mode);
  // An emitterType of 2 ends up as gravity. The settings of both modes are read below whichever is
  // chosen.
  c.mode = mode == 1.0 ? EmitterMode::Radial : EmitterMode::Gravity;
  c.gravity = in.pair("gravityx", "gravityy");
  c.speed = in.real("speed", 0.0f);
  c.speedVariance = in.real("speedVariance", 0.0f);
  c.radialAcceleration = in.real("radialAcceleration", 0.0f);
  c.radialAccelVariance = in.real("radialAccelVariance", 0.0f);
  c.tangentialAcceleration = in.real("tangentialAcceleration", 0.0f);
  c.tangentialAccelVariance = in.real("tangentialAccelVariance", 0.0f);
  c.rotationIsDir = root.number("rotationIsDir", 0.0) != 0.0;
  c.maxRadius = in.real("maxRadius", 0.0f);
  c.maxRadiusVariance = in.real("maxRadiusVariance", 0.0f);
  c.minRadius = in.real("minRadius", 0.0f);
  c.minRadiusVariance = in.real("minRadiusVariance", 0.0f);
  c.rotatePerSecond = in.real("rotatePerSecond", 0.0f);
  c.rotatePerSecondVariance = in.real("rotatePerSecondVariance", 0.0f);

  const double source = root.number("blendFuncSource", BlendFunc::kSrcAlpha);
  const double destination = root.number("blendFuncDestination", BlendFunc::kOneMinusSrcAlpha);
  // The factors stand or fall as a pair: if either is refused, both are dropped and c.blend keeps
  // its initial value. Accepted values are whole and small, so the casts are exact.
  if (isBlendFactor(source, true) && isBlendFactor(destination, false)) {
    c.blend = {static_cast<uint32_t>(source), static_cast<uint32_t>(destination)};
  } else {
    log("particles: %s: blend factors %g, %g are not GL blend factors; normal blending", label.c_str(), source,
        destination);
  }
  // Nothing is loaded here; these texts are only carried along for whoever builds the emitter to
  // find its picture.
  c.textureFileName = in.text("textureFileName");
  c.textureImageData = in.text("textureImageData");
  return c;
}

}  // namespace engine
