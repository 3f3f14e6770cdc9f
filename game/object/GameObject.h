// A plain object of the level: it plays its animation, can carry a height above the ground, has an
// extra collision box for obstacles and the groups its attack is aimed at. Its boxes come from the
// animation's current frame, mirrored for Left and moved to the object. Placed objects of class AI
// id 1 are GameObjects; the fighters derive from it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "component/object/BaseObject.h"
#include "component/object/GameObjectManager.h"
#include "engine/core/Color.h"
#include "game/object/ObjectAIMachine.h"

namespace moq {

class GameObject : public kx::BaseObject {
 public:
  static engine::RefPtr<GameObject> create() { return engine::makeRef<GameObject>(); }
  // The classes the registry makes by class AI id: 0 fighters, 1 plain objects, 2 portals, 3 lock-screen
  // fields, 200 debris.
  static void registerObjectClasses(kx::GameObjectManager& manager);

  // Without an animation player the box is (-1, -1, -1, -1); a box of negative width (none) is
  // answered as it is; else mirrored for Left, moved by x and in depth by y + height.
  engine::Rect getAttackBox() override;
  engine::Rect getCollisionBox() override;
  std::string getObjectTypeString() const override { return "gameObejct"; }
  // Creates the animation player from the class name when there is none, shows the object when its
  // placement says so, sets Fixed and Obstacle from the placement flags, and starts the per-frame update.
  void initAfterCreate() override;
  // Also stops blocking the way of others.
  void setDead(bool isDead) override;

  virtual engine::Rect getCollisionExBox() { return collisionExBoxAbs; }
  virtual void doLogicWhenKeyFrameValid() {}
  virtual void doSlowMotionLogic() {}
  virtual void doCheckObjectPropertyLogic() {}
  // Puts the node at its ground point on screen, lifts the animation by the height, and orders it by
  // depth (or by forcedZOrder when that is 0 or more).
  virtual void doUpdataPostionLogic();

  // True when `other` has its back to this object: other stands left of it facing Left, or right of
  // it facing Right.
  bool isBehindObject(const GameObject* other) const;
  void resetEnemyGroupIDs(std::vector<int32_t> groups) { enemyGroupIDs = std::move(groups); }
  // Whether the current attack (the groups in enemyGroupIDs) may strike `target`. Never the object
  // itself. -1 in the list aims at every group but the attacker's own and the neutral group 0, and an
  // attacker of group -2 then strikes every object; otherwise the target's group must be listed and
  // not 0.
  bool isAimedAt(const kx::BaseObject* target) const;
  // The attack of the current animation entry against the active objects it is aimed at (the groups
  // are stored as enemyGroupIDs), on the entry's first update only: every such object is offered the
  // pull and skill contact; one that is another visible, living object on the same plane also the guard
  // and grab test, and then the blow when the attack box meets its collision box. After a landed blow
  // doLogicWhenKeyFrameValid runs once. Answers the number of blows that landed.
  int attackWithCurrentFrame(std::vector<int32_t> groups);
  // The pass of an attack over the active objects it is aimed at (as attackWithCurrentFrame, with the
  // guard and grab test only when `guardAndGrab`); `landed` runs after each blow that landed. Answers
  // the number of blows that landed.
  int offerAttackToActiveObjects(const engine::Rect& attackBox, bool guardAndGrab,
                                 const std::function<void(kx::BaseObject&)>& landed = {});
  // Leaves an after-image of the object fading over n tenths of a second (below 1: two seconds), made
  // by the installed fighter hooks.
  void createAndAddObjectShadow(int n);

  // Nothing while the fight is paused; else the script trigger, the placement, one animation tick and,
  // for the camera's focus object, the camera's follow rule.
  void update(float dt) override;
  // Checks the object's stage-script steps and queues the actions of the one that fires.
  void doScriptLogic() override;
  // A script brought the object in (shown and placed it). Fighters make themselves activate at their next
  // activation check and screen-lock fields arm themselves; a plain object does nothing more.
  virtual void activateByScript() {}

  float height = 0.0f;
  float headOffset = 0.0f;
  std::vector<int32_t> enemyGroupIDs;
  engine::Rect collisionExBox;
  engine::Rect collisionExBoxAbs;
  engine::Color4B afterImageColor{0, 0, 0, 255};
  std::unique_ptr<ObjectAIMachine> aiMachine;
  // Stage-script state; the script itself is baseInfo5 (negative: none). The next step to check, where the
  // condition test is reading, and whether a fired step waits to be queued.
  int32_t scriptStepIndex = 0;
  int32_t scriptReadPosition = 0;
  bool scriptRunning = false;

 private:
  engine::Rect placeBox(engine::Rect box) const;
};

}  // namespace moq
