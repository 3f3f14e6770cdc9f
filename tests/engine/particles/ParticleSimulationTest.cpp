// The particle simulation, stepped at the fixed 1/60 s: emission counts for a rate and a duration, the
// motion of both modes, interpolation over a life, the quads drawn, and determinism from the seed.
#include "engine/particles/ParticleSimulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

using engine::EmitterConfig;
using engine::EmitterMode;
using engine::ParticleSimulation;
using engine::Random;
using engine::Vec2;

constexpr float kDt = 1.0f / 60.0f;

EmitterConfig config(int maxParticles, float life, float duration = EmitterConfig::kForever) {
  EmitterConfig c;
  c.maxParticles = maxParticles;
  c.life = life;
  c.duration = duration;
  c.startSize = 10;
  return c;
}

void run(ParticleSimulation& simulation, int frames, Vec2 origin = {}) {
  for (int i = 0; i < frames; ++i) simulation.step(kDt, origin);
}

// Steps until the first particle is born; it has not moved yet.
void runUntilBorn(ParticleSimulation& simulation) {
  for (int i = 0; i < 100000 && simulation.count() == 0; ++i) simulation.step(kDt, {});
  ASSERT_EQ(simulation.count(), 1u);
}

TEST(ParticleSimulation, EmittedCountAfterFramesFollowsTheRate) {
  struct Case {
    const char* name;
    int maxParticles;
    float life, lifeVariance, duration;
    int frames;
    size_t live;
    uint64_t emitted;  // 0: not checked
    bool active;
  } cases[] = {
      {"30 per second, half a second", 60, 2, 0, EmitterConfig::kForever, 30, 15, 15, true},
      {"30 per second, one frame short of the 15th", 60, 2, 0, EmitterConfig::kForever, 29, 14, 14, true},
      {"7 per second, one second", 7, 1, 0, EmitterConfig::kForever, 60, 7, 7, true},
      {"30 per second for 0.5 s of duration", 300, 10, 0, 0.5f, 120, 15, 15, false},
      {"duration 0 emits nothing", 300, 10, 0, 0.0f, 10, 0, 0, false},
      // 100 per second, but each lives 0.1 s (6 frames): the count swings between 9 and 10 and never
      // passes the cap; a full emitter owes nothing, so no burst follows a free slot.
      {"capped by maxParticles", 10, 0.1f, 0, EmitterConfig::kForever, 120, 9, 0, true},
      {"lives with variance", 50, 1, 0.5f, EmitterConfig::kForever, 30, 25, 25, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EmitterConfig settings = config(c.maxParticles, c.life, c.duration);
    settings.lifeVariance = c.lifeVariance;
    ParticleSimulation simulation(settings);
    Random random(3);
    simulation.setRandom(random);
    for (int i = 0; i < c.frames; ++i) {
      simulation.step(kDt, {});
      ASSERT_LE(simulation.count(), size_t(c.maxParticles));
    }
    EXPECT_EQ(simulation.count(), c.live);
    if (c.emitted) {
      EXPECT_EQ(simulation.emittedTotal(), c.emitted);
    }
    EXPECT_EQ(simulation.isActive(), c.active);
  }
}

TEST(ParticleSimulation, StoppedEmitterFinishesWhenTheLastParticleDies) {
  ParticleSimulation simulation(config(30, 1));
  run(simulation, 30);
  EXPECT_EQ(simulation.count(), 15u);
  simulation.stop();
  run(simulation, 59);
  EXPECT_FALSE(simulation.isFinished());  // the last one was born in frame 30 and lives 60 frames
  EXPECT_EQ(simulation.emittedTotal(), 15u);
  run(simulation, 1);
  EXPECT_TRUE(simulation.isFinished());
  simulation.reset();
  run(simulation, 2);
  EXPECT_EQ(simulation.count(), 1u);
  EXPECT_TRUE(simulation.isActive());
}

TEST(ParticleSimulation, GravityModeMovesWithSpeedAndGravity) {
  EmitterConfig c = config(1, 10);
  c.speed = 100;
  c.angle = 90;  // straight up
  c.gravity = {30, 0};
  ParticleSimulation simulation(c);
  runUntilBorn(simulation);
  const Vec2 birth = simulation.particle(0).pos;
  EXPECT_EQ(birth, Vec2(0, 0));
  run(simulation, 60);
  const Vec2 p = simulation.particle(0).pos;
  // Semi-implicit Euler: the speed stays, gravity adds 30 * dt * (1 + 2 + ... + 60) * dt sideways.
  EXPECT_NEAR(p.y - birth.y, 100.0f, 0.01f);
  EXPECT_NEAR(p.x - birth.x, 30.0f * kDt * kDt * 1830.0f, 0.01f);
}

TEST(ParticleSimulation, RadialAndTangentialAccelerationAct) {
  struct Case {
    const char* name;
    float radial, tangential;
    bool fartherOut, turnsLeft;
  } cases[] = {
      {"radial pushes out", 200, 0, true, false},
      {"negative radial pulls in", -200, 0, false, false},
      {"tangential turns counterclockwise", 0, 200, false, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EmitterConfig c = config(1, 10);
    c.speed = 50;  // along +x
    c.radialAcceleration = k.radial;
    c.tangentialAcceleration = k.tangential;
    ParticleSimulation simulation(c);
    runUntilBorn(simulation);
    run(simulation, 30);
    const Vec2 p = simulation.particle(0).pos;
    const float drifted = 50.0f * 30 * kDt;
    EXPECT_EQ(p.x > drifted + 1, k.fartherOut);
    EXPECT_EQ(p.y > 1, k.turnsLeft);
    if (!k.fartherOut && !k.turnsLeft) {
      EXPECT_LT(p.x, drifted - 1);
    }
  }
}

TEST(ParticleSimulation, RadialModeSpiralsFromMaxToMinRadius) {
  EmitterConfig c = config(1, 1);
  c.mode = EmitterMode::Radial;
  c.maxRadius = 50;
  c.minRadius = 10;
  c.rotatePerSecond = 90;
  c.sourcePositionVariance = {0, 0};
  ParticleSimulation simulation(c);
  runUntilBorn(simulation);
  EXPECT_NEAR(simulation.particle(0).pos.x, 50, 1e-3);
  EXPECT_NEAR(simulation.particle(0).pos.y, 0, 1e-3);
  run(simulation, 30);
  const Vec2 p = simulation.particle(0).pos;
  EXPECT_NEAR(p.length(), 30, 0.01);                  // halfway from 50 to 10
  EXPECT_NEAR(std::atan2(p.y, p.x), M_PI / 4, 1e-4);  // 45 degrees on, counterclockwise
}

TEST(ParticleSimulation, ColourSizeAndSpinMoveFromStartToFinish) {
  EmitterConfig c = config(1, 1);
  c.startColor = {1, 0, 0, 1};
  c.finishColor = {0, 0, 1, 0};
  c.startSize = 10;
  c.finishSize = 30;
  c.rotationStart = 0;
  c.rotationEnd = 90;
  ParticleSimulation simulation(c);
  runUntilBorn(simulation);
  run(simulation, 30);
  const ParticleSimulation::Particle p = simulation.particle(0);
  EXPECT_NEAR(p.color.r, 0.5, 1e-4);
  EXPECT_NEAR(p.color.b, 0.5, 1e-4);
  EXPECT_NEAR(p.color.a, 0.5, 1e-4);
  EXPECT_NEAR(p.size, 20, 1e-3);
  EXPECT_NEAR(p.rotation, 45, 1e-3);

  c.finishSize = EmitterConfig::kSameSizeAsStart;
  ParticleSimulation same(c);
  runUntilBorn(same);
  run(same, 30);
  EXPECT_FLOAT_EQ(same.particle(0).size, 10);
}

TEST(ParticleSimulation, QuadsAreCentredTurnedAndPremultiplied) {
  EmitterConfig c = config(1, 10);
  c.startColor = {1, 0.5f, 0, 0.5f};
  c.finishColor = c.startColor;
  c.rotationStart = c.rotationEnd = 90;
  ParticleSimulation simulation(c);
  runUntilBorn(simulation);

  std::vector<engine::Vertex> vertices;
  std::vector<uint16_t> indices;
  engine::Affine2 originToNode;
  originToNode.tx = 100;
  originToNode.ty = 50;
  simulation.writeQuads(originToNode, vertices, indices);
  ASSERT_EQ(vertices.size(), 4u);
  EXPECT_EQ(indices, (std::vector<uint16_t>{0, 1, 2, 2, 1, 3}));
  // Turned 90 degrees clockwise: the picture's bottom left corner is now top left.
  EXPECT_NEAR(vertices[0].position.x, 95, 1e-4);
  EXPECT_NEAR(vertices[0].position.y, 55, 1e-4);
  EXPECT_EQ(vertices[0].uv, Vec2(0, 1));
  EXPECT_NEAR(vertices[3].position.x, 105, 1e-4);
  EXPECT_NEAR(vertices[3].position.y, 45, 1e-4);
  EXPECT_EQ(vertices[3].uv, Vec2(1, 0));
  EXPECT_EQ(vertices[1].color, (engine::Color4B{128, 64, 0, 128}));
}

TEST(ParticleSimulation, SameSeedSameParticlesAndTheGameStreamIsUntouched) {
  EmitterConfig c = config(200, 2);
  c.lifeVariance = 0.5f;
  c.angleVariance = 180;
  c.speed = 80;
  c.speedVariance = 40;
  c.sourcePositionVariance = {20, 5};
  c.startSizeVariance = 4;
  c.startColorVariance = {0.2f, 0.2f, 0.2f, 0.1f};
  c.rotationEndVariance = 90;
  c.gravity = {0, -60};
  c.tangentialAccelVariance = 30;

  auto vertices = [&](uint64_t seed) {
    Random random(seed);
    ParticleSimulation simulation(c);
    simulation.setRandom(random);
    for (int i = 0; i < 240; ++i) simulation.step(kDt, {float(i), 0});
    std::vector<engine::Vertex> out;
    std::vector<uint16_t> indices;
    simulation.writeQuads({}, out, indices);
    return out;
  };
  const Random gameBefore = Random::game();
  const auto a = vertices(11), b = vertices(11), other = vertices(12);
  ASSERT_EQ(a.size(), b.size());
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(engine::Vertex)), 0);
  EXPECT_TRUE(a.size() != other.size() || std::memcmp(a.data(), other.data(), a.size() * sizeof(engine::Vertex)) != 0);

  // The default stream is the visual one: a fight's draws from the game stream do not move.
  ParticleSimulation visual(c);
  run(visual, 60);
  Random gameAfter = Random::game();
  Random expected = gameBefore;
  EXPECT_EQ(gameAfter.next(), expected.next());
}

