// The damage of one blow, in whole numbers (every division truncates toward zero): the attack scaled by
// the attacker's damage percent and the blow's own percent, less the defence (not for a guarded blow),
// the critical bonus (not for a guarded blow), the burst and combo percentages, a spread of one
// twentieth either way drawn from the fight's random numbers, and the underpowered hero's shortfall. A
// blow always deals at least 1.
#pragma once

#include <cstdint>

namespace moq {

struct DamageChain {
  int64_t atk = 0;
  int64_t damagePercent = 100;
  bool hasBlowPercent = false;
  int64_t blowPercent = 100;
  int64_t def = 0;
  bool blocked = false;
  bool critical = false;
  int64_t critDamage = 0;  // bonus in 1/1000 of the damage
  bool bursting = false;
  int64_t burstDamagePercent = 100;
  int64_t comboDamagePercent = 0;  // applies from 1 up (the hero's combo)
  float underpowerFactor = 0.0f;

  int64_t compute() const;
};

}  // namespace moq
