// fuzz: -max_len=32768
// Feeds arbitrary bytes to the particle-effect loader: the property-list parser, the emitter settings,
// the inline picture decoder and a second of simulation. Whatever the bytes, nothing may read outside
// its buffer, the emitter never holds more particles than its settings allow, and every quad it draws
// stays finite.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/particles/EmitterConfig.h"
#include "engine/particles/InlinePicture.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/particles/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto list = engine::PropertyList::parse(data, size, "fuzz.plist");
  if (!list) return 0;
  const auto config = engine::EmitterConfig::fromPropertyList(*list, "fuzz.plist");
  if (!config) return 0;
  if (config->maxParticles < 0 || config->maxParticles > engine::EmitterConfig::kMaxParticles) std::abort();
  if (!config->textureImageData.empty()) {
    const auto picture = engine::InlinePicture::decode(config->textureImageData, "fuzz.plist");
    if (picture && picture->size() > engine::InlinePicture::kMaxBytes) std::abort();
  }
  engine::Random random(1);
  engine::ParticleSimulation simulation(*config);
  simulation.setRandom(random);
  std::vector<engine::Vertex> vertices;
  std::vector<uint16_t> indices;
  for (int frame = 0; frame < 60; ++frame) {
    simulation.step(1.0f / 60.0f, {float(frame), 0.0f});
    if (simulation.count() > size_t(config->maxParticles)) std::abort();
  }
  simulation.writeQuads({}, vertices, indices);
  if (vertices.size() != simulation.count() * 4 || indices.size() != simulation.count() * 6) std::abort();
  for (const engine::Vertex& v : vertices) {
    if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y)) std::abort();
  }
  return 0;
}
