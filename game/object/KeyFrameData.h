// The meaning of the key-frame values an animation entry carries (base values, custom values, custom
// zones): blows are authored in the animation data and these numbers are what the fight rules read.
// Custom zones are rectangles in the owner's unmirrored frame; placeZone puts one where it stands.
#pragma once

#include "component/editorData/AnimationData.h"
#include "engine/core/Geometry.h"

namespace moq {
class GameObject;
}  // namespace moq

namespace moq::keyframe {

// Base values of the attacker's entry.
constexpr kx::KeyFrameBaseType HurtLevel = kx::KeyFrameBaseHurtLevel;      // "landHurt" + level; 0 none
constexpr kx::KeyFrameBaseType HitPause = kx::KeyFrameBaseHitPause;        // extra ticks of both clips
constexpr kx::KeyFrameBaseType ForwardStep = kx::KeyFrameBaseForwardStep;  // pixels a frame, facing way
constexpr kx::KeyFrameBaseType KnockBack = kx::KeyFrameBaseKnockBack;      // pixels the victim is pushed

// Custom values. "Own" ones act on the entry's fighter, the others on the fighter it strikes.
enum Custom : int {
  JumpUp = 0,            // own: vertical jump speed x 10
  JumpForward = 1,       // own: forward jump speed x 10
  LaunchUp = 2,          // grounded victim's vertical launch x 10
  LaunchForward = 3,     // grounded victim's horizontal launch x 10
  AirLaunchUp = 4,       // airborne victim's vertical launch x 10
  AirLaunchForward = 5,  // airborne victim's horizontal launch x 10
  CanChangeGroup = 6,    // own: "canChangeAIGroup" once the attack landed
  AirTimeScale = 7,      // own, in the air: air motion speed in percent; 0 back to normal
  HurtShake = 8,         // victim's hurt shake in pixels
  AirHurtLevel = 9,      // airborne victim's "airHurt" + level
  VictimHitPause = 10,   // extra hit pause of the victim only
  OwnAirSpeed = 11,      // own: vertical speed, acceleration and air speed all set to it
  VictimAirSpeed = 12,   // victim's vertical speed, acceleration and air speed all set to it
  ShakeX = 13,           // own: screen shake
  ShakeY = 14,
  ZoomPercent = 15,  // own: camera zoom in percent, 100 back to normal
  ZoomFrames = 16,
  SlowMotionPercent = 17,  // own: slow motion speed in percent
  SlowMotionFrames = 18,
  FlyerSet = 19,        // own: launches the flyer set
  PullStrength = 20,    // pull of zone 1
  DamagePercent = 21,   // damage percentage of this blow
  AfterImage = 22,      // own: leaves an after-image
  TurnAround = 23,      // own
  LaunchAway = 24,      // launches away from the attacker instead of along its facing
  SuperArmorTime = 25,  // own: SuperArmor
  HitEffectRow = 27,    // hit effects from this row of the hit-effect table
  HitShakeX = 28,       // screen shake on hit
  HitShakeY = 29,
  HitOnce = 30,  // 0 records each victim for the rest of the attack; 1 (own) forgets them
};

enum Zone : int {
  PlaneBand = 0,      // attacker: the depth band of checkSamePlane
  PullArea = 1,       // attacker: objects inside are pulled by custom 20
  SkillContact = 2,   // attacker: a hero's skill is told of contact
  GuardArea = 3,      // victim: an attack box touching it is parried
  GrabArea = 4,       // attacker: catches a victim
  HoldPoint = 5,      // attacker: where the caught victim is held
  ReleasePoint = 6,   // attacker: lets the caught victim go
  ObstacleTop = 7,    // obstacle: its height is ObstacleHeight
  ObstacleBlock = 8,  // obstacle: its blocking box
};

// A zone of `owner`'s frame where it stands: mirrored for Left, moved by its x, and in depth by its
// depth (plus its height when `withHeight`).
engine::Rect placeZone(engine::Rect zone, const GameObject& owner, bool withHeight);

// Whether two boxes touch. A box of no size, such as the "no box" rectangle (0, 0, -1, 0) of a frame
// without an attack, never touches anything, even a box that covers it.
bool boxesMeet(const engine::Rect& a, const engine::Rect& b);

}  // namespace moq::keyframe
