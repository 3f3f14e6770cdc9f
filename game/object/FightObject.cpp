/*
 * Builds a fighter and runs its frame. Properties come from an enemy's data row or the hero's
 * record; the AI machine, status node and shadow are built on top of them. An enemy waits until
 * its placement links are looked up and its activation rule holds, then joins the registry of
 * active objects. When its hit points run out it goes to the group "die", and the end of that clip
 * leads to setDead, which undoes the registrations, or for the hero to heroDied. Hero, boss,
 * fightOver, pause and slow motion are shared through GameManager.
 */
#include "game/object/FightObject.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "component/camera/CameraManager.h"
#include "component/common/GlobleConfig.h"
#include "component/editorData/EditorDataManager.h"
#include "component/editorData/SceneDataManager.h"
#include "component/object/GameObjectManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/TaskQueue.h"
#include "engine/core/actions/AppearanceActions.h"
#include "game/data/GameDataId.h"
#include "game/object/AfterImage.h"
#include "game/object/ControlFieldObject.h"
#include "game/object/FightTimeline.h"
#include "game/object/FighterHooks.h"
#include "game/object/GameManager.h"
#include "game/object/KeyFrameData.h"
#include "game/scene/GameFightScene.h"
#include "game/skill/SkillBase.h"

namespace moq {

namespace {

// Columns of an enemy's row (game data type 2).
enum EnemyColumn : int {
  // The values are the column indexes handed to getValue and getVector, so they are tied to the
  // layout of the data; 13 is skipped.
  EC_Hp = 1,
  EC_Atk = 2,
  EC_Def = 3,
  EC_CritRate = 4,
  EC_CritDamage = 5,
  EC_Block = 6,
  EC_Armor = 7,
  EC_ArmorRegen = 8,
  EC_HitEffectRow = 9,  // a list; its second value is the row of the hit-effect table
  EC_Value14 = 10,
  EC_Value15 = 11,
  EC_AIID = 12,
  EC_DeathReward = 14,
  EC_Score = 15,
};

// Placement extra values (scene data base information 14 on).
constexpr int kExInfoBase = 14;
enum ExInfo : int {
  EX_FaceMode = 0,
  EX_ControlField = 1,
  EX_EntranceGroup = 2,
  EX_ActivateMode = 3,
  EX_ActivateDelay = 4,
  EX_WatchedObject = 5,
  EX_ActivateHpPercent = 6,
  EX_ObjectKind = 7,
  EX_ScalePercent = 8,
  EX_KeyObject = 9,
};

constexpr int kHeroProtectThreshold = 70;
constexpr int kStatusNodeZOrder = 1000;
constexpr int kArmourFlashZOrder = -2;
constexpr int kBossMarkZOrder = -1;
constexpr int kBurstAniZOrder = 10;
constexpr int kShadowZOrder = -1;
constexpr float kBossMarkScale = 0.5f;
constexpr float kStatusFadeSeconds = 1.0f;
constexpr const char* kShadowPicture = "shadow.png";
constexpr const char* kLabelFont = "fonts/arial.ttf";
constexpr float kLabelFontSize = 15.0f;
// The challenge cooldown after a lost challenge, in seconds of frames (three hours).
constexpr int kChallengeCooldownSeconds = 10800;
constexpr float kChallengeMenuDelaySeconds = 2.0f;
constexpr int kChallengeLevelColumn = 2;

const kx::EditorDataManager& gameData() {
  return kx::EditorDataManager::getInstance();
}

// A two-value animation id of the game data (class, action), played once from its start.
std::optional<kx::AnimationID> animationOf(const std::vector<int>& pair, kx::AniPlayState state) {
  // A list that is not a pair, such as an empty one, or a negative class counts as no animation,
  // so callers need only test the optional.
  if (pair.size() != 2 || pair[0] < 0) return std::nullopt;
  return kx::AnimationID(pair[0], pair[1], 0, true, state, kx::AniPlayTypeForward);
}

}  // namespace

// Defined here, where ControlFieldObject and SkillBase are complete types; the header only
// declares them.
FightObject::~FightObject() = default;

// --- Making a fighter.

void FightObject::initAfterCreate() {
  GameObject::initAfterCreate();
  // Must come before the two steps below: it sets aiID, from which initAI builds the machine, and
  // objectKind, which decides whether initStatusAndBoxes adds a boss mark.
  refreshObjProperty(true);
  initAI();
  initStatusAndBoxes();
}

void FightObject::initStatusAndBoxes() {
  // Negative when the box starts above the ground point: a box origin at y 300 with the fighter at
  // y 420 gives 300 - 420 - 20 = -140, and placeStatusNode then puts the hero's node 140 up.
  headOffset = getCollisionBox().origin.y - position.y - 20.0f;
  statusNode = engine::Node::create();
  // Lets the fade that setDead runs on this node reach whatever hangs under it.
  statusNode->setCascadeOpacityEnabled(true);
  addChild(statusNode, kStatusNodeZOrder);
  placeStatusNode();
  // The zones are taken from the entry the clip is on at this moment, so that entry has to carry
  // them.
  if (getObjectProperty(kx::Obstacle) != 0.0f) {
    if (kx::BaseAniPlayer* player = clip()) {
      const engine::Rect block = player->getKeyFrameCustomZoneData(keyframe::ObstacleBlock);
      // Kept relative to the fighter; getCollisionExBox adds the position on every call and falls
      // back to the collision box while the width or height is 0.
      if (player->isKeyFrameCustomZoneDataExist(keyframe::ObstacleBlock)) collisionExBox = block;
      if (player->isKeyFrameCustomZoneDataExist(keyframe::ObstacleTop))
        setObjectProperty(kx::ObstacleHeight, player->getKeyFrameCustomZoneData(keyframe::ObstacleTop).size.height);
    }
  }
  if (isEnemy() && objectKind == kKindBoss) {
    const std::vector<int>& mark = gameData().getVector(GDT_GlobalSettings, 0, GDI_ObjectList);
    if (const std::optional<kx::AnimationID> id = animationOf(mark, kx::AniPlayStateLoop)) {
      bossMark = kx::AniPlayer::create(*id);
      if (bossMark) {
        bossMark->setScale(kBossMarkScale);
        addChild(bossMark, kBossMarkZOrder);
      }
    }
  }
}

// Both tests read dataType, so at most one branch runs, and a fighter of another data type gets no
// properties here.
void FightObject::refreshObjProperty(bool first) {
  if (isEnemy()) refreshEnemyProperties(first);
  if (isHero()) refreshHeroProperties(first);
}

void FightObject::readPlacementExInfo() {
  const kx::SceneDataManager& scene = kx::SceneDataManager::getInstance();
  const auto ex = [&](int i) { return scene.getObjectExInfo(actorID, kExInfoBase, i); };
  faceMode = ex(EX_FaceMode);
  entranceGroup = ex(EX_EntranceGroup);
  activateMode = ex(EX_ActivateMode);
  activateDelay = ex(EX_ActivateDelay);
  activateHpPercent = std::clamp(ex(EX_ActivateHpPercent), 0, 100);
  objectKind = ex(EX_ObjectKind);
  scalePercent = ex(EX_ScalePercent);
  isKeyObject = ex(EX_KeyObject) == 1;
}

// Runs from the task posted by refreshEnemyProperties. Either link may stay null, and the
// activation rules deal with that.
void FightObject::resolvePlacementLinks() {
  const kx::SceneDataManager& scene = kx::SceneDataManager::getInstance();
  const kx::GameObjectManager& objects = kx::GameObjectManager::getInstance();
  kx::BaseObject* field = objects.getSrcObjectByActorID(scene.getObjectExInfo(actorID, kExInfoBase, EX_ControlField));
  // The type string is what makes the cast below valid; another kind of object under this id
  // leaves the fighter without a field.
  if (field && field->getObjectTypeString() == "controlFieldObject") {
    auto* fieldObject = static_cast<ControlFieldObject*>(field);
    controlField = fieldObject;
    // setDead takes this member off again, and fieldCounted_ ties the two together so that the
    // count drops once at most.
    ++fieldObject->memberCount;
    fieldCounted_ = true;
  }
  watchedObject = objects.getSrcObjectByActorID(scene.getObjectExInfo(actorID, kExInfoBase, EX_WatchedObject));
  // Set even when nothing was found, since doActiveLogic waits for the lookup and not for its
  // success.
  placementLinksResolved = true;
}

// A later call with first false sets hit points, block and armour back to their full values and
// clears the burst properties, but leaves placement values, hit effects, scale and links alone.
void FightObject::refreshEnemyProperties(bool first) {
  const kx::EditorDataManager& data = gameData();
  if (first) {
    // Has to run first, because the scale and the key flag used below are filled here.
    readPlacementExInfo();
    readHitEffects(data.getVector(GDT_FightObject, dataIndex, EC_HitEffectRow));
    // A scale of 0 or below would leave an invisible (or mirrored) fighter that still fights: unscaled.
    if (scalePercent > 0 && scalePercent != 100) setScale(static_cast<float>(scalePercent) / 100.0f);
    if (isKeyObject) GameManager::getInstance().registKeyObject(this);
    // With an actor id below 0 no lookup is posted, and placementLinksResolved keeps its initial
    // true, so activation does not wait for one.
    if (actorID >= 0) {
      placementLinksResolved = false;
      // The task holds a weak reference, so it does not prolong the fighter's life and does
      // nothing if the fighter is gone when it runs.
      engine::WeakRef<FightObject> self(this);
      engine::TaskQueue::main().post([self] {
        if (FightObject* fighter = self.get()) fighter->resolvePlacementLinks();
      });
    }
    setObjectProperty(kx::AirState, 0.0f);
  }

  const int percent = FighterHooks::get().enemyPowerUpPercent();
  const auto column = [&](int c) { return data.getValue(GDT_FightObject, dataIndex, c); };
  // Whole-number arithmetic that drops the fraction: 150 with a power-up of 15 percent gives 150 +
  // 2250 / 100 = 172. The 64-bit value keeps the product from overflowing an int.
  const auto boost = [&](int c) {
    const int64_t v = column(c);
    return static_cast<float>(v + v * percent / 100);
  };
  setObjectProperty(kx::BaseValue, 1.0f);
  setObjectProperty(kx::Hp, boost(EC_Hp));
  setObjectProperty(kx::MaxHp, boost(EC_Hp));
  setObjectProperty(kx::Sp, 0.0f);
  setObjectProperty(kx::MaxSp, 0.0f);
  setObjectProperty(kx::SpRegen, 1.0f);
  setObjectProperty(kx::Atk, boost(EC_Atk));
  setObjectProperty(kx::Def, boost(EC_Def));
  setObjectProperty(kx::CritRate, boost(EC_CritRate));
  setObjectProperty(kx::CritDamage, boost(EC_CritDamage));
  setObjectProperty(kx::Block, boost(EC_Block));
  setObjectProperty(kx::MaxBlock, boost(EC_Block));
  setObjectProperty(kx::Armor, boost(EC_Armor));
  setObjectProperty(kx::MaxArmor, boost(EC_Armor));
  setObjectProperty(kx::ArmorBroken, 0.0f);
  setObjectProperty(kx::ArmorRegen, boost(EC_ArmorRegen));
  // Values read through column instead of boost stay as they are in the row, whatever the
  // power-up; the reward, the score and the AI id below are treated alike.
  setObjectProperty(kx::Value14, static_cast<float>(column(EC_Value14)));
  setObjectProperty(kx::Value15, static_cast<float>(column(EC_Value15)));
  setObjectProperty(kx::DamagePercent, 100.0f);
  setObjectProperty(kx::DeathReward, static_cast<float>(column(EC_DeathReward)));
  setObjectProperty(kx::Score, static_cast<float>(column(EC_Score)));
  // Walks the ids as a range, so the burst properties must stay next to one another in the
  // enumeration, with Burst first and BurstDrain last.
  for (int id = kx::Burst; id <= kx::BurstDrain; ++id) setObjectProperty(id, 0.0f);
  setObjectProperty(kx::SuperArmor, 0.0f);
  aiID = column(EC_AIID);

  // Tests the plain column, not the boosted value, and makes the copy once, so a later refresh
  // adds no second one.
  if (column(EC_Armor) > 0 && !armourFlash && clip()) {
    armourFlash = kx::AniPlayer::create(clip()->clone(false).get());
    if (armourFlash) {
      // The fighter's own update ticks aniPlayer and not this copy, so the copy is set to update
      // itself.
      armourFlash->setSelfUpdate(true);
      armourFlash->setCustomBlendFunc(engine::BlendFunc::additive());
      armourFlash->setVisible(false);
      addChild(armourFlash, kArmourFlashZOrder);
    }
  }
}

void FightObject::readHitEffects(const std::vector<int>& rowList) {
  normalHitEffects.clear();
  criticalHitEffects.clear();
  // Both lists are already empty here, so a list without a second value leaves the fighter with no
  // hit effects of its own.
  if (rowList.size() < 2) return;
  for (int column = 0; column < 7; ++column) {
    const std::optional<kx::AnimationID> id =
        animationOf(gameData().getVector(GDT_LevelProperty, rowList[1], column), kx::AniPlayStateOnce);
    // A column without a valid pair is skipped, so the lists may hold fewer than five and two
    // entries, and an index in them is not a column number.
    if (id) (column < 5 ? normalHitEffects : criticalHitEffects).push_back(*id);
  }
}

void FightObject::refreshHeroProperties(bool first) {
  GameManager& driver = GameManager::getInstance();
  // An entry position of (0, 0) counts as none: the hero then keeps its position and facing.
  if (driver.entryPosition != engine::Vec2()) {
    position = driver.entryPosition;
    setObjectDir(driver.entryDir == Left ? Left : Right);
  }
  FighterHooks& hooks = FighterHooks::get();
  // Without a record the properties set in this block keep their earlier values, while the resets
  // and the underpower factor below are still worked out.
  if (const std::optional<HeroFightRecord> record = hooks.currentHeroForFight()) {
    if (aniPlayer && record->animation.classID >= 0) aniPlayer->resetAnimation(record->animation);
    aiID = record->aiID;
    normalHitEffects = record->normalHitEffects;
    criticalHitEffects = record->criticalHitEffects;
    burstAnimation = record->burstAnimation;
    setObjectProperty(kx::BaseValue, record->baseValue);
    setObjectProperty(kx::Hp, record->hp);
    setObjectProperty(kx::MaxHp, record->maxHp);
    setObjectProperty(kx::Sp, record->sp);
    setObjectProperty(kx::MaxSp, record->maxSp);
    setObjectProperty(kx::SpRegen, record->spRegen);
    setObjectProperty(kx::Atk, record->atk);
    setObjectProperty(kx::Def, record->def);
    setObjectProperty(kx::CritRate, record->critRate);
    setObjectProperty(kx::CritDamage, record->critDamage);
    setObjectProperty(kx::Value14, record->value14);
    setObjectProperty(kx::Value15, record->value15);
    setObjectProperty(kx::Burst, record->burst);
    setObjectProperty(kx::MaxBurst, record->maxBurst);
    setObjectProperty(kx::BurstDamagePercent, record->burstDamagePercent);
    setObjectProperty(kx::Bursting, record->bursting);
    setObjectProperty(kx::BurstDrain, record->burstDrain);
    setObjectProperty(kx::BurstPerHit, record->burstPerHit);
    if (const std::optional<engine::Color4B> colour = AfterImage::colourOfHero(record->heroRow))
      afterImageColor = *colour;
  }
  // With Armor at 0 hasIntactArmour is false, so the hero is treated as unarmoured.
  for (int id : {kx::Block, kx::MaxBlock, kx::Armor, kx::MaxArmor, kx::ArmorBroken, kx::ArmorRegen, kx::DeathReward,
                 kx::Score, kx::SuperArmor})
    setObjectProperty(id, 0.0f);
  setObjectProperty(kx::DamagePercent, 100.0f);
  protectThreshold = kHeroProtectThreshold;
  // Below the stage's recommended attack every blow weakens by the shortfall, three times over: at two
  // thirds of it or less a blow deals the least damage there is.
  const float recommended = static_cast<float>(hooks.stageRecommendedAttack());
  // Read after the record has been applied, so it is the current hero's attack. With 900
  // recommended, an attack of 750 gives 150 / 900 * 3 = 0.5, 600 gives 1, and 300 gives 2, as
  // nothing caps the factor here.
  const float atk = getObjectProperty(kx::Atk);
  underpowerFactor = recommended > atk ? (recommended - atk) / recommended * 3.0f : 0.0f;
  if (first) {
    // The hero fights from the start; no activation rule applies to it.
    activated = true;
    // Registered here because doActiveLogic returns at once for a fighter already activated, so
    // the hero does not pass through onActivated.
    kx::GameObjectManager::getInstance().registerActivedGameObject(this);
    setObjectProperty(kx::AirState, 0.0f);
  }
}

void FightObject::initAI() {
  if (isHero()) GameManager::getInstance().setHero(this);
  aiMachine = FighterHooks::get().makeAI(*this, aiID);
  const kx::EditorDataManager& data = gameData();
  if (data.getValue(GDT_GlobalSettings, 0, GDI_AISetUp0) != 0) {
    aiLabel = engine::TrueTypeLabel::create("", kLabelFont, kLabelFontSize);
    addChild(aiLabel, kStatusNodeZOrder);
  }
  // The machine may be null; changeAIGroup and doAILogic then do nothing and the group name is
  // empty.
  if (aiMachine) {
    // Weak because the callback is kept by the fighter's own machine, where a counted reference
    // could keep the fighter alive for good.
    engine::WeakRef<FightObject> self(this);
    aiMachine->addChangeGroupCallFunc([self](const std::string& newGroup) {
      if (FightObject* fighter = self.get()) fighter->onGroupChanged(newGroup);
    });
  }
  if (data.getValue(GDT_GlobalSettings, 0, GDI_AISetUp1) != 0)
    if (kx::BaseAniPlayer* player = clip()) player->setShowColAtkBoxRect(true);
  createShadow();
}

void FightObject::createShadow() {
  if (shadow) return;
  const std::string path = kx::GlobleConfig::getInstance().getAnimationImagePath(kShadowPicture);
  shadow = engine::ImageNode::create(path);
  if (shadow) {
    addChild(shadow, kShadowZOrder);
  } else {
    engine::log("moqLog:Image Cant Find - %s", path.c_str());
  }
}

void FightObject::onGroupChanged(const std::string& newGroup) {
  // Every new group starts closed to a skill change: useSkill asks for the value 1, which has to
  // be set again during the group.
  if (aiMachine) aiMachine->setContextValue("canChangeAIGroup", 0);
  airTimeScale = 0.0f;
  airTimeScaleOn = false;
  keyFrameHit = false;
  // Victims are remembered per attack, so after a change of group the same target can be struck
  // again.
  hitVictims.clear();
  if (isHero() && currentSkill) {
    // Any change of group breaks the running skill, even one to "skill"; in that case the skill is
    // still kept as the current one.
    currentSkill->doBreakLogic();
    if (newGroup != "skill") currentSkill.reset();
  }
}

// --- State changes.

void FightObject::setToAir(bool isInAir, float vertical, float horizontal, float depth) {
  if (getObjectProperty(kx::Fixed) == 1.0f) return;
  inAir = isInAir;
  // Positive is downward. With the default scales a vertical of 10 becomes 10 * 6.8 * 1.9 = 129.2,
  // while an upward -10 becomes just -19.
  if (vertical > 0) vertical *= downLaunchScale;
  airAccelZ = 0.0f;
  airSpeedZ = vertical * launchScaleZ;
  airSpeedX = horizontal * launchScaleX;
  // Added where the other two speeds are replaced, so throws in a row build up depth speed until
  // something clears it.
  airSpeedY += depth;
}

void FightObject::forceLand() {
  setObjectProperty(kx::AirState, 0.0f);
  height = 0.0f;
  inAir = false;
  airTimeScaleOn = false;
  airSpeedZ = airAccelZ = airSpeedX = airSpeedY = 0.0f;
  // Changed last, so that callbacks of the group change find the fighter already at rest on the
  // ground.
  changeAIGroup("land");
}

void FightObject::setObjectProperty(int id, float value) {
  // Zero is let through, so forceLand can still ground a fixed fighter.
  if (id == kx::AirState && value != 0.0f && getObjectProperty(kx::Fixed) == 1.0f) return;
  GameObject::setObjectProperty(id, value);
}

void FightObject::setObjectShowState(int state) {
  // Puts the countdown back to its full length, 120 frames by default, instead of adding to it.
  if (state == 0 && isEnemy()) hpBarTimer = hpBarShowFrames;
}

void FightObject::setHeroBurstAniShow(bool show) {
  if (!show) {
    if (burstAni) burstAni->setVisible(false);
    return;
  }
  // Made at the first showing and reused later. While burstAnimation has a negative class, as it
  // does before a hero record is applied, there is nothing to show.
  if (!burstAni && burstAnimation.classID >= 0) {
    burstAni = kx::AniPlayer::create(burstAnimation);
    if (burstAni) addChild(burstAni, kBurstAniZOrder);
  }
  if (burstAni) burstAni->setVisible(true);
}

void FightObject::changeAIGroup(const std::string& group) {
  if (aiMachine) aiMachine->changeGroup(group);
}

// The empty name equals no group, so the tests for "die" and "stand" fail for a fighter without a
// machine.
std::string FightObject::getAIGroupName() const {
  return aiMachine ? aiMachine->getCurGroupName() : std::string();
}

engine::Vec2 FightObject::getObjectCameraPosition() const {
  // Height is 0 on the ground and negative in the air: depth 400 and height -150 give y 250.
  return {position.x, position.y + height};
}

engine::Vec2 FightObject::getObjectScreenPosition() const {
  return kx::CameraManager::getInstance().screenPosition(getObjectCameraPosition());
}

engine::Rect FightObject::getCollisionExBox() {
  if (getObjectProperty(kx::Obstacle) != 0.0f && collisionExBox.size.width != 0 && collisionExBox.size.height != 0) {
    collisionExBoxAbs = engine::Rect(collisionExBox.origin + position, collisionExBox.size);
    return collisionExBoxAbs;
  }
  return getCollisionBox();
}

bool FightObject::isInHitPause() const {
  const kx::BaseAniPlayer* player = clip();
  return player && player->getExtraTicks() > 0;
}

// --- The frame.

void FightObject::update(float dt) {
  GameManager& driver = GameManager::getInstance();
  if (driver.isPaused()) return;
  doActiveLogic();
  doScriptLogic();
  // Activation comes before this test because it is what shows a waiting fighter; one activated
  // just now goes on with the rest of this frame.
  if (!isVisible()) return;
  doUpdataPostionLogic();
  // Drops by the clip's speed, so 30 lasts 30 frames at speed 1 and 60 at speed 0.5; a hit pause
  // halts it.
  if (getObjectProperty(kx::SuperArmor) > 0 && !isInHitPause())
    if (kx::BaseAniPlayer* player = clip()) changeObjectProperty(kx::SuperArmor, -player->getSpeed());
  // Cleared right after the movement has used it. Clearing it any later would wipe out the moves
  // that the steps below ask for.
  moveOffset = engine::Vec2();
  doCheckObjectPropertyLogic();
  doCheckThenLetObjectDeadLogic(false);
  doAirLogic();
  doSkillLogic();
  doAILogic();
  doKeyFrameLogic();
  doSlowMotionLogic();
  doDropLogic();
  updateObjectStateShow();
  doCheckAndDoBreakDeadLogic();
  doHeroRecoverLogic();
  doHeroBurstLogic();
  // Ticked after the logic, so the clip's entry does not advance between the steps above.
  if (aniPlayer) aniPlayer->update(dt);
  kx::CameraManager& camera = kx::CameraManager::getInstance();
  // Comes after the movement, so the camera follows the position reached in this frame.
  if (camera.focusObject.get() == this) camera.doLogicByFocusObj(this);
  updateShadow();
  if (aiLabel) {
    aiLabel->setString(getAIGroupName());
    aiLabel->setPosition(0.0f, -height);
  }
}

// A fighter without a field, or whose field is gone, is not held back; mode 0 below differs in
// that it needs a field.
bool FightObject::fieldAllows() const {
  const ControlFieldObject* field = controlField.get();
  return !field || field->active;
}

// Not a plain query: mode 4 counts down on each call, so it must be asked once a frame, as
// doActiveLogic does until the rule holds.
bool FightObject::activationRuleHolds() {
  const FightObject* hero = GameManager::getInstance().getHero();
  switch (activateMode) {
    case 0: {
      const ControlFieldObject* field = controlField.get();
      return field && field->active;
    }
    case 1:
      return fieldAllows() && hero && getActivateBox().containsPoint(hero->position);
    case 2:
      return fieldAllows() && getActivateBox().intersects(kx::CameraManager::getInstance().viewRect);
    case 3: {
      if (!fieldAllows()) return false;
      const kx::BaseObject* watched = watchedObject.get();
      if (!watched) {
        if (!missingWatchLogged_) engine::log("FightObject: actor %d watches no object", actorID);
        missingWatchLogged_ = true;
        return false;
      }
      // With 50 percent and a MaxHp of 800 the rule holds from 400 hit points down. At 100 it
      // holds for an unhurt object, at 0 it waits for the last point.
      return watched->getObjectProperty(kx::Hp) <=
             watched->getObjectProperty(kx::MaxHp) * static_cast<float>(activateHpPercent) / 100.0f;
    }
    case 4:
      // Asked before the countdown, so the delay stands still while the field is inactive.
      if (!fieldAllows()) return false;
      // Counted down first, so a delay of n fires in the n-th frame and one below 1 in the first.
      return --activateDelay <= 0;
    case 6:
      // This mode does not hold at all, so doActiveLogic leaves the fighter waiting until the
      // fight is over.
      return false;
    default:
      // Mode 5 and unlisted values start the fighter at once, without asking the field.
      return true;
  }
}

void FightObject::doActiveLogic() {
  if (activated || dead) return;
  // Fighters still waiting when the fight ends are put to death, which also gives back their place
  // in the field's count and the key set.
  if (GameManager::getInstance().fightOver) {
    setDead(true);
    return;
  }
  if (!placementLinksResolved || !activationRuleHolds()) return;
  onActivated();
}

void FightObject::onActivated() {
  setVisible(true);
  activated = true;
  GameManager& driver = GameManager::getInstance();
  kx::GameObjectManager& objects = kx::GameObjectManager::getInstance();
  if (objectKind == kKindBoss) driver.setBoss(this);
  // A fighter of kind 4 is shown and counts as activated, yet stays out of the active list.
  if (objectKind != kKindNeverActive) objects.registerActivedGameObject(this);
  if (getObjectProperty(kx::Obstacle) != 0.0f) objects.registerCollidableGameObject(this);
  const FightObject* hero = driver.getHero();
  // Mode 2 faces the hero and 3 turns away from it; a hero at the same x counts as being on the
  // right. Other values, or 2 and 3 without a hero, keep the facing.
  switch (faceMode) {
    case 0:
      setObjectDir(Left);
      break;
    case 1:
      setObjectDir(Right);
      break;
    case 2:
      if (hero) setObjectDir(hero->position.x >= position.x ? Right : Left);
      break;
    case 3:
      if (hero) setObjectDir(hero->position.x >= position.x ? Left : Right);
      break;
    default:
      break;
  }
  // The number picks the entrance, so 2 gives "chuchang2"; a negative one means no entrance. The
  // leading "ch" lets it play on through an AI pause in doAILogic.
  if (entranceGroup >= 0) changeAIGroup("chuchang" + std::to_string(entranceGroup));
}

void FightObject::doCheckObjectPropertyLogic() {
  if (getObjectProperty(kx::Hp) > 0) return;
  setObjectProperty(kx::Hp, 0.0f);
  // A fighter killed in the air starts dying once AirState is back to 0. The name test keeps "die"
  // from being started again each frame.
  if (getObjectProperty(kx::AirState) == 0.0f && getAIGroupName() != "die") changeAIGroup("die");
}

void FightObject::doCheckThenLetObjectDeadLogic(bool now) {
  if (getObjectProperty(kx::Hp) > 0) return;
  // With now set, everyone but the hero dies at once, without the group "die" or its clip.
  if (!isHero() && now) {
    setDead(true);
    return;
  }
  if (dead || getAIGroupName() != "die") return;
  const kx::BaseAniPlayer* player = clip();
#ifndef NDEBUG
  // A "die" that loops never ends: the fighter would stay active and its field would never close. (The
  // machine plays the group's clip in its first run there.)
  if (player && player->getPlayState() == kx::AniPlayStateLoop && aiMachine && aiMachine->getGroupFrames() > 1 &&
      !loopingDieLogged_) {
    engine::log("FightObject: actor %d plays a looping \"die\" and never dies", actorID);
    loopingDieLogged_ = true;
  }
#endif
  // Death waits for the clip to play to its end; having no clip, or one that was stopped, does not
  // count.
  if (!player || !player->isPlayOver() || player->getPlayState() == kx::AniPlayStateStop) return;
  setDead(true);
  // Reached once per death, since the dead flag just set makes the test above return in later
  // frames.
  if (isHero()) heroDied();
}

void FightObject::heroDied() {
  // Set for every outcome below; doActiveLogic reads it to remove the enemies not yet activated.
  GameManager::getInstance().fightOver = true;
  FighterHooks& hooks = FighterHooks::get();
  const int challenge = hooks.challengeEntry();
  if (challenge < 0) {
    if (hooks.heroTrialCounter() < 1) {
      hooks.popUpForm("die");
    } else {
      hooks.returnToGameMainMenuUI();
    }
    return;
  }
  if (gameData().getValue(GDT_ChallengeOpponent, challenge, kChallengeLevelColumn) ==
      GameManager::getInstance().levelID) {
    // The callback captures nothing, so it does not depend on the hero still existing after the
    // delay. This way out sets no cooldown.
    FightTimeline::after(kChallengeMenuDelaySeconds, [] { FighterHooks::get().returnToGameMainMenuUI(); });
    return;
  }
  // The cooldown is counted in frames: at 60 frames a second it is 60 * 10800 = 648000.
  hooks.setChallengeCooldown(kx::GlobleConfig::getInstance().fps * kChallengeCooldownSeconds);
  hooks.returnToGameMainMenuUI();
}

void FightObject::setDead(bool isDead) {
  // Coming back to life resets the flag alone; registrations, field count and faded status node
  // are not restored.
  if (!isDead) {
    dead = false;
    return;
  }
  // Makes a second death harmless to the counts: the field and the registries are told once.
  if (dead) return;
  if (isHero()) {
    dead = true;
    return;
  }
  GameObject::setDead(true);
  GameManager& driver = GameManager::getInstance();
  kx::GameObjectManager::getInstance().unRegisterActivedGameObject(this);
  if (ControlFieldObject* field = controlField.get(); field && fieldCounted_) {
    --field->memberCount;
    fieldCounted_ = false;
  }
  driver.unRegistKeyObject(this);
  if (driver.getBoss() == this) driver.boss.reset();
  if (statusNode) statusNode->runAction(engine::fadeOut(kStatusFadeSeconds));
}

void FightObject::doAILogic() {
  if (!aiMachine) return;
  GameManager& driver = GameManager::getInstance();
  // A group with no frames yet is let through the AI pause and the hit pause, because its first
  // run is what starts its clip.
  const bool justChanged = aiMachine->getGroupFrames() == 0;
  if (driver.isNeedAIPause() && !justChanged && !(isHero() && FighterHooks::get().isTutorialRunning())) {
    const std::string group = aiMachine->getCurGroupName();
    if (group == "stand") return;
    // In an AI pause a group not starting with "ch" gives way to "stand". Control then falls
    // through to run, so "stand" gets its first run now and the return above holds it from the
    // next frame on.
    if (group.rfind("ch", 0) != 0) changeAIGroup("stand");
  }
  if (!aiMachine->isInited()) return;
  // A hit pause holds the machine of everyone but the hero, whose machine keeps running.
  if (isInHitPause() && !isHero() && aiMachine->getGroupFrames() != 0) return;
  aiMachine->run();
}

void FightObject::doSlowMotionLogic() {
  const GameManager& driver = GameManager::getInstance();
  kx::BaseAniPlayer* player = clip();
  if (driver.isSlowMotionRunning() && driver.slowMotionSpared != dataType) {
    // Set again in every frame of the slow motion, so a change of speed in between does not last.
    // Fighters whose data type equals slowMotionSpared are left out.
    if (player) player->setSpeed(driver.slowMotionScale);
    slowMotionOn = true;
  } else if (slowMotionOn) {
    // slowMotionOn limits this to the first frame afterwards, so speeds set at other times are not
    // overwritten.
    if (player) player->setSpeed(1.0f);
    slowMotionOn = false;
  }
}

void FightObject::doHeroRecoverLogic() {
  if (!isHero()) return;
  const float sp = getObjectProperty(kx::Sp);
  if (sp >= getObjectProperty(kx::MaxSp)) return;
  const GameManager& driver = GameManager::getInstance();
  const float scale = driver.isSlowMotionRunning() ? driver.slowMotionScale : 1.0f;
  // SpRegen is points per second: 6 at 60 frames a second gives 0.1 a frame, 1.0 while bursting,
  // and a quarter of either under a slow motion of 0.25.
  float gain = getObjectProperty(kx::SpRegen) / static_cast<float>(kx::GlobleConfig::getInstance().fps) * scale;
  if (getObjectProperty(kx::Bursting) == 1.0f) gain *= 10.0f;
  setObjectProperty(kx::Sp, sp + gain);
}

void FightObject::doHeroBurstLogic() {
  if (!isHero() || getObjectProperty(kx::Bursting) != 1.0f || GameManager::getInstance().getScriptPause()) return;
  // BurstDrain is taken per frame and not scaled by slow motion: a gauge of 100 with a drain of
  // 0.5 ends in the 200th frame, when nothing is left.
  const float burst = getObjectProperty(kx::Burst) - getObjectProperty(kx::BurstDrain);
  if (burst > 0) {
    setObjectProperty(kx::Burst, burst);
    return;
  }
  setObjectProperty(kx::Bursting, 0.0f);
  setObjectProperty(kx::Burst, 0.0f);
  engine::Application* app = engine::Application::instance();
  // Without an application, or with another scene running, the burst still ends and just the scene
  // effect is left alone.
  if (auto* scene = app ? dynamic_cast<GameFightScene*>(app->runningScene()) : nullptr) scene->removeSceneBurstEffect();
}

void FightObject::updateShadow() {
  if (!shadow) return;
  const engine::Rect box = getCollisionBox();
  // A box of negative width is not used, and the shadow then lies at the fighter's own x.
  shadow->setPosition(box.size.width >= 0 ? box.midX() - position.x : 0.0f, 0.0f);
  // Shrinks with height: 1.5 on the ground, 1.0 at -100. From -200 up it is fixed at 0.01, as the
  // formula would reach 0 at -300 and turn negative beyond.
  shadow->setScale(height <= -200.0f ? 0.01f : 1.5f + height / 200.0f);
}

void FightObject::placeStatusNode() {
  // The node itself stays on the ground point, so subtracting the negative height lifts the status
  // with the fighter; the hero's is raised above the head as well.
  if (statusNode) statusNode->setPosition(0.0f, isHero() ? -headOffset - height : -height);
}

}  // namespace moq
