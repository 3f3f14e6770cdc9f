/*
 * Takes a dropped good from the throw to its collection. drop fills the object, throws it and
 * queues its entry into the world; each update then moves it and hands over to the coin rules or
 * the pick-up rules. A coin goes from Fly to Float to Open, while another good waits on the ground
 * for the hero. Both end by setting released_ and queueing the final step, whose task holds a
 * reference so the object outlives its removal from the tree.
 */
#include "game/object/GoodObject.h"

#include <vector>

#include "component/common/Tools.h"
#include "component/editorData/EditorDataManager.h"
#include "component/object/GameObjectManager.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/TaskQueue.h"
#include "engine/core/actions/AppearanceActions.h"
#include "engine/core/actions/Containers.h"
#include "engine/core/actions/InstantActions.h"
#include "engine/core/actions/TransformActions.h"
#include "engine/text/BitmapFontLabel.h"
#include "game/data/GameDataId.h"
#include "game/object/FighterHooks.h"
#include "game/object/GameManager.h"

namespace moq {

namespace {

constexpr float kCoinScale = 1.5f;
// The coin's sinking: a gravity step of this many hundred-thousandths, drawn anew for each coin.
constexpr int kSinkLow = 25;
constexpr int kSinkHigh = 50;
// A draw of 40 gives a gravity step of 0.0004.
constexpr float kSinkUnit = 0.00001f;
constexpr const char* kAmountFont = "fonts/normal.fnt";
constexpr int kAmountZOrder = 100;
constexpr float kAmountScale = 0.5f;
constexpr float kAmountLift = 20.0f;
constexpr float kAmountRise = 30.0f;
constexpr float kAmountFadeSeconds = 0.5f;
constexpr float kSpinDegrees = 10.0f;
// The hero collects a good standing within this square around it.
constexpr float kPickUpSquare = 200.0f;
// The collected good's flight to the corner of the screen, above everything.
constexpr int kFlightZOrder = 10000;
constexpr float kFlightSeconds = 1.0f;
constexpr float kFlightFadeSeconds = 0.5f;
const engine::Vec2 kFlightGoal{40.0f, 440.0f};
// Scales the per-update spin to the whole flight: 10 degrees times 60 is a turn of 600 degrees.
constexpr int kFlightFrames = 60;

// Fields of game data type 0, record 0 (5 to 10): the coin's animations, two choices each.
constexpr int kFlyChoices[2] = {5, 10};
constexpr int kFloatChoices[2] = {6, 7};
constexpr int kOpenChoices[2] = {8, 9};

kx::AnimationID coinAnimation(const int (&fields)[2], kx::AniPlayState state) {
  // Draws 0 to 49 take the first field, the rest the second. Each call draws anew, so one coin can
  // mix its choices.
  const int field = fields[kx::Tools::Random(0, 99) < 50 ? 0 : 1];
  const std::vector<int>& pair = kx::EditorDataManager::getInstance().getVector(GDT_GlobalSettings, 0, field);
  const bool named = pair.size() == 2;
  return {named ? pair[0] : -1, named ? pair[1] : -1, 0, true, state, kx::AniPlayTypeForward};
}

bool canPlay(const kx::AnimationID& animation) {
  // The class is tested first, so the player type is never asked for an unnamed animation.
  return animation.classID >= 0 && kx::BaseAniPlayer::getPlayerType(animation) != kx::BaseAniPlayer::PlayerTypeNone;
}

}  // namespace

engine::RefPtr<GoodObject> GoodObject::drop(const GoodDrop& drop) {
  std::shared_ptr<Good> good = Good::create(GDT_Good, drop.goodRow);
  good->setProperty(BaseGood::Amount, drop.amount);
  engine::RefPtr<GoodObject> object = create();
  object->position = object->initPosition = drop.position;
  object->height = drop.height;
  // Also runs initAfterCreate, so the picture, shadow and air state exist before the throw.
  object->setGood(good);
  object->setToAir(true, drop.vertical, drop.horizontal, drop.depth);
  // The qualified call runs the plain placement whatever FightObject overrides, giving the node a
  // screen position before its first update.
  object->GameObject::doUpdataPostionLogic();
  // Drops are made inside the dropping fighter's update: the world takes them on the next turn.
  const engine::WeakRef<engine::Node> root(kx::GameObjectManager::getInstance().getRootNode());
  // The task owns the object until it is added. The root is held weakly: if it is gone by then,
  // nothing is added.
  engine::TaskQueue::main().post([object, root] {
    if (engine::Node* world = root.get()) world->addChild(object);
  });
  return object;
}

void GoodObject::setGood(std::shared_ptr<BaseGood> value) {
  good = std::move(value);
  initAfterCreate();
}

void GoodObject::initAfterCreate() {
  // Without a good nothing is set up and no update is scheduled.
  if (!good) return;
  if (good->isGold()) {
    flyAnimation = coinAnimation(kFlyChoices, kx::AniPlayStateLoop);
    floatAnimation = coinAnimation(kFloatChoices, kx::AniPlayStateLoop);
    openAnimation = coinAnimation(kOpenChoices, kx::AniPlayStateOnce);
    show(flyAnimation, Shown::Fly);
    // Must follow show, which creates the player; there is none when the animation has no class.
    if (aniPlayer) aniPlayer->setScale(kCoinScale);
  } else {
    show(good->pickUpAnimation, Shown::Own);
  }
  setObjectProperty(kx::AirState, 2.0f);
  createShadow();
  scheduleUpdate();
}

void GoodObject::show(const kx::AnimationID& animation, Shown shown) {
  // Set even when there is no picture to show, so a coin with missing animations still passes
  // through its states.
  shown_ = shown;
  if (animation.classID < 0) return;
  // An existing player is reused, so the object never gets a second picture as a child.
  if (aniPlayer) {
    aniPlayer->resetAnimation(animation);
    return;
  }
  aniPlayer = kx::AniPlayer::create(animation);
  if (aniPlayer) addChild(aniPlayer);
}

void GoodObject::update(float) {
  if (!isVisible() || GameManager::getInstance().isPaused()) return;
  doUpdataPostionLogic();
  // Cleared before the air step so that no offset is left from the previous update.
  moveOffset = engine::Vec2();
  doAirLogic();
  updateShadow();
  if (!good) return;
  if (good->isGold()) {
    doCoinLogic();
  } else {
    doPickUpLogic();
  }
}

// --- Gold coins.

void GoodObject::doCoinLogic() {
  // A decided fight pays the coin out early; the credited flag then keeps the opening from paying
  // again.
  if (GameManager::getInstance().fightOver && !credited) credit();
  // Positive speed means falling, since heights in the air are negative. The two state tests let
  // this switch happen once.
  if (airSpeedZ > 0 && shown_ != Shown::Float && shown_ != Shown::Open) {
    // From here on it sinks slowly.
    airSpeedZ = 0.0f;
    airAccelZ = 0.0f;
    gravityStep = static_cast<float>(kx::Tools::Random(kSinkLow, kSinkHigh)) * kSinkUnit;
    show(floatAnimation, Shown::Float);
  }
  // Above 0 the coin has passed the ground line. This may follow the switch to Float within the
  // same update.
  if (height > 0 && shown_ != Shown::Open) {
    show(openAnimation, Shown::Open);
    showAmount();
  }
  if (shown_ != Shown::Open || released_) return;
  // An open animation that cannot be shown counts as played.
  const kx::BaseAniPlayer* player = clip();
  const bool opened =
      !canPlay(openAnimation) || (player && player->getPlayState() == kx::AniPlayStateOnce && player->isPlayOver());
  if (!opened) return;
  // Set before posting, so an update that runs ahead of the task cannot queue a second payout and
  // removal.
  released_ = true;
  const engine::RefPtr<GoodObject> self(this);
  engine::TaskQueue::main().post([self] {
    // Tested when the task runs, because the end of the fight may have paid the coin since it was
    // queued.
    if (!self->credited) self->credit();
    self->setDead(true);
    self->removeFromParent();
  });
}

void GoodObject::credit() {
  // The method does not test the flag itself: both callers do so first, and they need good to be
  // set.
  credited = true;
  FighterHooks& hooks = FighterHooks::get();
  hooks.addStageEarnings(good->getProperty(BaseGood::Amount));
  hooks.refreshHud();
}

void GoodObject::showAmount() {
  engine::RefPtr<engine::BitmapFontLabel> label =
      engine::BitmapFontLabel::create("+" + std::to_string(good->getProperty(BaseGood::Amount)), kAmountFont);
  label->setColor({255, 255, 0});
  label->setScale(kAmountScale);
  label->setPosition(0.0f, kAmountLift);
  // As a child of the coin, the label moves with it and leaves the tree with it.
  addChild(label, kAmountZOrder);
  // Fade and rise run together, taking the label from 20 to 50 in half a second, after which it
  // removes itself.
  label->runAction(
      engine::Sequence::of(engine::Spawn::of(engine::fadeOut(kAmountFadeSeconds),
                                             engine::MoveBy::create(kAmountFadeSeconds, {0.0f, kAmountRise})),
                           engine::RemoveSelf::create()));
}

// --- Other goods.

void GoodObject::doPickUpLogic() {
  if (released_) return;
  if (getObjectProperty(kx::AirState) != 0.0f) {
    // Counted per update, not by time: 36 updates make a full turn.
    if (aniPlayer) aniPlayer->setRotation(aniPlayer->rotation() + kSpinDegrees);
    return;
  }
  // Sets the picture upright after landing, whatever angle the spin stopped at.
  if (aniPlayer && aniPlayer->rotation() != 0.0f) aniPlayer->setRotation(0.0f);
  const FightObject* hero = GameManager::getInstance().getHero();
  // A negative height means the hero is in the air, and a jumping hero collects nothing.
  if (!hero || hero->dead || hero->height < 0) return;
  const float half = kPickUpSquare / 2.0f;
  // Centred on the good: at (300, 100) it spans x 200 to 400 and depth 0 to 200.
  if (!engine::Rect(position.x - half, position.y - half, kPickUpSquare, kPickUpSquare).containsPoint(hero->position))
    return;
  // Closes the rule at once, so a hero who stays in the square does not collect the good again
  // before the task runs.
  released_ = true;
  const engine::RefPtr<GoodObject> self(this);
  engine::TaskQueue::main().post([self] { self->collect(); });
}

void GoodObject::collect() {
  // Comes first because it needs the picture and the parent, which removal takes away. The good is
  // still reported as collected when no flight can be shown.
  flyToCorner();
  FighterHooks::get().goodCollected(*good);
  setDead(true);
  removeFromParent();
}

void GoodObject::flyToCorner() {
  engine::Application* app = engine::Application::instance();
  engine::Scene* scene = app ? app->runningScene() : nullptr;
  // The flight uses a clone of the clip because the good itself is removed right after.
  engine::RefPtr<kx::AniPlayer> picture = clip() ? kx::AniPlayer::create(clip()->clone(false).get()) : nullptr;
  if (!scene || !picture) return;
  // No game object ticks this copy, so it has to advance its own animation.
  picture->setSelfUpdate(true);
  picture->setScale(aniPlayer->scaleX(), aniPlayer->scaleY());
  // From where the good is drawn, in the running scene's coordinates.
  engine::Vec2 from = getObjectScreenPosition();
  // The position is relative to the parent, while the copy becomes a child of the scene. Without a
  // parent it stays unconverted.
  if (const engine::Node* world = parent()) from = world->toWorld(from);
  picture->setPosition(from);
  scene->addChild(picture, kFlightZOrder);
  // The curve only changes pixels: its control point comes from the visual stream.
  engine::Random& visual = engine::Random::visual();
  // That is 227 plus the draw, and 120 plus the draw for y: draws of 150 and 100 give (377, 220).
  const float x = static_cast<float>(427 + visual.uniformInt(0, 400) - 200);
  const float y = static_cast<float>(240 + visual.uniformInt(0, 240) - 120);
  const engine::Vec2 control(x, y);
  // The curve and the spin share the first second; the fade starts at the goal, so the copy is
  // gone after 1.5 seconds.
  picture->runAction(engine::Sequence::of(
      engine::Spawn::of(engine::BezierTo::create(kFlightSeconds, control, control, kFlightGoal),
                        engine::RotateBy::create(kFlightSeconds, {0.0f, 0.0f, kSpinDegrees * kFlightFrames})),
      engine::fadeOut(kFlightFadeSeconds), engine::RemoveSelf::create()));
}

}  // namespace moq
