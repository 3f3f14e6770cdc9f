// Every fighter: the player's hero, the enemies and bosses, and (through subclasses) pick-ups, flyers,
// shadow clones and the challenger. On top of the plain object it keeps a fighter's properties (from the
// hero record or the enemy's row of the game data), activates by its placement's rule, runs its AI
// machine, walks the ground plane inside the walkable band and around obstacles, jumps, is thrown, falls,
// bounces and lands, strikes and is struck by the key frames of the animations, dies, and regenerates the
// hero's skill points and burst gauge.
//
// One frame (update), in this order: nothing while the fight is paused; activation; scripts; then, only
// while shown: movement, SuperArmor decay, the move request cleared, the hit-point check, death, air
// motion, the skill, the AI machine, the entry's own key-frame effects, slow motion, drops and bars,
// breaking apart, the hero's regeneration and burst, one animation tick, the camera, shadow and label.
// Moves asked for during a frame (AI, air, forward steps, pulls) are applied at the start of the next.
//
// The rules are spread over files by subject: FightObject.cpp (making, the frame, activation, AI, death,
// regeneration), FightObjectMotion.cpp (walking and the air), FightObjectHit.cpp (the blow against
// another object), FightObjectDamage.cpp (the damage of a blow and what shows it), FightObjectKeyFrame.cpp
// (the entry's own effects), FightObjectRemains.cpp (drops, health bars, breaking apart, forced death),
// FightObjectSkill.cpp (the hero's skills and their charge bar).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "component/editorData/AniPlayer.h"
#include "engine/core/Ref.h"
#include "engine/render/ImageNode.h"
#include "engine/text/TrueTypeLabel.h"
#include "engine/widgets/LoadingBar.h"
#include "game/object/GameObject.h"

namespace moq {

class ControlFieldObject;
class SkillBase;

class FightObject : public GameObject {
 public:
  static engine::RefPtr<FightObject> create() { return engine::makeRef<FightObject>(); }

  // Placement data types.
  static constexpr int kHeroDataType = 1;
  static constexpr int kEnemyDataType = 2;
  // objectKind values.
  static constexpr int kKindBoss = 2;
  static constexpr int kKindBreakable = 3;
  static constexpr int kKindNeverActive = 4;
  // The challenger of the challenge mode.
  static constexpr int kChallengerActorID = -3;

  ~FightObject() override;

  std::string getObjectTypeString() const override { return "fightObject"; }

  // --- Making a fighter.
  // The plain object's start, the properties, the AI, the head offset, the status node, an obstacle's
  // blocking box and height, and a boss's mark.
  void initAfterCreate() override;
  // An enemy takes its placement's extra values (first call only) and its row of the game data with the
  // stage's power-up; the hero takes the current hero record, its entry point and facing, and is active
  // at once (first call).
  void refreshObjProperty(bool first);
  // The hero becomes the fight driver's hero; the machine of the fighter's AI id is built, the debug
  // label and box outlines made when the game data asks for them, and the shadow made.
  void initAI() override;
  // The head offset, the status node, an obstacle's blocking box and height, and a boss's mark.
  void initStatusAndBoxes();
  // The hit effects of a row of the hit-effect table (game data type 3, the list's second value):
  // columns 0 to 4 the normal ones, 5 and 6 the critical ones.
  void readHitEffects(const std::vector<int>& rowList);

  // --- State changes.
  // Throws the fighter (ignored while Fixed): a positive (downward) vertical speed is first multiplied by
  // downLaunchScale, then vertical and horizontal by the launch scales; the depth speed is added.
  virtual void setToAir(bool isInAir, float vertical, float horizontal, float depth);
  // On the ground at once, all air motion stopped, AI group "land".
  void forceLand();
  // AirState cannot leave 0 while Fixed is 1.
  void setObjectProperty(int id, float value) override;
  // State 0 shows an enemy's health bar again.
  void setObjectShowState(int state);
  // Shows (made once from the hero record) or hides the hero's burst aura.
  void setHeroBurstAniShow(bool show);
  void hideBurstAni() { setHeroBurstAniShow(false); }
  // Switches the AI machine to the named group; nothing without a machine.
  virtual void changeAIGroup(const std::string& group);
  std::string getAIGroupName() const;
  // The hero: stores the flag only. Others, once: hidden, out of the active and key sets, their field
  // counts one fewer, no longer the boss, and the status node fades out.
  void setDead(bool isDead) override;
  // The level is won: a fighter that can die falls (kind 3 and the dead are left alone).
  virtual void forceToDie();

