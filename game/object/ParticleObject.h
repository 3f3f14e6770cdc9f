// A flyer: a projectile or spawned attack effect launched by an attack frame (key-frame value 19). Each
// unit of the named flyer set becomes one flyer, which carries a snapshot of its launcher's attack values
// and strikes other groups with the attack boxes of its own animation. It flies straight (with an x
// acceleration), appears at the nearest opponent, or homes on the nearest target; it may be thrown into
// the air, stay hidden for a delay, keep its offset to its launcher, and launch flyers of its own.
//
// It ends when it hits (unless piercing), when its once-played clip has run out of replays, when it lands,
// or when it leaves the map; an end action, when the unit names one, plays once before it goes. A flyer is
// never part of the registry's lists and is never struck; it leaves the node tree on the main thread's
// next turn after its end. Launcher, owner and homing target are held weakly: a flyer whose referent is
// gone stops following, homing or reporting to it.
//
// The rules are spread over two files: ParticleObject.cpp (the launch and the set-up from the unit) and
// ParticleObjectFlight.cpp (the frame: motion, hits, own key frames, the life check and the end).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "game/object/FightObject.h"

namespace moq {

class ParticleObject : public FightObject {
 public:
  // Flight kinds (unit value 0); any other value flies straight.
  static constexpr int kKindAppearAtOpponent = 1;
  static constexpr int kKindHoming = 2;
  // AirState of a flyer without a vertical launch.
  static constexpr int kStraightFlight = 3;

  static engine::RefPtr<ParticleObject> create() { return engine::makeRef<ParticleObject>(); }

  // Launches every unit of flyer set `set` from `launcher` on behalf of `owner`: each flyer is set up,
  // told to report its first hit to the owner's skill, and added to the world root on the main thread's
  // next turn. A flyer that is dead from its set-up (no unit, no opponent to appear at, no animation) is
  // left out. Answers the flyers launched.
  static std::vector<engine::RefPtr<ParticleObject>> launchSet(GameObject* owner, GameObject* launcher, int set);

  std::string getObjectTypeString() const override { return "particleObject"; }

  // Sets the flyer up from unit `unit` of flyer set `set`, launched by `launcher` for `owner` (see the
  // file comment); a unit that does not exist leaves the flyer dead.
  void initAfterCreate(GameObject* owner, GameObject* launcher, int set, int unit);

  // Nothing while the fight is paused or the flyer is dead; the delay; the move of the last frame and the
  // placement; the flight; the air; the attack; the own key frames; slow motion, one animation tick and
  // the life check.
  void update(float dt) override;
  // A flyer belongs to no list, field or key set: dead, it hides and leaves the node tree on the main
  // thread's next turn.
  void setDead(bool isDead) override;

  // The current frame against the active objects of other groups (see the file comment).
  void doAtkLogic();
  // Ends the flyer by the rules of its clip, air state and position.
  void doCheckAndChangeLiveStateLogic();
  // The end: the end action once, or (without one, or when it has played) dead and removed.
  void doRemoveLogic();

  int32_t setIndex = -1;
  bool piercing = false;
  bool followOwner = false;
  engine::Vec2 followOffset;
  bool airState2 = false;
  int32_t heightOffset = 0;
  float speedX = 0.0f;
  float speedY = 0.0f;
  int32_t accelX = 0;
  int32_t endAction = -1;
  int32_t replays = 0;
  int32_t replaysLeft = 0;
  engine::WeakRef<GameObject> launcher;
  engine::WeakRef<GameObject> owner;
  int32_t homingAngle = 0;
  float homingSpeedX = 0.0f;
  float homingSpeedZ = 0.0f;
  int32_t homingSpeed = 0;
  int32_t homingTurn = 0;
  engine::WeakRef<kx::BaseObject> homingTarget;
  int32_t kind = 0;
  bool reportsToSkill = false;
  bool ending = false;
  int32_t delayFrames = 0;

 private:
  // Flyers are set up from their unit only.
  using FightObject::initAfterCreate;

  // Set-up.
  void copyLauncherValues(GameObject& from, GameObject* ownerObject);
  void aimAtNearestTarget();
  bool appearAtOpponent(int offsetX, int offsetDepth);

  // The frame.
  void doFlightLogic();
  void doFollowLogic();
  void doHomingLogic();
  void doOwnKeyFrameLogic();
  // Whole degrees from the flyer to the target in the plane of x and height: 0 straight down, 90
  // towards growing x.
  int angleTo(const GameObject& target) const;

  static constexpr float kRadiansPerDegree = 0.017453292f;
  // Homing angles are taken between points lifted by this much, so that heights (negative above the
  // ground) stay positive.
  static constexpr float kHomingLift = 1000.0f;

  bool removalPosted_ = false;
};

}  // namespace moq
