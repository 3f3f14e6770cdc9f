// The numbers the fight HUD shows, worked out from the fighters and the skills: bar percents, the boss's
// guard and the look of a skill button. Free of any form, so the rules can be read and tried alone.
#pragma once

#include "game/ui/UISkillButton.h"

namespace kx {
class BaseObject;
}  // namespace kx

namespace moq {

class SkillBase;

struct FightHudValues {
  // value x 100 / maximum, kept to 0..100; 0 for a maximum of 0 or less (a fighter not filled in yet).
  static float barPercent(float value, float maximum);
  // An object's property pair as a bar percent; 0 without the object.
  static float propertyPercent(const kx::BaseObject* object, int value, int maximum);
  // The boss's guard: its block against the block maximum while that is set, else its armour against
  // the armour maximum while that is set, else 0.
  static float guardPercent(const kx::BaseObject* boss);
  // Skill button look: the skill's icon and cooldown; ready when the hero's air state is the one the
  // skill needs, the cooldown is over and the hero has the skill points. A hero standing or in an own
  // jump whose air state the skill does not match has the skill's cooldown cleared (the skill is
  // fresh when the hero comes back to its air state). No skill shows nothing and is not ready.
  static UISkillShowData skillShowData(SkillBase* skill, float airState, float sp);
  // The countdown's whole seconds and the frames left over, at fps frames a second (1 when fps is not
  // above 0).
  struct Countdown {
    int seconds = 0;
    int frames = 0;
  };
  static Countdown countdown(int framesLeft, int fps);
};

}  // namespace moq
