// A lock-screen field: an invisible area of the level that, once active, keeps the camera and its
// fighters in an arena until every fighter that belongs to it is dead, optionally against a countdown.
// Fighters name their field in their placement; they activate with it and count themselves in and out of
// it (memberCount).
//
// Its placement's extra values (group 14) say when it becomes active (0: the hero's x within the
// activation box; 1: the camera's view meets the box; 2: at once), which edges of the view it locks
// (1 left, 2 right, 3 both), the portal it reveals and the next field it enables when it closes, whether
// it starts enabled, whether closing keeps the lock, and its countdown in seconds (negative: the time the
// field before it left over).
//
// One frame: while active, its stage scripts; nothing more once closed; else the activation check and
// the close check. A field is disabled, enabled (at the start, by the field before it or by a script
// that brings it in), active, then closed (dead) for the rest of the level.
#pragma once

#include <cstdint>

#include "game/object/GameObject.h"
#include "game/object/TransmitObject.h"

namespace moq {

class ControlFieldObject : public GameObject {
 public:
  // Extra values of the placement (scene data base information 14 on).
  enum ExInfo : int {
    EX_ActivateMode = 0,
    EX_LockMode = 1,
    EX_Portal = 2,
    EX_NextField = 3,
    EX_StartsEnabled = 5,
    EX_KeepLock = 6,
    EX_TimerSeconds = 7,
  };

  static engine::RefPtr<ControlFieldObject> create() { return engine::makeRef<ControlFieldObject>(); }

  std::string getObjectTypeString() const override { return "controlFieldObject"; }

  // The plain object's start and the placement's extra values; the links to the next field and the
  // portal, and the enabled flag, on the main thread's next turn (when every placed object exists).
  void initAfterCreate() override;
  void update(float dt) override;
  // Enabled and not yet active: active by its mode, releasing the lock of the field before it first.
  void doCheckActiveLogic();
  // Active with no member left: closed (see the file comment).
  void doCheckCloseLogic();
  // The countdown and the camera lock of an active field.
  void doLockScreenLogic();
  void doUnLockScreenLogic();
  // Stores the flag only: a field is invisible and blocks nothing.
  void setDead(bool isDead) override { dead = isDead; }
  // A script brought it in: it is enabled.
  void activateByScript() override { enabled = true; }

  int32_t activateMode = 0;
  int32_t lockMode = 0;
  bool startsEnabled = false;
  bool keepLock = false;
  int32_t timerSeconds = 0;
  bool enabled = false;
  bool active = false;
  // Fighters of this field still alive.
  int32_t memberCount = 0;
  engine::WeakRef<ControlFieldObject> nextField;
  engine::WeakRef<ControlFieldObject> previousField;
  engine::WeakRef<TransmitObject> portal;

 private:
  void readPlacementExInfo();
  void resolveLinks();
  bool activationRuleHolds() const;
  void close();

  int32_t portalActor_ = -1;
  int32_t nextFieldActor_ = -1;
};

}  // namespace moq
