// The damage of a blow and what shows it: the critical roll, the hit effect, guard and armour, the
// damage chain, the lethal check that may win the level, the damage number, the combo and the burst.
#include <algorithm>
#include <optional>

#include "component/camera/CameraManager.h"
#include "component/camera/SceneNode.h"
#include "component/common/Tools.h"
#include "component/editorData/EditorDataManager.h"
#include "component/object/GameObjectManager.h"
#include "engine/core/TaskQueue.h"
#include "engine/core/actions/AppearanceActions.h"
#include "engine/core/actions/Containers.h"
#include "engine/core/actions/InstantActions.h"
#include "engine/core/actions/TransformActions.h"
#include "game/data/GameDataId.h"
#include "game/object/DamageChain.h"
#include "game/object/DamageNumber.h"
#include "game/object/FightObject.h"
#include "game/object/FighterHooks.h"
#include "game/object/GameManager.h"
#include "game/object/KeyFrameData.h"

namespace moq {

namespace {

// Turns one attack contact into numbers and visuals. The blow is rolled for a critical, tested
// against the target's guard and armour, and priced by a DamageChain filled from both fighters and
// the current key frame. The lethal check runs on that price before the target's properties
// change. Guard or hit points are then reduced, and score, damage number, combo and burst gauge
// follow from the same value. The parried flag must already be set for this target when the damage
// is worked out, and critFlag is left set for whoever handles the kill.
constexpr int kCriticalRollTop = 10000;
constexpr int kCriticalShakeX = 10;
constexpr float kDamageNumberLift = 100.0f;
constexpr int kArmourPointsPerDamage = 100;
constexpr int kAchievementDamageDealt = 15;
constexpr int kAchievementDamageTaken = 16;
constexpr int kDailyMissionDamage = 3;
constexpr int kHitEffectNormalColumns = 5;  // columns 0..4 of a hit-effect row; 5..6 are critical
constexpr int kHitEffectColumns = 7;

// The hit effects listed in a row of the hit-effect table (game data type 3).
std::vector<kx::AnimationID> hitEffectsOfRow(int row, bool critical) {
  const kx::EditorDataManager& data = kx::EditorDataManager::getInstance();
  std::vector<kx::AnimationID> effects;
  // The two kinds share one row: a critical blow reads columns 5 and 6, a normal one columns 0 to
  // 4.
  for (int column = critical ? kHitEffectNormalColumns : 0;
       column < (critical ? kHitEffectColumns : kHitEffectNormalColumns); ++column) {
    const std::vector<int>& pair = data.getVector(GDT_LevelProperty, row, column);
    // A cell without exactly two values, or with a negative first one, counts as empty, so the
    // result may have fewer entries than columns or none at all.
    if (pair.size() == 2 && pair[0] >= 0)
      effects.emplace_back(pair[0], pair[1], 0, true, kx::AniPlayStateOnce, kx::AniPlayTypeForward);
  }
  return effects;
}

}  // namespace

engine::Vec2 FightObject::hitPoint(FightObject& victim) {
  const engine::Rect a = getAttackBox();
  const engine::Rect b = victim.getCollisionBox();
  const float x0 = std::max(a.minX(), b.minX());
  const float x1 = std::min(a.maxX(), b.maxX());
  const float y0 = std::max(a.minY(), b.minY());
  const float y1 = std::min(a.maxY(), b.maxY());
  return {(x0 + x1) / 2.0f, (y0 + y1) / 2.0f};
}

// A hit-effect row on the key frame replaces the fighter's own lists completely: if the row yields
// nothing, no effect is picked and there is no fallback to those lists.
std::optional<kx::AnimationID> FightObject::pickHitEffect(bool critical) {
  const std::vector<kx::AnimationID> fromRow = hasKeyCustom(keyframe::HitEffectRow)
                                                   ? hitEffectsOfRow(keyCustom(keyframe::HitEffectRow), critical)
                                                   : std::vector<kx::AnimationID>();
  const std::vector<kx::AnimationID>& effects =
      hasKeyCustom(keyframe::HitEffectRow) ? fromRow : (critical ? criticalHitEffects : normalHitEffects);
  if (effects.empty()) return std::nullopt;
  // Both ends of the roll are possible results, hence size - 1; the empty list has to be turned
  // away first.
  return effects[static_cast<size_t>(kx::Tools::Random(0, static_cast<int>(effects.size()) - 1))];
}

void FightObject::showHitEffect(FightObject& victim, const kx::AnimationID& chosen, engine::Vec2 at) {
  engine::Node* root = kx::GameObjectManager::getInstance().getRootNode();
  if (!root) return;
  engine::RefPtr<kx::AniPlayer> player = kx::AniPlayer::create(chosen);
  if (!player) return;
  player->setFlippedX(dir == Left);
  engine::RefPtr<kx::SceneNode> anchor = kx::SceneNode::create();
  anchor->mapPosition = at;
  // One above the victim, so the effect is drawn over the fighter it belongs to.
  anchor->setForceZOrder(victim.localZOrder() + 1);
  anchor->doUpdataPostionLogic();
  anchor->addChild(player);
  root->addChild(anchor, anchor->forcedZOrder);
  // Weak, because the anchor owns the player that holds this callback: a strong reference would
  // keep both alive in a cycle.
  engine::WeakRef<kx::SceneNode> shown(anchor.get());
  player->setPlayOverFunction([shown](void*) {
    // The removal is posted rather than done here, since removing the anchor may destroy the
    // player while it is still inside its own callback.
    engine::TaskQueue::main().post([shown] {
      if (kx::SceneNode* node = shown.get()) node->removeFromParent();
    });
  });
}

// Returns whether the target has no hit points left after the blow. That is also true for one that
// had none before, so the caller must compare with the earlier value to count a kill.
bool FightObject::makeDamageAndShowAtkEffect(FightObject* target) {
  if (!target) return false;
  FighterHooks& hooks = FighterHooks::get();
  kx::CameraManager& camera = kx::CameraManager::getInstance();

  // The rate is in ten-thousandths: 2500 beats rolls 0 to 2499, about one blow in four. The
  // comparison is strict, so a rate of 0 cannot win even against a roll of 0.
  const bool critical = getObjectProperty(kx::CritRate) > static_cast<float>(kx::Tools::Random(0, kCriticalRollTop));
  if (critical) {
    critFlag = true;
    camera.startShake(kCriticalShakeX, 0);
  }
  const bool grounded = target->getObjectProperty(kx::AirState) == 0.0f;
  // Guard works against a blow from the front on a target standing on the ground. This and the
  // armour state are read before any property changes, so the whole blow is judged by the state it
  // met.
  const bool blocked = target->getObjectProperty(kx::Block) > 0 && !isBehindObject(target) && grounded;
  const bool armourHit = target->hasIntactArmour();
  const engine::Vec2 at = hitPoint(*target);
  if (const std::optional<kx::AnimationID> effect = pickHitEffect(critical); effect && !blocked)
    showHitEffect(*target, *effect, at);

  DamageChain chain;
  chain.atk = static_cast<int64_t>(getObjectProperty(kx::Atk));
  chain.damagePercent = static_cast<int64_t>(getObjectProperty(kx::DamagePercent));
  chain.hasBlowPercent = hasKeyCustom(keyframe::DamagePercent);
  chain.blowPercent = keyCustom(keyframe::DamagePercent);
  chain.def = static_cast<int64_t>(target->getObjectProperty(kx::Def));
  chain.blocked = blocked;
  chain.critical = critical;
  chain.critDamage = static_cast<int64_t>(getObjectProperty(kx::CritDamage));
  chain.bursting = getObjectProperty(kx::Bursting) == 1.0f;
  chain.burstDamagePercent = static_cast<int64_t>(getObjectProperty(kx::BurstDamagePercent));
  // The combo strengthens the hero's own blows, not those of its flyers.
  chain.comboDamagePercent = GameManager::getInstance().getHero() == this ? hooks.getGameComboDamage() : 0;
  chain.underpowerFactor = underpowerFactor;
  int64_t d = chain.compute();
  // A parried blow deals 1, and is cut before the lethal check: a parried last blow must not win the
  // level while its target lives.
  if (parried) d = 1;

  // Hit points are read before the subtraction, so the lethal hook fires when this blow takes them
  // from above zero to zero or less: 50 against 50 damage counts, 0 against 50 does not.
  const float hp = target->getObjectProperty(kx::Hp);
  if (hp > 0 && hp - static_cast<float>(d) <= 0 && !blocked)
    GameManager::getInstance().onLethalBlow(target, camera.screenPosition(at));

  const float damage = static_cast<float>(d);
  if (blocked) {
    // The guard absorbs the whole blow, even when the damage exceeds what is left of it; no
    // remainder passes to the hit points.
    target->changeObjectProperty(kx::Block, -damage);
  } else {
    if (armourHit) {
      // A blow of 12 takes 1200 armour points. Armour does not soften the blow: the hit points
      // below lose the full 12 as well.
      target->changeObjectProperty(kx::Armor, -damage * kArmourPointsPerDamage);
      if (target->getObjectProperty(kx::Armor) <= 0) {
        target->setObjectProperty(kx::ArmorBroken, 1.0f);
        target->showSuperBlockBeAtkEffect(0.8f, 0.4f);
      } else {
        target->showSuperBlockBeAtkEffect(0.2f, 0.3f);
      }
    }
    target->changeObjectProperty(kx::Hp, -damage);
    if (target->isHero()) {
      hooks.updateAchievementValue(kAchievementDamageTaken, static_cast<int>(d));
    } else {
      // Score and counters receive the full damage, not the hit points really lost: 80 damage on a
      // target with 30 left adds 80.
      hooks.addLevelScore(static_cast<int>(d));
      hooks.updateAchievementValue(kAchievementDamageDealt, static_cast<int>(d));
      hooks.updateDailyMissionValue(kDailyMissionDamage, static_cast<int>(d));
    }
  }
  if (target->isEnemy()) target->hpBarTimer = target->hpBarShowFrames;
  if (objectKind == kKindBoss) GameManager::getInstance().setBoss(this);

  if (!blocked) {
    // A critical number gets an order two above the target, which puts it over the hit effect at
    // one above.
    const engine::Vec2 numberAt = target->getObjectCameraPosition() - engine::Vec2(0.0f, kDamageNumberLift);
    DamageNumber::show(kx::GameObjectManager::getInstance().getRootNode(), d, isHero(), critical, numberAt,
                       target->localZOrder() + (critical ? 2 : 1));
  }
  if (!target->isHero() && !blocked) {
    hooks.addGameCombo();
    // The gauge does not fill during a burst, nor for a fighter without the Burst property. It is
    // capped: 95 plus 10 with a maximum of 100 gives 100.
    if (getObjectProperty(kx::Bursting) != 1.0f && hasObjectProperty(kx::Burst))
      setObjectProperty(kx::Burst, std::min(getObjectProperty(kx::Burst) + getObjectProperty(kx::BurstPerHit),
                                            getObjectProperty(kx::MaxBurst)));
  }
  return target->getObjectProperty(kx::Hp) <= 0;
}

void FightObject::showSuperBlockBeAtkEffect(float growth, float seconds) {
  // Armour given after creation (by a script or a property write) comes without the copy: no flash.
  kx::BaseAniPlayer* copy = armourFlash ? armourFlash->getInnerPlayer() : nullptr;
  kx::BaseAniPlayer* mine = clip();
  if (!copy || !mine) return;
  // A flash may still be running from the last blow; its closing Hide would otherwise blank the
  // new one halfway.
  armourFlash->stopAllActions();
  armourFlash->setColor({255, 255, 0});
  copy->setActionID(mine->getActionID());
  copy->setSequenceID(mine->getSequenceID());
  // The copy takes the fighter's current action and sequence and is then stopped, so it shows a
  // frozen outline while the fighter animates on.
  copy->setPlayState(kx::AniPlayStateStop, false);
  armourFlash->setFlippedX(dir == Left);
  armourFlash->setPosition(0.0f, -height);
  // The copy is a child of the fighter and so already at the fighter's scale: it grows from there to the
  // fighter's scale plus `growth`.
  armourFlash->setScale(1.0f);
  // The copy's scale multiplies the fighter's, so growth has to be divided out: a fighter at scale
  // 2 with growth 0.8 needs 2.8 / 2 = 1.4. A scale of 0 would divide by zero and is handled apart.
  const float scale = scaleX();
  const float grown = scale != 0 ? (scale + growth) / scale : 1.0f + growth;
  // The previous flash ended faded out and hidden, so both are undone before the new one starts.
  armourFlash->setOpacity(255);
  armourFlash->setVisible(true);
  armourFlash->runAction(
      engine::Sequence::of(engine::Spawn::of(engine::ScaleTo::create(seconds, grown, grown), engine::fadeOut(seconds)),
                           engine::Hide::create()));
}

}  // namespace moq
