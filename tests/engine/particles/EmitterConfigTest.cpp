// Emitter settings: every key of an effect file lands in its own setting, and values out of range are
// brought into range.
#include "engine/particles/EmitterConfig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "tests/support/TestFiles.h"

namespace {

using engine::BlendFunc;
using engine::EmitterConfig;
using engine::EmitterMode;
using engine::PropertyList;

// Wraps the keys in a minimal plist, so a case spells out just what it tests. Text that does not
// parse gives no config, which the callers see as an empty optional.
std::optional<EmitterConfig> configOf(const std::string& dictBody) {
  const std::string text = "<plist><dict>" + dictBody + "</dict></plist>";
  const auto list = PropertyList::parse(reinterpret_cast<const uint8_t*>(text.data()), text.size(), "test.plist");
  if (!list) return std::nullopt;
  return EmitterConfig::fromPropertyList(*list, "test.plist");
}

// The fixture gives every key its own value, so a key read into the wrong setting shows.
TEST(EmitterConfig, EveryKeyLandsInItsSetting) {
  // Read from the source tree, so the test does not depend on the directory it is run from.
  const auto bytes =
      testing_support::readBytes(testing_support::sourceDir() / "tests/fixtures/particles/all_keys.plist");
  const auto list = PropertyList::parse(bytes, "all_keys.plist");
  ASSERT_TRUE(list);
  const auto config = EmitterConfig::fromPropertyList(*list, "all_keys.plist");
  ASSERT_TRUE(config);
  const EmitterConfig& c = *config;
  // The key is the name used in the file and is printed on failure, so a swapped pair of settings
  // shows as two named rows.
  struct Expect {
    const char* key;
    float actual;
    float expected;
  } expects[] = {
      {"duration", c.duration, 2.5f},
      {"particleLifespan", c.life, 1.25f},
      {"particleLifespanVariance", c.lifeVariance, 0.25f},
      {"angle", c.angle, 90},
      {"angleVariance", c.angleVariance, 15},
      {"sourcePositionx", c.sourcePosition.x, 160},
      {"sourcePositiony", c.sourcePosition.y, 240},
      {"sourcePositionVariancex", c.sourcePositionVariance.x, 7},
      {"sourcePositionVariancey", c.sourcePositionVariance.y, 3},
      {"startColorRed", c.startColor.r, 0.9f},
      {"startColorGreen", c.startColor.g, 0.8f},
      {"startColorBlue", c.startColor.b, 0.7f},
      {"startColorAlpha", c.startColor.a, 0.6f},
      {"startColorVarianceRed", c.startColorVariance.r, 0.05f},
      {"startColorVarianceGreen", c.startColorVariance.g, 0.04f},
      {"startColorVarianceBlue", c.startColorVariance.b, 0.03f},
      {"startColorVarianceAlpha", c.startColorVariance.a, 0.02f},
      {"finishColorRed", c.finishColor.r, 0.1f},
      {"finishColorGreen", c.finishColor.g, 0.2f},
      {"finishColorBlue", c.finishColor.b, 0.3f},
      {"finishColorAlpha", c.finishColor.a, 0.4f},
      {"finishColorVarianceRed", c.finishColorVariance.r, 0.06f},
      {"finishColorVarianceGreen", c.finishColorVariance.g, 0.07f},
      {"finishColorVarianceBlue", c.finishColorVariance.b, 0.08f},
      {"finishColorVarianceAlpha", c.finishColorVariance.a, 0.09f},
      {"startParticleSize", c.startSize, 32},
      {"startParticleSizeVariance", c.startSizeVariance, 4},
      {"finishParticleSize", c.finishSize, 12},
      {"finishParticleSizeVariance", c.finishSizeVariance, 2},
      {"rotationStart", c.rotationStart, 10},
      {"rotationStartVariance", c.rotationStartVariance, 11},
      {"rotationEnd", c.rotationEnd, 190},
      {"rotationEndVariance", c.rotationEndVariance, 12},
      {"gravityx", c.gravity.x, -5},
      {"gravityy", c.gravity.y, -98},
      {"speed", c.speed, 150},
      {"speedVariance", c.speedVariance, 30},
      {"radialAcceleration", c.radialAcceleration, -20},
      {"radialAccelVariance", c.radialAccelVariance, 5},
      {"tangentialAcceleration", c.tangentialAcceleration, 40},
      {"tangentialAccelVariance", c.tangentialAccelVariance, 6},
      {"maxRadius", c.maxRadius, 100},
      {"maxRadiusVariance", c.maxRadiusVariance, 9},
      {"minRadius", c.minRadius, 20},
      {"minRadiusVariance", c.minRadiusVariance, 8},
      {"rotatePerSecond", c.rotatePerSecond, 180},
      {"rotatePerSecondVariance", c.rotatePerSecondVariance, 13},
  };
  for (const Expect& e : expects) EXPECT_FLOAT_EQ(e.actual, e.expected) << e.key;
  // The settings that are not floats do not fit the table and are checked one by one.
  EXPECT_EQ(c.maxParticles, 123);
  EXPECT_EQ(c.mode, EmitterMode::Radial);
  EXPECT_TRUE(c.rotationIsDir);
  EXPECT_EQ(c.blend, (BlendFunc{BlendFunc::kSrcAlpha, BlendFunc::kOne}));
  EXPECT_EQ(c.textureFileName, "spark.png");
  EXPECT_EQ(c.textureImageData, "SGVsbG8=");
  // The rate is derived and not read from the file: 123 particles over a life of 1.25 s are 98.4
  // per second.
  EXPECT_FLOAT_EQ(c.emissionRate(), 123 / 1.25f);
}

// An empty dict is valid and yields a config; leaving out keys is not an error.
TEST(EmitterConfig, MissingKeysKeepTheDefaults) {
  const auto c = configOf("");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->maxParticles, 0);
  // A missing duration means an emitter without an end, not one that ends at once.
  EXPECT_EQ(c->duration, EmitterConfig::kForever);
  // A marker rather than a size: without the key, particles keep the size they start with.
  EXPECT_EQ(c->finishSize, EmitterConfig::kSameSizeAsStart);
  EXPECT_EQ(c->mode, EmitterMode::Gravity);
  EXPECT_EQ(c->blend, BlendFunc::nonPremultiplied());
  EXPECT_EQ(c->startColor, (engine::Color4F{1, 1, 1, 1}));
  // A count of 0 gives a rate of 0 although no life is set either; the infinite rate of the next
  // test needs at least one particle.
  EXPECT_EQ(c->emissionRate(), 0.0f);
}