// Particles of different lives die all through the list, and the last one takes each free place: every
// quantity of a moved particle must move with it. Each particle here carries its age in frames (its
// birth origin is the frame it was born in), so its fall, its size, its fading and its remaining life
// can all be checked against one another.
TEST(ParticleSimulation, ParticlesStayWholeWhenOthersDie) {
  EmitterConfig c = config(100, 1);
  c.lifeVariance = 0.8f;
  c.gravity = {0, -50};
  c.startSize = 0;
  c.finishSize = 10;
  c.startColor = {1, 1, 1, 1};
  c.finishColor = {1, 1, 1, 0};
  ParticleSimulation simulation(c);
  Random random(9);
  simulation.setRandom(random);
  int frame = 0;
  for (; frame < 200; ++frame) simulation.step(kDt, {float(frame), 0});
  const int last = frame - 1;
  ASSERT_GT(simulation.emittedTotal(), simulation.count() + 50);  // many have died
  for (size_t i = 0; i < simulation.count(); ++i) {
    SCOPED_TRACE(i);
    const ParticleSimulation::Particle p = simulation.particle(i);
    const float age = float(last - int(p.origin.x));  // in frames
    EXPECT_NEAR(p.pos.y, -50.0f * kDt * kDt * age * (age + 1) / 2, 1e-3);
    EXPECT_NEAR(p.size / 10 + p.color.a, 1.0f, 1e-4);
    if (age > 0) {
      const double life = 10.0 * age * kDt / p.size;
      EXPECT_NEAR(p.timeToLive, life - age * kDt, 1e-3);
    }
  }
}

TEST(ParticleSimulation, AffineInverseMapsBack) {
  engine::Affine2 m{0, 2, -2, 0, 10, 20};  // turn a quarter, scale 2, move
  const engine::Affine2 inverse = m.inverse();
  const Vec2 p = inverse.apply(m.apply({3, -4}));
  EXPECT_NEAR(p.x, 3, 1e-5);
  EXPECT_NEAR(p.y, -4, 1e-5);
  const engine::Affine2 edgeOn = engine::Affine2{1, 0, 0, 0, 5, 5}.inverse();
  EXPECT_EQ(edgeOn.apply({7, 7}), Vec2(0, 0));
}

}  // namespace
