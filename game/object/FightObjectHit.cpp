// A blow of this fighter's current animation entry against another object: the plane test, the pull and
// skill contact, the parry and the grab, and the blow itself with everything it sets off in the struck
// fighter (hit pause, shake, push, damage, armour break, hurt reaction, kill outcome, hero protection).
#include <cmath>

#include "component/camera/CameraManager.h"
#include "component/common/Tools.h"
#include "component/editorData/EditorDataManager.h"
#include "component/object/GameObjectManager.h"
#include "engine/core/TaskQueue.h"
#include "game/data/GameDataId.h"
#include "game/object/FightObject.h"
#include "game/object/FightTimeline.h"
#include "game/object/FighterHooks.h"
#include "game/object/GameManager.h"
#include "game/object/KeyFrameData.h"
#include "game/skill/SkillBase.h"

namespace moq {

namespace {

// Carries a key frame's attack data over to another object in three entry points. One handles
// skill contact and pull, one decides parry and grab, and one lands the blow. The parry and grab
// step leaves its answer in parried and caughtObject, which the damage and the hurt reaction then
// read, so it has to run before the blow for the same target. Landing a blow sets the pauses,
// deals the damage, and then goes through reaction, skill break, kill outcome and hero protection
// in that order. Changes that must not happen in the middle of a blow are posted to the main task
// queue through weak references.
constexpr float kSamePlaneDepth = 35.0f;
constexpr float kRadiansPerDegree = 0.017453292519943295f;
constexpr int kEnemyBlockBreakColumn = 13;
constexpr int kArmourBreakAttackerTicks = 40;
constexpr int kArmourBreakVictimTicks = 17;
constexpr int kCriticalKillAttackerTicks = 25;
constexpr int kCriticalKillVictimTicks = 12;
constexpr int kBlowSlowMotionFrames = 35;
constexpr float kBlowSlowMotionScale = 0.3f;
constexpr int kHeldVictimPauseFactor = 5;
constexpr int kProtectionStep = 30;
constexpr float kProtectionFreezeSeconds = 0.8f;
constexpr int kAdvertOfferPercent = 10;
constexpr int kDailyMissionAdvertBuff = 9;
constexpr int kAchievementKills = 6;
constexpr int kDailyMissionKills = 4;
constexpr int kDailyMissionBossKills = 8;

std::string groupWithLevel(const char* group, int level) {
  return group + std::to_string(level);
}

// Only fighters take blows: not goods, flyers or after-images, which are fighters by class alone.
FightObject* fighterOf(kx::BaseObject* object) {
  // A null object comes out of the cast as null, so callers need no test of their own.
  auto* fighter = dynamic_cast<FightObject*>(object);
  if (!fighter) return nullptr;
  const std::string type = fighter->getObjectTypeString();
  return type == "fightObject" || type == "shadowFightObject" ? fighter : nullptr;
}

// The break-apart speed: sideways along `direction`, upward; never none at all.
engine::Vec2 breakVelocityOf(int low, int direction) {
  // With low 6 and direction -1 the sideways speed is -6 or -7.
  const float sideways = static_cast<float>(kx::Tools::Random(low, 7) * direction);
  // The roll of 3 to 7 less 10 gives -7 to -3; negative is upward.
  const float up = static_cast<float>(kx::Tools::Random(3, 7) - 10);
  if (sideways == 0 && up == 0) return {0.0f, -3.0f};
  return {sideways, up};
}

}  // namespace

// --- Key-frame values of the current entry.

int FightObject::keyBase(kx::KeyFrameBaseType type) const {
  // Without a player the value is 0, the same as a stored 0. Where that difference matters,
  // hasKeyBase has to be asked as well.
  kx::BaseAniPlayer* player = clip();
  return player ? player->getKeyFrameBaseData(type) : 0;
}

bool FightObject::hasKeyBase(kx::KeyFrameBaseType type) const {
  kx::BaseAniPlayer* player = clip();
  return player && player->isKeyFrameBaseDataExist(type);
}

int FightObject::keyCustom(int id) const {
  kx::BaseAniPlayer* player = clip();
  return player ? player->getKeyFrameCustomData(id) : 0;
}

bool FightObject::hasKeyCustom(int id) const {
  kx::BaseAniPlayer* player = clip();
  return player && player->isKeyFrameCustomDataExist(id);
}

// The rectangle of -1 stands for no zone; its negative width is what tells it from a real but
// empty one.
engine::Rect FightObject::keyZone(int id) const {
  kx::BaseAniPlayer* player = clip();
  return player ? player->getKeyFrameCustomZoneData(id) : engine::Rect(-1, -1, -1, -1);
}

bool FightObject::hasKeyZone(int id) const {
  kx::BaseAniPlayer* player = clip();
  return player && player->isKeyFrameCustomZoneDataExist(id);
}

// --- The passes of one attack frame.

bool FightObject::isKeyFrameDataNeedToDeal() {
  kx::BaseAniPlayer* player = clip();
  return player && player->isKeyFrameDataNeedToDeal() && player->isFreshEntry();
}

// A band on the key frame replaces the default depth and need not lie evenly around the fighter.
// At y 200, a band starting at -20 with height 50 accepts 180 to 230, while the default accepts
// 165 to 235. The limits themselves count as inside.
bool FightObject::checkSamePlane(kx::BaseObject* other) {
  if (!other) return false;
  if (hasKeyZone(keyframe::PlaneBand)) {
    const engine::Rect band = keyZone(keyframe::PlaneBand);
    const float top = position.y + band.origin.y;
    return other->position.y >= top && other->position.y <= top + band.size.height;
  }
  return std::fabs(other->position.y - position.y) <= kSamePlaneDepth;
}

// Skill contact and pull are independent, and either makes the result true. Despite the name,
// skill contact does test the plane; the pull does not, and reaches whatever stands inside its
// area.
bool FightObject::doKeyFrameLogicWithOutCheckSamePlaneTo(kx::BaseObject* target) {
  auto* other = dynamic_cast<GameObject*>(target);
  if (!other) return false;
  bool acted = false;
  if (isHero() && currentSkill && hasKeyZone(keyframe::SkillContact) && checkSamePlane(target)) {
    const engine::Rect contact = keyframe::placeZone(keyZone(keyframe::SkillContact), *this, false);
    if (keyframe::boxesMeet(contact, other->getCollisionBox())) {
      currentSkill->setTriggerSpecialLogic();
      acted = true;
    }
  }
  if (hasKeyZone(keyframe::PullArea) && other->getObjectProperty(kx::Fixed) != 1.0f &&
      hasKeyCustom(keyframe::PullStrength)) {
    const engine::Rect area = keyframe::placeZone(keyZone(keyframe::PullArea), *this, false);
    const engine::Vec2 centre(area.midX(), area.midY());
    // An object exactly on the centre has no direction to be pulled in and is left alone.
    if (area.containsPoint(other->position) && other->position != centre) {
      // Towards the centre: the direction from the object to it.
      const float angle = kx::Tools::getPointsDegree(other->position, centre) * kRadiansPerDegree;
      const float pull = static_cast<float>(keyCustom(keyframe::PullStrength));
      // The angle is measured from the y axis, hence sine for x and cosine for y: at 90 degrees a
      // strength of 4 moves the object 4 along x and nothing along y. The step is the same at any
      // distance, and adding to moveOffset lets several pulls in one frame sum up.
      other->moveOffset.x += std::sin(angle) * pull;
      other->moveOffset.y += std::cos(angle) * pull;
      acted = true;
    }
  }
  return acted;
}

// Returns true if the victim parried or was caught; both can happen in one call, since a parry
// does not stop the grab test.
bool FightObject::doKeyFrameLogicWithOnlyCheckSamePlaneTo(kx::BaseObject* target) {
  // Cleared before the first way out, so that a parry by one target does not weaken the blow
  // against the next.
  parried = false;
  FightObject* victim = fighterOf(target);
  if (!victim) return false;
  const engine::Rect attackBox = getAttackBox();
  // A negative width means this frame has no attack box, so there is nothing to parry.
  if (attackBox.size.width >= 0 && victim->hasKeyZone(keyframe::GuardArea)) {
    const engine::Rect guard = keyframe::placeZone(victim->keyZone(keyframe::GuardArea), *victim, false);
    if (keyframe::boxesMeet(guard, attackBox)) {
      parried = true;
      if (victim->currentSkill) victim->currentSkill->setTriggerSpecialLogic();
    }
  }
  bool caught = false;
  // A fighter holds one victim at a time, and obstacles cannot be grabbed.
  if (hasKeyZone(keyframe::GrabArea) && !caughtObject.get() && !victim->isObstacle()) {
    const engine::Rect grab = keyframe::placeZone(keyZone(keyframe::GrabArea), *this, true);
    if (keyframe::boxesMeet(grab, victim->getCollisionBox())) {
      if (currentSkill) currentSkill->setTriggerSpecialLogic();
      caughtObject = victim;
      caught = true;
      // Read before the lift below, which puts the victim in the air and would make every catch
      // look airborne.
      const bool airborne = victim->getObjectProperty(kx::AirState) != 0.0f;
      if (airborne && hasKeyCustom(keyframe::AirHurtLevel)) {
        // The level is appended to the group name: level 2 gives "airHurt2" here and "landHurt2"
        // for a victim on the ground.
        victim->changeAIGroup(groupWithLevel("airHurt", keyCustom(keyframe::AirHurtLevel)));
      } else if (!airborne && keyBase(keyframe::HurtLevel) != 0) {
        victim->changeAIGroup(groupWithLevel("landHurt", keyBase(keyframe::HurtLevel)));
      }
      // The caught victim gets a small upward speed and no sideways one, so it rises in place.
      victim->setToAir(true, -3.0f, 0.0f, 0.0f);
      victim->setObjectProperty(kx::AirState, 2.0f);
    }
  }
  return parried || caught;
}

// Returns true once the blow has been dealt, whether or not it was blocked or parried. The steps
// below depend on their order: state is read before the damage, pauses are set before the reaction
// that may swap them, and the kill outcome comes last so that its group replaces the hurt one.
bool FightObject::doKeyFrameLogicTo(kx::BaseObject* target) {
  // The damage step sets this flag but does not clear it, so an earlier critical would otherwise
  // turn a later plain kill into a critical one.
  critFlag = false;
  FightObject* victim = fighterOf(target);
  // The dead are not struck again: a dead hero stays on screen and would go on being hurt.
  if (!victim || victim->dead || hitVictims.count(victim->serial()) != 0) return false;
  kx::BaseAniPlayer* mine = clip();
  if (!mine) return false;
  // Held for the blow, which may end lives (and with them the last reference elsewhere).
  const engine::RefPtr<FightObject> held(victim);
  // The key limits the blow when it is present with the value 0: the victim's serial is noted and
  // later calls turn it away. With another value, or no key, the same victim can be struck again.
  if (hasKeyCustom(keyframe::HitOnce) && keyCustom(keyframe::HitOnce) == 0) hitVictims[victim->serial()] = 1;

  const int pause = keyBase(keyframe::HitPause);
  // The attacker's pause is raised but not shortened, so a longer one already running survives.
  // The victim's is overwritten.
  if (mine->getExtraTicks() <= pause) mine->setExtraTicks(pause);
  if (kx::BaseAniPlayer* theirs = victim->clip()) theirs->setExtraTicks(pause + keyCustom(keyframe::VictimHitPause));
  if (hasKeyCustom(keyframe::HitShakeX) || hasKeyCustom(keyframe::HitShakeY))
    kx::CameraManager::getInstance().startShake(keyCustom(keyframe::HitShakeX), keyCustom(keyframe::HitShakeY));
  // Intact armour keeps the body from shaking; a shake value on the key frame, even 0, takes the
  // place of the default.
  if (!victim->hasIntactArmour())
    victim->hurtShake = hasKeyCustom(keyframe::HurtShake) ? keyCustom(keyframe::HurtShake) : defaultHurtShake;
  if (hasKeyCustom(keyframe::VictimAirSpeed)) {
    const float speed = static_cast<float>(keyCustom(keyframe::VictimAirSpeed));
    victim->airSpeedZ = victim->airAccelZ = victim->airSpeedX = speed;
  }
  if (!victim->isObstacle() && hasKeyBase(keyframe::KnockBack)) scheduleKnockBack(*victim);

  // These four are taken before the damage, which changes hit points, guard and armour. Read
  // afterwards, they could no longer tell a kill from a blow on a body, or a broken guard from one
  // that was not there.
  const float h0 = victim->getObjectProperty(kx::Hp);
  const bool grounded = victim->getObjectProperty(kx::AirState) == 0.0f;
  const bool hadBlock = victim->getObjectProperty(kx::Block) > 0;
  const bool armourBefore = victim->hasIntactArmour() && grounded;

  const bool killed = makeDamageAndShowAtkEffect(victim);

  // True for the blow that broke the armour, and not for later ones, as the armour must have been
  // intact just before. The longer pauses here replace the hit pauses set above.
  if (armourBefore && victim->getObjectProperty(kx::ArmorBroken) == 1.0f) {
    mine->setExtraTicks(kArmourBreakAttackerTicks);
    if (kx::BaseAniPlayer* theirs = victim->clip()) theirs->setExtraTicks(kArmourBreakVictimTicks);
    GameManager::getInstance().setSlowMotion(dataType, kBlowSlowMotionFrames, kBlowSlowMotionScale);
    playArmourBreak(*victim);
  }
  // A target already at zero also reports as killed; the earlier hit points sort it out.
  if (killed && h0 > 0) victim->killedByBlow = true;
  reactToBlow(*victim, grounded, hadBlock);
  // A struck fighter loses its running skill and has the full cooldown to wait, even if the blow
  // was blocked.
  if (victim->currentSkill) {
    victim->currentSkill->doBreakLogic();
    victim->currentSkill->cooldownCounter = victim->currentSkill->cooldownFrames;
  }
  killOutcome(*victim, killed, h0, grounded);
  if (victim->isHero()) victim->protectHero(*this);
  return true;
}

// --- What the blow does to the struck fighter.

int FightObject::directionTo(const FightObject& victim) const {
  // With the LaunchAway key the victim flies away from the attacker's position, and to the right
  // when both share the same x. Without it, the attacker's facing decides.
  if (hasKeyCustom(keyframe::LaunchAway)) return victim.position.x < position.x ? -1 : 1;
  return dir == Right ? 1 : -1;
}

// Key-frame speeds are stored in tenths: up -80 and forward 35 towards the left become -8.0 and
// -3.5.
void FightObject::launch(FightObject& victim, int upId, int forwardId) {
  victim.setToAir(true, static_cast<float>(keyCustom(upId)) / 10.0f,
                  static_cast<float>(keyCustom(forwardId)) / 10.0f * static_cast<float>(directionTo(victim)), 0.0f);
  victim.setObjectProperty(kx::AirState, 2.0f);
}

// The cases are tried from strongest to weakest and the first that fits ends the method: held,
// parried, airborne, guard just broken, guard still up, unflinching, and last the ordinary hurt
// reaction. The two flags describe the victim before the damage.
void FightObject::reactToBlow(FightObject& victim, bool grounded, bool hadBlock) {
  if (caughtObject.get() == &victim) {
    // The held victim: the two pauses change places and last five times as long.
    kx::BaseAniPlayer* mine = clip();
    kx::BaseAniPlayer* theirs = victim.clip();
    // Both pauses are read before either is written. An attacker at 10 and a victim at 6 end up
    // with 30 and 50.
    const int attackerTicks = mine ? mine->getExtraTicks() : 0;
    const int victimTicks = theirs ? theirs->getExtraTicks() : 0;
    if (mine) mine->setExtraTicks(victimTicks * kHeldVictimPauseFactor);
    if (theirs) theirs->setExtraTicks(attackerTicks * kHeldVictimPauseFactor);
    return;
  }
  // A parried blow still dealt its 1 damage, but the victim does not flinch.
  if (parried) return;
  if (!grounded) {
    if (hasKeyCustom(keyframe::AirHurtLevel))
      victim.changeAIGroup(groupWithLevel("airHurt", keyCustom(keyframe::AirHurtLevel)));
    if (hasKeyCustom(keyframe::AirLaunchUp)) launch(victim, keyframe::AirLaunchUp, keyframe::AirLaunchForward);
    // Set even without a launch key, so a fighter struck in the air stays in the same air state
    // either way.
    victim.setObjectProperty(kx::AirState, 2.0f);
    victim.caughtObject.reset();
    return;
  }
  // There was guard before and none now, so this blow broke it. Enemies get the block-break
  // animation; others get no reaction at all.
  if (hadBlock && victim.getObjectProperty(kx::Block) <= 0) {
    if (victim.isEnemy()) scheduleBlockBreak(victim);
    return;
  }
  // A guard does not help against a blow from behind, which goes on to the cases below.
  if (victim.getObjectProperty(kx::Block) > 0 && !isBehindObject(&victim)) {
    victim.changeAIGroup("block");
    return;
  }
  // These victims have already lost their hit points; what they are spared is the launch and the
  // hurt group.
  if (victim.getObjectProperty(kx::SuperArmor) > 0 || victim.hasIntactArmour() ||
      (victim.isHero() && victim.getObjectProperty(kx::Bursting) == 1.0f))
    return;
  // Struck out of its own grab.
  victim.caughtObject.reset();
  // A fixed victim stays where it is but can still play its hurt group.
  if (hasKeyCustom(keyframe::LaunchUp) && !victim.isFixed())
    launch(victim, keyframe::LaunchUp, keyframe::LaunchForward);
  if (keyBase(keyframe::HurtLevel) != 0) victim.changeAIGroup(groupWithLevel("landHurt", keyBase(keyframe::HurtLevel)));
}

// Throws the victim up at 3 to 5 and sideways away from the given x. With low 3, high 5, a victim
// at 100 and awayFromX 150, it goes left at 3 to 5; at equal x it goes right.
void FightObject::throwAway(FightObject& victim, int low, int high, float awayFromX) {
  victim.changeAIGroup("landHurt3");
  const float up = static_cast<float>(kx::Tools::Random(5, 7) - 10);
  const float sideways =
      static_cast<float>(kx::Tools::Random(low, high)) * (victim.position.x < awayFromX ? -1.0f : 1.0f);
  victim.setToAir(true, up, sideways, 0.0f);
  victim.setObjectProperty(kx::AirState, 2.0f);
}

void FightObject::criticalKill(FightObject& victim) {
  // This score comes on top of what the damage itself has already added.
  FighterHooks::get().addLevelScore(static_cast<int>(victim.getObjectProperty(kx::Score)));
  victim.breakApart = true;
  // The pieces fly the way the blow went, at 6 or 7 sideways.
  victim.breakVelocity = breakVelocityOf(6, directionTo(victim));
  if (kx::BaseAniPlayer* mine = clip()) mine->setExtraTicks(kCriticalKillAttackerTicks);
  if (kx::BaseAniPlayer* theirs = victim.clip()) theirs->setExtraTicks(kCriticalKillVictimTicks);
  GameManager::getInstance().setSlowMotion(dataType, kBlowSlowMotionFrames, kBlowSlowMotionScale);
}

void FightObject::killOutcome(FightObject& victim, bool killed, float h0, bool grounded) {
  // Only the blow that ends a life counts as a kill; a body still flying is not killed again.
  const bool killedNow = killed && h0 > 0;
  FighterHooks& hooks = FighterHooks::get();
  // Breakables are not counted as kills in the achievement and mission values.
  if (victim.objectKind == kKindBreakable) {
    if (killedNow) {
      victim.changeAIGroup("die");
      victim.breakApart = true;
      victim.breakVelocity = breakVelocityOf(5, directionTo(victim));
    }
  } else if (killedNow && !victim.isHero()) {
    hooks.updateAchievementValue(kAchievementKills, 1);
    hooks.updateDailyMissionValue(kDailyMissionKills, 1);
    if (victim.objectKind == kKindBoss) hooks.updateDailyMissionValue(kDailyMissionBossKills, 1);
  }
  if (victim.isHero()) {
    // A hero struck down in the air is thrown here; one struck down on the ground is left to the
    // reaction already chosen.
    if (!grounded && victim.getObjectProperty(kx::Hp) <= 0) throwAway(victim, 3, 5, position.x);
    return;
  }
  // Breakables come through here too: a critical kill replaces the break speed set above and adds
  // their score.
  if (killedNow && critFlag) {
    criticalKill(victim);
    return;
  }
  // A victim killed in the air keeps the flight its reaction gave it; one on the ground still
  // needs the throw.
  if (grounded && killedNow && victim.objectKind != kKindBreakable) throwAway(victim, 3, 5, position.x);
}

// Called on the struck hero after each blow. Protection starts once the hit points fall to
// protectThreshold percent or lower, and a threshold of 0 turns it off.
void FightObject::protectHero(FightObject& attacker) {
  const float maxHp = getObjectProperty(kx::MaxHp);
  if (protectThreshold <= 0 || maxHp <= 0) return;
  // Multiplying first keeps the integer division from dropping everything to 0: 59 of 200 gives
  // 5900 / 200 = 29, which is within a threshold of 30.
  const int64_t percent = static_cast<int64_t>(getObjectProperty(kx::Hp)) * 100 / static_cast<int64_t>(maxHp);
  if (percent > protectThreshold) return;
  const float attackerX = attacker.position.x;
  // The offer is for a hero barely alive, from 1 to 10 percent. At 0 percent it is skipped and the
  // protection runs directly.
  const bool offerAdvert = percent > 0 && percent <= kAdvertOfferPercent &&
                           kx::EditorDataManager::getInstance().getSystemVariateValue(SV_HitAndHud) > 0;
  if (!offerAdvert) {
    runHeroProtection(attackerX);
    return;
  }
  GameManager::getInstance().pause(GameManager::PauseAdvertOffer);
  // The answer comes later, when the fighter may be gone. The attacker's x is copied for the same
  // reason.
  engine::WeakRef<FightObject> self(this);
  FighterHooks::get().offerAdvertBuff(
      [self, attackerX] {
        // Resumed before the hero is looked up, so the game goes on even if the hero no longer
        // exists.
        GameManager::getInstance().resume(GameManager::PauseAdvertOffer);
        if (FightObject* hero = self.get()) hero->runHeroProtection(attackerX);
      },
      [self] {
        FightObject* hero = self.get();
        if (!hero) return;
        hero->setObjectProperty(kx::Hp, hero->getObjectProperty(kx::MaxHp));
        hero->setObjectProperty(kx::Sp, hero->getObjectProperty(kx::MaxSp));
        FighterHooks::get().updateDailyMissionValue(kDailyMissionAdvertBuff, 1);
        FighterHooks::get().refreshHud();
      });
}

void FightObject::runHeroProtection(float attackerX) {
  // Each protection lowers the bar for the next: a threshold of 70 goes to 40, then 10, then 0,
  // which ends them. Without this every further blow at low health would set it off again.
  protectThreshold = protectThreshold < kProtectionStep ? 0 : protectThreshold - kProtectionStep;
  changeAIGroup("landHurt3");
  const float up = static_cast<float>(kx::Tools::Random(5, 7) - 10);
  const float sideways = static_cast<float>(kx::Tools::Random(5, 7)) * (position.x < attackerX ? -1.0f : 1.0f);
  setToAir(true, up, sideways, 0.0f);
  setObjectProperty(kx::AirState, 2.0f);
  // The world flashes red and stands still for a moment.
  engine::WeakRef<engine::Node> world(kx::GameObjectManager::getInstance().getRootNode());
  if (engine::Node* root = world.get()) root->setColor({255, 0, 0});
  GameManager::getInstance().pause(GameManager::PauseProtection);
  FightTimeline::after(kProtectionFreezeSeconds, [world] {
    if (engine::Node* root = world.get()) root->setColor({255, 255, 255});
    // Outside the test for the root: the pause must end even when there is no node left to
    // recolour.
    GameManager::getInstance().resume(GameManager::PauseProtection);
  });
}

void FightObject::playArmourBreak(FightObject& victim) {
  const bool boss = victim.objectKind == kKindBoss;
  const std::vector<int>& pair =
      kx::EditorDataManager::getInstance().getVector(GDT_GlobalSettings, 0, boss ? GDI_HitList1 : GDI_HitList0);
  if (pair.size() != 2 || pair[0] < 0) return;
  // For a boss the effect goes on the root at a fixed point; for others it is a child of the
  // victim and moves with it.
  engine::Node* parent = boss ? kx::GameObjectManager::getInstance().getRootNode() : &victim;
  if (!parent) return;
  engine::RefPtr<kx::AniPlayer> effect =
      kx::AniPlayer::create(kx::AnimationID(pair[0], pair[1], 0, true, kx::AniPlayStateOnce, kx::AniPlayTypeForward));
  if (!effect) return;
  if (boss) effect->setPosition(427.0f, 240.0f);
  parent->addChild(effect);
  engine::WeakRef<kx::AniPlayer> played(effect.get());
  effect->setPlayOverFunction([played](void*) {
    // Posted for the same reason as with hit effects: the player should not be removed from within
    // its own callback.
    engine::TaskQueue::main().post([played] {
      if (kx::AniPlayer* node = played.get()) node->removeFromParent();
    });
  });
}

// The push follows the attacker's facing and is worked out now, so a turn before the task runs
// does not change its direction. Being posted, it reaches moveOffset after the current task has
// finished.
void FightObject::scheduleKnockBack(FightObject& victim) {
  const float push = static_cast<float>(keyBase(keyframe::KnockBack)) * (dir == Right ? 1.0f : -1.0f);
  engine::WeakRef<FightObject> struck(&victim);
  engine::TaskQueue::main().post([struck, push] {
    if (FightObject* fighter = struck.get()) fighter->moveOffset.x += push;
  });
}

void FightObject::scheduleBlockBreak(FightObject& victim) {
  const std::vector<int>& pair =
      kx::EditorDataManager::getInstance().getVector(GDT_FightObject, victim.dataIndex, kEnemyBlockBreakColumn);
  // Without a complete animation in the table neither the animation nor the group change takes
  // place.
  if (pair.size() != 2 || pair[0] < 0 || pair[1] < 0) return;
  const kx::AnimationID animation(pair[0], pair[1], 0, false, kx::AniPlayStateOnce, kx::AniPlayTypeForward);
  engine::WeakRef<FightObject> struck(&victim);
  engine::TaskQueue::main().post([struck, animation] {
    FightObject* fighter = struck.get();
    // Checked when the task runs, since the victim may have died or been removed after the blow,
    // and a dead fighter must not be put back into a living group.
    if (!fighter || fighter->dead) return;
    if (fighter->aniPlayer) fighter->aniPlayer->resetAnimation(animation);
    fighter->changeAIGroup("blockBreak");
  });
}

}  // namespace moq