// The rate lets the emitter refill as fast as particles die: 60 particles that live 2 s need 30
// new ones per second.
TEST(EmitterConfig, RateIsCountOverLife) {
  EXPECT_FLOAT_EQ(
      configOf("<key>maxParticles</key><real>60</real><key>particleLifespan</key><real>2</real>")->emissionRate(),
      30.0f);
  // Without a positive life, every free slot is filled at once.
  EXPECT_TRUE(std::isinf(configOf("<key>maxParticles</key><real>5</real>")->emissionRate()));
}

TEST(EmitterConfig, ValuesOutOfRangeAreBroughtIntoRange) {
  // Each row gives the body of the dict, a check of the resulting config and a word expected in
  // the log. Bad values do not reject the file: every row must still yield a config.
  struct Case {
    const char* name;
    std::string body;
    // A function per row, because the rows look at different settings.
    std::function<void(const EmitterConfig&)> check;
    const char* logged;  // null: nothing is logged
  } cases[] = {
      {"negative count", "<key>maxParticles</key><integer>-5</integer>",
       [](const EmitterConfig& c) { EXPECT_EQ(c.maxParticles, 0); }, "maxParticles"},
      {"huge count", "<key>maxParticles</key><real>1e9</real>",
       [](const EmitterConfig& c) { EXPECT_EQ(c.maxParticles, EmitterConfig::kMaxParticles); }, "maxParticles"},
      {"unknown mode", "<key>emitterType</key><real>2</real>",
       [](const EmitterConfig& c) { EXPECT_EQ(c.mode, EmitterMode::Gravity); }, "emitterType"},
      {"not a blend factor", "<key>blendFuncSource</key><integer>12345</integer>",
       [](const EmitterConfig& c) { EXPECT_EQ(c.blend, BlendFunc::nonPremultiplied()); }, "blend factors"},
      {"saturate only as source",
       "<key>blendFuncSource</key><integer>1</integer><key>blendFuncDestination</key><integer>776</integer>",
       [](const EmitterConfig& c) { EXPECT_EQ(c.blend, BlendFunc::nonPremultiplied()); }, "blend factors"},
      {"fractional blend factor", "<key>blendFuncDestination</key><real>1.5</real>",
       [](const EmitterConfig& c) { EXPECT_EQ(c.blend, BlendFunc::nonPremultiplied()); }, "blend factors"},
      {"custom pair passes",
       "<key>blendFuncSource</key><integer>774</integer><key>blendFuncDestination</key>"
       "<integer>32771</integer>",
       [](const EmitterConfig& c) {
         // The same numbers as in the text above, in hexadecimal: 774 is 0x306 and 32771 is
         // 0x8003. A pair of valid factors is taken as it is, even if it is no common preset.
         EXPECT_EQ(c.blend, (BlendFunc{0x306, 0x8003}));
       },
       nullptr},
      {"reals beyond float", "<key>speed</key><real>1e300</real><key>gravityy</key><real>-1e300</real>",
       [](const EmitterConfig& c) {
         // Reals are limited to one million either way. 1e300 would not fit a float, and
         // converting it unchecked would be undefined. Unlike a bad count or mode, this limit is
         // applied without a log line.
         EXPECT_EQ(c.speed, 1.0e6f);
         EXPECT_EQ(c.gravity.y, -1.0e6f);
       },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each row and before the parsing, so it holds the messages of this row and not
    // those of an earlier one.
    engine::LogCapture capture;
    const auto config = configOf(c.body);
    // Ends the test here if there is no config, since the check below dereferences it.
    ASSERT_TRUE(config);
    c.check(*config);
    if (c.logged) {
      EXPECT_TRUE(capture.contains(c.logged));
    } else {
      // An empty log is part of the expectation: a valid or quietly limited value must not produce
      // a warning.
      EXPECT_TRUE(capture.lines().empty());
    }
  }
}

// A plist may have a root other than a dict. That is the case where the config is refused as a
// whole, since there are no keys to read or replace by defaults.
TEST(EmitterConfig, RootMustBeADict) {
  engine::LogCapture capture;
  const std::string text = "<plist><array/></plist>";
  const auto list = PropertyList::parse(reinterpret_cast<const uint8_t*>(text.data()), text.size(), "a.plist");
  // The text has to parse, so that the refusal below comes from fromPropertyList and not from the
  // parser.
  ASSERT_TRUE(list);
  EXPECT_FALSE(EmitterConfig::fromPropertyList(*list, "a.plist"));
  // The reason is logged, because the empty result alone does not tell it.
  EXPECT_TRUE(capture.contains("not a dict"));
}

}  // namespace
