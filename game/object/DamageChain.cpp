/*
 * Works out one blow's damage step by step; each division truncates, so reordering the steps
 * changes results.
 */
#include "game/object/DamageChain.h"

#include <algorithm>

#include "component/common/Tools.h"

namespace moq {

int64_t DamageChain::compute() const {
  int64_t d = atk * damagePercent / 100;
  if (hasBlowPercent) d = d * blowPercent / 100;
  if (!blocked) d -= def;
  if (critical && !blocked) d = d + d * critDamage / 1000;
  if (bursting) d = d * burstDamagePercent / 100;
  if (comboDamagePercent >= 1) d = d * comboDamagePercent / 100;
  // For d = 200 the spread is 10: a draw of 0 gives 190, a draw of 10 gives 200.
  const int64_t spread = std::max<int64_t>(d / 20, 1);
  d = d + kx::Tools::Random(0, static_cast<int>(2 * spread)) - spread;
  d = std::max<int64_t>(d, 1);
  d = static_cast<int64_t>((1.0f - underpowerFactor) * static_cast<float>(d));
  return std::max<int64_t>(d, 1);
}

}  // namespace moq
