// The numbered object properties that AI data, scripts and the fight rules share. An object keeps the
// ones it has in a table of floats keyed by these ids; an id it does not have reads as -1.
#pragma once

#include <cstdint>

namespace kx {

enum ObjectProperty : int32_t {
  BaseValue = 0,
  Hp = 1,
  MaxHp = 2,
  Sp = 3,
  MaxSp = 4,
  SpRegen = 5,
  Atk = 6,
  Def = 7,
  CritRate = 8,
  CritDamage = 9,
  Block = 10,
  Armor = 11,
  ArmorBroken = 12,
  ArmorRegen = 13,
  Value14 = 14,
  Value15 = 15,
  MaxBlock = 16,
  MaxArmor = 17,
  DamagePercent = 18,
  Fixed = 19,
  Obstacle = 20,
  ObstacleHeight = 21,
  DeathReward = 22,
  Burst = 23,
  MaxBurst = 24,
  BurstPerHit = 25,
  BurstDamagePercent = 26,
  Bursting = 27,
  BurstDrain = 28,
  Score = 29,
  SuperArmor = 30,
  AirState = 31,
};

}  // namespace kx
