#include "app/FightBot.h"

#include <cmath>
#include <limits>

#include "component/map/MapManager.h"
#include "component/object/GameObjectManager.h"
#include "component/object/ObjectProperty.h"
#include "component/ui/UIManager.h"
#include "engine/core/Application.h"
#include "engine/widgets/WidgetTouch.h"
#include "game/object/FightObject.h"
#include "game/object/GameManager.h"
#include "game/script/ScriptDialogPanel.h"
#include "game/ui/FormDialogUI.h"

namespace app {

namespace {

constexpr int kEnemyGroup = 2;
constexpr float kDegreesPerRadian = 57.29578f;
// The right edge the hero runs to when nobody is up, short of the map's last pixels.
constexpr float kEdgeMargin = 40.0f;

// The dialog form or the scripts' own dialog panel when it is waiting for its line to be read.
bool dialogWaiting() {
  if (const auto* form = kx::UIManager::getInstance().getPopUpForm<moq::FormDialogUI>("dialog"))
    if (engine::ui::isVisibleInTree(*form) && form->isTouchEnable()) return true;
  engine::Application* application = engine::Application::instance();
  engine::Scene* scene = application ? application->runningScene() : nullptr;
  if (!scene) return false;
  for (const auto& child : scene->children()) {
    if (const auto* panel = dynamic_cast<const moq::ScriptDialogPanel*>(child.get()))
      if (panel->isVisible() && panel->isTakingTouches()) return true;
  }
  return false;
}

bool fighting(const kx::BaseObject& object) {
  const auto* fighter = dynamic_cast<const moq::FightObject*>(&object);
  return fighter && fighter->groupID == kEnemyGroup && fighter->activated && !fighter->dead && fighter->isVisible() &&
         fighter->getObjectProperty(kx::Hp) > 0;
}

// Degrees clockwise from up for a step of (dx, depth): depth grows downward on the ground.
int angleOf(float dx, float dDepth) {
  float degrees = std::atan2(dx, -dDepth) * kDegreesPerRadian;
  if (degrees < 0) degrees += 360.0f;
  return static_cast<int>(std::lround(degrees)) % 360;
}

}  // namespace

FightIntent FightBot::decide() {
  ++frame_;
  FightIntent intent;
  if (dialogWaiting()) {
    intent.readDialog = true;
    return intent;
  }
  moq::GameManager& driver = moq::GameManager::getInstance();
  const moq::FightObject* hero = driver.getHero();
  if (!hero || hero->dead || driver.isPaused() || driver.getScriptPause() || driver.fightOver) {
    pressedLastFrame_ = false;
    return intent;
  }

  const kx::BaseObject* target = nullptr;
  float best = std::numeric_limits<float>::max();
  for (const auto& object : kx::GameObjectManager::getInstance().activedObjects) {
    if (!fighting(*object)) continue;
    const float cost =
        std::fabs(object->position.x - hero->position.x) + 2 * std::fabs(object->position.y - hero->position.y);
    if (cost < best) {
      best = cost;
      target = object.get();
    }
  }

  const engine::Vec2 at = hero->position;
  if (!target) {
    const float edge = float(kx::MapManager::getInstance().getMapWidthByPixel()) - kEdgeMargin;
    if (at.x < edge) intent = {true, 90, kRunStrength};
    return intent;
  }
  // Stay on the side the hero is on; the blow reaches from there.
  const float side = at.x <= target->position.x ? -1.0f : 1.0f;
  const float dx = target->position.x + side * kStrikeDistance - at.x;
  const float dDepth = target->position.y - at.y;
  const bool lined = std::fabs(dx) <= kLineUpSlack && std::fabs(dDepth) <= kDepthSlack;
  const bool facing = (hero->dir == kx::BaseObject::Right) == (side < 0);
  if (!lined) {
    const float far = std::hypot(dx, dDepth);
    intent = {true, angleOf(dx, std::fabs(dDepth) <= kDepthSlack ? 0.0f : dDepth),
              far > kRunDistance ? kRunStrength : kWalkStrength};
  } else if (!facing) {
    // A touch of the joystick toward the enemy turns the hero.
    intent = {true, side < 0 ? 90 : 270, kWalkStrength};
  } else if (!pressedLastFrame_ && frame_ - lastPress_ >= kPressEvery) {
    intent.attack = true;
    lastPress_ = frame_;
  }
  pressedLastFrame_ = intent.attack;
  return intent;
}

}  // namespace app
