/*
 * Checks the damage formula in two ways: a table that switches on one factor at a time with the
 * random draw fixed, and a long seeded run that measures how far plain damage varies. Both start
 * from attack 100 and defence 30, and both draw from the shared game generator, so a forced draw
 * left unused would carry over into later code.
 */
#include "game/object/DamageChain.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Random.h"

namespace {

using moq::DamageChain;

struct ChainCase {
  const char* name;
  // Runs after the base attack and defence are set, so a case may override them.
  std::function<void(DamageChain&)> set;
  int spreadRoll;  // the draw 0 .. 2v; v is a twentieth of the damage, at least 1
  int64_t expected;
};

// Attack 100 at 100 percent against defence 30 is 70 before the spread; each case turns one factor on.
TEST(DamageChainTest, EachFactorOfTheChainOnAndOff) {
  // A roll equal to v adds nothing: 150 - 30 is 120, v is 6, and roll 6 leaves 120. The
  // underpowered case rolls 3, the v of 70, because halving follows the spread. With defence 300,
  // roll 2 still gives 1, so the minimum is applied last.
  const ChainCase cases[] = {
      {"plain, the spread's middle", [](DamageChain&) {}, 3, 70},
      {"plain, the spread's low end", [](DamageChain&) {}, 0, 67},
      {"plain, the spread's high end", [](DamageChain&) {}, 6, 73},
      {"attacker's damage percent", [](DamageChain& c) { c.damagePercent = 150; }, 6, 120},
      {"the blow's percent", [](DamageChain& c) { c.hasBlowPercent = true, c.blowPercent = 50; }, 1, 20},
      {"a blow percent of 0 still deals 1", [](DamageChain& c) { c.hasBlowPercent = true, c.blowPercent = 0; }, 0, 1},
      {"guarded: no defence", [](DamageChain& c) { c.blocked = true; }, 5, 100},
      {"critical: half again", [](DamageChain& c) { c.critical = true, c.critDamage = 500; }, 5, 105},
      {"critical but guarded: no bonus", [](DamageChain& c) { c.critical = c.blocked = true, c.critDamage = 500; }, 5,
       100},
      {"bursting", [](DamageChain& c) { c.bursting = true, c.burstDamagePercent = 200; }, 7, 140},
      {"combo", [](DamageChain& c) { c.comboDamagePercent = 150; }, 5, 105},
      {"a combo below 1 is none", [](DamageChain& c) { c.comboDamagePercent = 0; }, 3, 70},
      {"underpowered by half", [](DamageChain& c) { c.underpowerFactor = 0.5f; }, 3, 35},
      {"far underpowered: the least there is", [](DamageChain& c) { c.underpowerFactor = 1.5f; }, 3, 1},
      {"defence above the attack", [](DamageChain& c) { c.def = 300; }, 2, 1},
      {"whole numbers truncate", [](DamageChain& c) { c.atk = 99, c.damagePercent = 50, c.def = 0; }, 2, 49},
  };
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(c.name);
    DamageChain chain;
    chain.atk = 100;
    chain.def = 30;
    c.set(chain);
    engine::Random::game().forceNext({c.spreadRoll});
    EXPECT_EQ(chain.compute(), c.expected);
    // Fails if the chain skipped its spread draw.
    EXPECT_EQ(engine::Random::game().forcedLeft(), 0u);
  }
}

TEST(DamageChainTest, TheSpreadOfPlainDamageStaysWithinATwentieth) {
  engine::Random::game().setSeed(99);
  DamageChain chain;
  chain.atk = 100;
  chain.def = 30;
  int64_t low = 1000;
  int64_t high = 0;
  for (int i = 0; i < 500; ++i) {
    const int64_t d = chain.compute();
    low = std::min(low, d);
    high = std::max(high, d);
  }
  // Equality, not a bound: the 500 draws must reach both ends, 70 - 3 and 70 + 3.
  EXPECT_EQ(low, 67);
  EXPECT_EQ(high, 73);
}

}  // namespace
