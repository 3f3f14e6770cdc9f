/*
 * Works out HUD numbers from fighters' properties and skills, keeping nothing between calls. Only
 * skillShowData() changes what it is given: it may clear a skill's cooldown.
 */
#include "game/ui/FightHudValues.h"

#include <algorithm>

#include "component/object/BaseObject.h"
#include "component/object/ObjectProperty.h"
#include "game/skill/SkillBase.h"

namespace moq {

float FightHudValues::barPercent(float value, float maximum) {
  // Written as a negation so that a NaN maximum also gives 0.
  if (!(maximum > 0.0f)) return 0.0f;
  return std::clamp(value * 100.0f / maximum, 0.0f, 100.0f);
}

float FightHudValues::propertyPercent(const kx::BaseObject* object, int value, int maximum) {
  if (!object) return 0.0f;
  return barPercent(object->getObjectProperty(value), object->getObjectProperty(maximum));
}

float FightHudValues::guardPercent(const kx::BaseObject* boss) {
  if (!boss) return 0.0f;
  // The maximum decides, not the current value: a boss whose block is used up shows an empty block
  // bar, not its armour.
  if (boss->getObjectProperty(kx::MaxBlock) != 0.0f) return propertyPercent(boss, kx::Block, kx::MaxBlock);
  if (boss->getObjectProperty(kx::MaxArmor) != 0.0f) return propertyPercent(boss, kx::Armor, kx::MaxArmor);
  return 0.0f;
}

UISkillShowData FightHudValues::skillShowData(SkillBase* skill, float airState, float sp) {
  UISkillShowData shown;
  if (!skill) {
    shown.ready = false;
    return shown;
  }
  const int air = int(airState);
  // Must come before the number and readiness are read, so both see the cleared cooldown. Air
  // states from 2 up leave it running.
  if (air != skill->requiredAirState && air < 2) skill->cooldownCounter = 0;
  shown.icon = skill->iconAnimation;
  shown.number = skill->cooldownCounter;
  shown.ready = air == skill->requiredAirState && skill->cooldownCounter == 0 && sp >= float(skill->spCost);
  return shown;
}

FightHudValues::Countdown FightHudValues::countdown(int framesLeft, int fps) {
  const int perSecond = fps > 0 ? fps : 1;
  // At 60 frames a second, 150 frames give 2 seconds and 30 frames.
  return {framesLeft / perSecond, framesLeft % perSecond};
}

}  // namespace moq
