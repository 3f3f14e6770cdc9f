/*
 * Finds a shown control on the fight HUD and turns it into a world point to touch. Both searches
 * start at the HUD form and walk down its elements; without the HUD they find nothing and the
 * answer is empty.
 */
#include "game/ui/FightHudTouchPoints.h"

#include <algorithm>
#include <cmath>

#include "component/ui/UIManager.h"
#include "engine/widgets/WidgetTouch.h"
#include "game/ui/FormGameFightUI.h"
#include "game/ui/UIButton.h"
#include "game/ui/UIJoyStick.h"
#include "game/ui/UISkillButton.h"

namespace moq {

namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

kx::UIBase* hud() {
  return kx::UIManager::getInstance().getFormByName(FormGameFightUI::kFormName);
}

// Depth first, a control before its elements, so the first match in element order wins. A control
// that fails the test is still searched inside.
template <class T, class Test>
T* findShown(kx::UIBase* control, const Test& test) {
  if (!control) return nullptr;
  if (auto* found = dynamic_cast<T*>(control); found && engine::ui::isVisibleInTree(*found) && test(*found))
    return found;
  for (kx::UIBase* element : control->getElements()) {
    if (T* found = findShown<T>(element, test)) return found;
  }
  return nullptr;
}

}  // namespace

std::optional<engine::Vec2> FightHudTouchPoints::joystick(float degrees, int strength) {
  UIJoyStick* stick = findShown<UIJoyStick>(hud(), [](const UIJoyStick&) { return true; });
  if (!stick) return std::nullopt;
  // The strength grows with the square of the distance: the distance is the root of its share.
  const float reach = stick->getRadius() * std::sqrt(float(std::clamp(strength, 0, 100)) / 100.0f);
  // Sine goes to x and cosine to y because the angle runs clockwise from up: 90 degrees at
  // strength 25 gives half the radius to the right and practically nothing upward.
  const float angle = degrees * kDegreesToRadians;
  return stick->toWorld(engine::Vec2(std::sin(angle) * reach, std::cos(angle) * reach));
}

std::optional<engine::Vec2> FightHudTouchPoints::button(int controlKey) {
  kx::UIBase* form = hud();
  // A plain button inside a skill button is passed over here, so that its key is answered by the
  // skill button around it in the second search.
  if (UIButton* plain = findShown<UIButton>(form, [controlKey](const UIButton& b) {
        return b.getControlKey() == controlKey && !dynamic_cast<const UISkillButton*>(b.parent());
      }))
    return plain->toWorld(engine::Vec2());
  if (UISkillButton* skill = findShown<UISkillButton>(form, [controlKey](const UISkillButton& s) {
        return s.getButton() && s.getButton()->getControlKey() == controlKey;
      }))
    return skill->toWorld(engine::Vec2());
  return std::nullopt;
}

}  // namespace moq