  // --- Skills (the hero only: for any other fighter they do nothing).
  // Starts the current hero's skill n: it must be ready (cooldown over, not running); a skill in use must
  // be cancelable and the AI context must allow a group change ("canChangeAIGroup" 1), and is then cut
  // short behind an after-image; a start outside "stand" leaves an after-image too. With the skill points
  // (paid here) the AI group becomes "skill" and the skill is current: true. n < 0 drops the current
  // skill.
  bool useSkill(int n);
  // Starts skill n with no check and no cost (the skill screens' demonstration): the hero back at its
  // start, in the air or on the ground as the skill needs, AI group "skill". n < 0 drops the current skill.
  void useSkillForce(int n);

  // --- Where it stands.
  // (x, depth + height): the point others aim effects at. The node itself stands at the ground point.
  engine::Vec2 getObjectCameraPosition() const override;
  engine::Vec2 getObjectScreenPosition() const override;
  // An obstacle's blocking box where it stands; otherwise the collision box.
  engine::Rect getCollisionExBox() override;
  bool isHero() const { return dataType == kHeroDataType; }
  bool isEnemy() const { return dataType == kEnemyDataType; }
  // The clip's extra ticks hold its entry: the fighter freezes in the pose of a blow.
  bool isInHitPause() const;
  kx::BaseAniPlayer* clip() const { return aniPlayer ? aniPlayer->getInnerPlayer() : nullptr; }
  bool isFixed() const { return getObjectProperty(kx::Fixed) == 1.0f; }
  bool isObstacle() const { return getObjectProperty(kx::Obstacle) == 1.0f; }
  // Armour points left and not broken: the fighter neither shakes nor staggers on the ground.
  bool hasIntactArmour() const { return getObjectProperty(kx::Armor) > 0 && getObjectProperty(kx::ArmorBroken) == 0; }
  // The key-frame values of the clip's current entry; absent ones read as 0 (zones as "none").
  int keyBase(kx::KeyFrameBaseType type) const;
  bool hasKeyBase(kx::KeyFrameBaseType type) const;
  int keyCustom(int id) const;
  bool hasKeyCustom(int id) const;
  engine::Rect keyZone(int id) const;
  bool hasKeyZone(int id) const;

  // --- The frame.
  void update(float dt) override;
  void doActiveLogic();
  void doUpdataPostionLogic() override;
  void doCheckObjectPropertyLogic() override;
  void doCheckThenLetObjectDeadLogic(bool now);
  virtual void doAirLogic();
  void doSkillLogic();
  void doAILogic() override;
  virtual void doKeyFrameLogic();
  void doSlowMotionLogic() override;
  void doHeroRecoverLogic();
  void doHeroBurstLogic();
  // The ground shadow (made once; nothing when its picture is missing, which is logged).
  void createShadow();
  void updateShadow();

  // --- Blows (the attacker is this fighter, the frame its clip's current entry).
  // True only on the first update of an entry that carries key-frame data.
  bool isKeyFrameDataNeedToDeal() override;
  // With zone 0 the other's depth must lie in the zone's band; without, within 35 pixels of this one's.
  bool checkSamePlane(kx::BaseObject* other) override;
  // A hero's skill contact (zone 2) and the pull of zone 1.
  bool doKeyFrameLogicWithOutCheckSamePlaneTo(kx::BaseObject* target) override;
  // Parrying by the target's guard area (zone 3) and the grab (zone 4).
  bool doKeyFrameLogicWithOnlyCheckSamePlaneTo(kx::BaseObject* target) override;
  // The blow: hit pause, shakes, push, damage, armour break, reaction, kill outcome, hero protection.
  // False for a target that is not a living fighter or was already struck by this attack.
  bool doKeyFrameLogicTo(kx::BaseObject* target) override;
  void doLogicWhenKeyFrameValid() override { keyFrameHit = true; }
  // The damage of a blow, and its effect, number, combo and burst. True when the target has no hit points
  // left afterwards.
  virtual bool makeDamageAndShowAtkEffect(FightObject* target);
  // The armour flash: the additive copy of the animation, yellow, grows by `growth` while it fades over
  // `seconds`. Nothing for a fighter without the copy.
  void showSuperBlockBeAtkEffect(float growth, float seconds);

  // --- What a death leaves.
  void doDropLogic();
  void updateObjectStateShow();
  void doCheckAndDoBreakDeadLogic();
  void createDeadEffect(float vertical, float horizontal);

  // --- Air.
  bool inAir = false;
  bool airTimeScaleOn = false;
  float airSpeedZ = 0.0f;
  float airAccelZ = 0.0f;
  float airSpeedX = 0.0f;
  float airSpeedY = 0.0f;
  float airTimeScale = 0.0f;
  float launchScaleZ = 1.9f;
  float launchScaleX = 1.5f;
  float bounceDivisor = 5.0f;
  float downLaunchScale = 6.8f;
  float gravityStep = 0.03f;
  bool keyFrameHit = false;
  engine::RefPtr<engine::TrueTypeLabel> aiLabel;
  bool slowMotionOn = false;
  engine::RefPtr<engine::ImageNode> shadow;

