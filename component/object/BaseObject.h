// Everything that stands on a map: an engine node at a map position (x, depth) with a facing, an owned
// animation player, boxes for activation, collision and attack, a side (group) and a table of numbered
// properties. Placed objects are made from their record in the level's scene data; run-time objects
// (drops, flyers) have actor id -1.
//
// Every object gets a creation serial when it is made. Object sets are ordered by it, so that going
// through them gives the same order on every run, whatever addresses the objects landed at.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "component/object/ObjectProperty.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"

namespace kx {

class AniPlayer;

class BaseObject : public engine::Node {
 public:
  enum Dir : uint8_t { Left = 0, Right = 1 };

  BaseObject();
  ~BaseObject() override;

  uint64_t serial() const { return serial_; }

  // Reads the placement record of the scene data: false for a negative actor id.
  virtual bool initWithActorID(int actorID);
  virtual void initAfterCreate() {}
  // The map position in engine coordinates (y flipped by the design height) less the camera offset.
  virtual engine::Vec2 getObjectScreenPosition() const;
  virtual engine::Vec2 getObjectCameraPosition() const { return position; }
  // Inserts or replaces.
  virtual void setObjectProperty(int id, float value);
  virtual engine::Rect getAttackBox() = 0;
  virtual engine::Rect getCollisionBox() = 0;
  virtual void initAI() {}
  virtual void doAILogic() {}
  virtual void doScriptLogic() {}
  virtual bool isKeyFrameDataNeedToDeal() { return false; }
  virtual bool doKeyFrameLogicWithOutCheckSamePlaneTo(BaseObject* target) { return false; }
  virtual bool doKeyFrameLogicWithOnlyCheckSamePlaneTo(BaseObject* target) { return false; }
  virtual bool doKeyFrameLogicTo(BaseObject* target) { return false; }
  virtual bool checkSamePlane(BaseObject* other) { return false; }
  virtual std::string getObjectTypeString() const { return "baseObject"; }
  // Setting it hides the node.
  virtual void setDead(bool isDead);

  // Mirrors the animation for Left.
  void setObjectDir(Dir value);
  Dir getObjectDir() const { return dir; }
  // Plays another action and remembers the one before; needs an animation player.
  void setObjectActionID(int action);
  // Adds to an existing entry only: an absent id stays absent.
  void changeObjectProperty(int id, float delta);
  // The value, or -1 when the object does not have that property.
  float getObjectProperty(int id) const;
  bool hasObjectProperty(int id) const { return properties.count(id) != 0; }
  // activateBoxRel moved by the position, stored in activateBox.
  engine::Rect getActivateBox();
  AniPlayer* getAniPlayer() const { return aniPlayer.get(); }

  int32_t actorID = -1;
  int32_t copySource = -1;
  int32_t classIndex = -1;
  int32_t baseInfo5 = -1;
  int32_t actionID = -1;
  int32_t prevActionID = -1;
  int32_t baseInfo4 = -1;
  int32_t placementFlags = 0;
  int32_t groupID = -1;
  int32_t dataType = -1;
  int32_t dataIndex = -1;
  int32_t aiID = -1;
  int32_t forcedZOrder = -1;
  Dir dir = Right;
  std::string className;
  engine::Vec2 position;
  engine::Vec2 initPosition;
  engine::RefPtr<AniPlayer> aniPlayer;
  engine::Vec2 moveOffset;
  engine::Rect activateBox;
  engine::Rect activateBoxRel;
  engine::Rect collisionBoxCache;
  engine::Rect attackBoxCache;
  std::map<int32_t, float> properties;
  bool dead = false;

 private:
  uint64_t serial_;
};

// Orders object sets by creation serial.
struct BySerial {
  using is_transparent = void;
  template <class A, class B>
  bool operator()(const A& a, const B& b) const {
    return serialOf(a) < serialOf(b);
  }

 private:
  static uint64_t serialOf(const BaseObject* object) { return object->serial(); }
  static uint64_t serialOf(const engine::RefPtr<BaseObject>& object) { return object->serial(); }
};

}  // namespace kx
