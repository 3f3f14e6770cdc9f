// What a particle effect file describes: how many particles live at once and for how long, where and how
// fast they start, how they move (gravity mode: gravity, speed, radial and tangential acceleration;
// radial mode: a spiral from a start radius to an end radius), how their colour, size and spin change
// over their life, how they blend, and their picture (a file name and / or an inline picture).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/particles/PropertyList.h"
#include "engine/render/RenderTypes.h"

namespace engine {

enum class EmitterMode : uint8_t { Gravity = 0, Radial = 1 };

struct EmitterConfig {
  // The most particles one emitter keeps alive: every particle is one quad and the quads of an emitter
  // share 16-bit indices.
  static constexpr int kMaxParticles = 16384;
  // A finish size of this value means "keep the start size".
  static constexpr float kSameSizeAsStart = -1.0f;
  // A duration of this value emits for ever.
  static constexpr float kForever = -1.0f;

  int maxParticles = 0;
  float duration = kForever;
  float life = 0.0f;  // seconds
  float lifeVariance = 0.0f;
  float angle = 0.0f;  // degrees, counterclockwise from +x
  float angleVariance = 0.0f;
  Vec2 sourcePosition;  // where the emitter sits in its parent when it is made
  Vec2 sourcePositionVariance;

  Color4F startColor{1, 1, 1, 1};
  Color4F startColorVariance{0, 0, 0, 0};
  Color4F finishColor{1, 1, 1, 1};
  Color4F finishColorVariance{0, 0, 0, 0};
  float startSize = 0.0f;
  float startSizeVariance = 0.0f;
  float finishSize = kSameSizeAsStart;
  float finishSizeVariance = 0.0f;
  float rotationStart = 0.0f;  // degrees, clockwise on screen like a node's rotation
  float rotationStartVariance = 0.0f;
  float rotationEnd = 0.0f;
  float rotationEndVariance = 0.0f;

  EmitterMode mode = EmitterMode::Gravity;
  // Gravity mode.
  Vec2 gravity;
  float speed = 0.0f;
  float speedVariance = 0.0f;
  float radialAcceleration = 0.0f;
  float radialAccelVariance = 0.0f;
  float tangentialAcceleration = 0.0f;
  float tangentialAccelVariance = 0.0f;
  bool rotationIsDir = false;  // each particle turned along its direction of travel
  // Radial mode: particles circle the emitter, from maxRadius at birth to minRadius at death.
  float maxRadius = 0.0f;
  float maxRadiusVariance = 0.0f;
  float minRadius = 0.0f;
  float minRadiusVariance = 0.0f;
  float rotatePerSecond = 0.0f;  // degrees
  float rotatePerSecondVariance = 0.0f;

  // GL blend factors as the file gives them; they are written for pictures with straight alpha.
  BlendFunc blend = BlendFunc::nonPremultiplied();
  std::string textureFileName;
  std::string textureImageData;  // base64 of a picture file, usually gzipped

  // Particles per second: enough to keep maxParticles alive when each lives `life` seconds. Zero when
  // nothing can be emitted; without a positive life every free slot is filled at once (infinity).
  float emissionRate() const;

  // The settings of a property list's root dict. Missing keys keep their defaults; a count or a mode out
  // of range is brought into range and logged with the label, reals are kept within +-1e6. Nothing when
  // the root is not a dict.
  static std::optional<EmitterConfig> fromPropertyList(const PropertyList& root, const std::string& label);
};

}  // namespace engine