  // --- Activation (placement extra values 0 to 9).
  int32_t faceMode = 0;
  engine::WeakRef<ControlFieldObject> controlField;
  int32_t entranceGroup = 0;
  int32_t activateMode = 0;
  int32_t activateDelay = 0;
  engine::WeakRef<kx::BaseObject> watchedObject;
  int32_t activateHpPercent = 0;
  int32_t objectKind = 0;
  int32_t scalePercent = 0;
  bool isKeyObject = false;
  bool activated = false;
  // The placement's field and watched object are looked up on the main thread's next turn after the
  // fighter is made (every object of the level exists by then); activation waits for it.
  bool placementLinksResolved = true;

  std::shared_ptr<SkillBase> currentSkill;
  // The charge bar of the current skill over the hero's head, made on first need.
  engine::RefPtr<engine::ImageNode> skillBarFrame;
  engine::RefPtr<engine::ui::LoadingBar> skillBar;
  engine::RefPtr<engine::Node> statusNode;
  engine::RefPtr<kx::AniPlayer> burstAni;
  kx::AnimationID burstAnimation{-1, -1, 0, true, kx::AniPlayStateLoop, kx::AniPlayTypeForward};
  std::vector<kx::AnimationID> normalHitEffects;
  std::vector<kx::AnimationID> criticalHitEffects;
  // The hidden additive copy of the animation that flashes when armour is struck (armoured enemies).
  engine::RefPtr<kx::AniPlayer> armourFlash;
  engine::RefPtr<kx::AniPlayer> bossMark;

  // --- Hit state.
  bool critFlag = false;
  bool parried = false;
  // Struck by the current attack (custom 30 = 0), by creation serial.
  std::map<uint64_t, uint8_t> hitVictims;
  engine::WeakRef<FightObject> caughtObject;
  bool killedByBlow = false;
  bool dropDone = false;
  bool breakApart = false;
  engine::Vec2 breakVelocity;
  int32_t hurtShake = 0;
  int32_t hurtShakeStep = 0;
  int32_t defaultHurtShake = 4;
  int32_t hpBarTimer = 0;
  int32_t hpBarShowFrames = 120;
  engine::RefPtr<engine::ImageNode> hpBarFrame;
  engine::RefPtr<engine::ImageNode> hpBarRed;
  engine::RefPtr<engine::ImageNode> hpBarYellow;
  int32_t protectThreshold = 0;
  float underpowerFactor = 0.0f;

 private:
  void readPlacementExInfo();
  void resolvePlacementLinks();
  void refreshEnemyProperties(bool first);
  void refreshHeroProperties(bool first);
  void onActivated();
  bool activationRuleHolds();
  bool fieldAllows() const;
  void onGroupChanged(const std::string& newGroup);
  void heroDied();
  void placeStatusNode();
  void doHurtShakeLogic();
  // The x step of this frame is refused at the map's edges and by the camera lock.
  bool xStepRefused(float step, float candidate) const;
  void land(const char* group);

  // Blows.
  int directionTo(const FightObject& victim) const;
  void launch(FightObject& victim, int upId, int forwardId);
  void reactToBlow(FightObject& victim, bool grounded, bool hadBlock);
  void killOutcome(FightObject& victim, bool killed, float h0, bool grounded);
  void criticalKill(FightObject& victim);
  // "landHurt3" and a throw upward and away from `awayFromX` at a random sideways speed low..high.
  void throwAway(FightObject& victim, int low, int high, float awayFromX);
  void protectHero(FightObject& attacker);
  void runHeroProtection(float attackerX);
  void playArmourBreak(FightObject& victim);
  void scheduleKnockBack(FightObject& victim);
  void scheduleBlockBreak(FightObject& victim);
  // A hit effect from the blow's hit-effect row, or else from this fighter's own lists; none when empty.
  std::optional<kx::AnimationID> pickHitEffect(bool critical);
  void showHitEffect(FightObject& victim, const kx::AnimationID& effect, engine::Vec2 at);
  // The centre of where this fighter's attack box meets the target's collision box, in map space.
  engine::Vec2 hitPoint(FightObject& victim);

  // The charge bar.
  void showSkillBar(const SkillBase& skill);
  void hideSkillBar();

  // Own key-frame effects.
  void doHoldLogic();
  void doKeyFrameFirstUpdateLogic();

  // Remains.
  void releaseHealingOrb();
  void dropGoods();
  void showHealthBar();
  void hideHealthBar();

  bool linkResolutionPosted_ = false;
  bool fieldCounted_ = false;
  bool missingWatchLogged_ = false;
  bool hpBarPicturesMissing_ = false;
  bool loopingDieLogged_ = false;
  bool skillBarPicturesMissing_ = false;
};

}  // namespace moq
