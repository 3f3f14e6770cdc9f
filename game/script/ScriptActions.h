// The actions of stage scripts, one class per action type, and the factory that builds one from a type
// and the values read for it. Parameters are kept in file order, as read (1-byte values unsigned, 2-byte
// values signed), except: the last value of every walk (the file holds the animation action + 1) is kept
// minus 1, the group count of several walks is not kept (the groups follow each other), and the mode of an
// animation change is kept as 0 or 1.
//
// A tile (tx, ty) names the centre of that map tile, (tx * W + W / 2, ty * H + H / 2) in whole pixels; an
// actor id names a placed object of the level. An action whose object does not exist does nothing.
//
// Type  class                              parameters                                         result kind
//  1    ScriptActionMoveObject             actor, -, tx, ty, speed, direction, action          1      3
//  2    ScriptActionTransmit               level, tx, ty, direction                            1      0
//  3    ScriptActionAddRoleItem            actor, tx, ty, direction                            1      0
//  4    ScriptActionDelRoleItem            actor                                               1      0
//  5    ScriptActionSetRoleActionItem      actor, action, mode, end action, fifth value        1      2
//  6    ScriptActionSetRolePropertyValue   property, set flag, value, actor                    0      0
// 10    ScriptActionDialog                 first value, actor, layout, portrait + 1, text      2      1
// 16    ScriptActionSetSystemVariate       variate or command, set flag, value                 0/1    0
// 22    ScriptActionCameraControl          command, value                                      1      0
// 23    ScriptActionMoveCameraToPt         tx, ty, -                                           0      0
// 24    ScriptActionCameraFollowObj        actor                                               0      0
// 25    ScriptActionMoveCameraToObj        actor, -                                            0      0
// 26    ScriptActionDelayTimer             frames                                              1      0
// 27    ScriptActionAutoTeach              tutorial                                            2      0
// 30    ScriptActionMulitMoveObject        groups of the seven values of type 1                1      0
// Types 34 and 38 are read and dropped; every other type builds nothing.
#pragma once

#include <memory>

#include "engine/core/Vec2.h"
#include "game/script/ScriptActionBase.h"
#include "game/script/ScriptBlock.h"

namespace moq::scriptAction {

enum ScriptActionType : int32_t {
  ActionMoveObject = 1,
  ActionTransmit = 2,
  ActionAddRoleItem = 3,
  ActionDelRoleItem = 4,
  ActionSetRoleActionItem = 5,
  ActionSetRolePropertyValue = 6,
  ActionDialog = 10,
  ActionSetSystemVariate = 16,
  ActionCameraControl = 22,
  ActionMoveCameraToPt = 23,
  ActionCameraFollowObj = 24,
  ActionMoveCameraToObj = 25,
  ActionDelayTimer = 26,
  ActionAutoTeach = 27,
  ActionMulitMoveObject = 30,
};

// The grouping kinds of getType.
enum ScriptActionKind : int32_t {
  KindPlain = 0,
  KindDialog = 1,
  KindAnimationChange = 2,
  KindWalk = 3,
};

// Variate indices of type 16 that are stage commands; every other index sets or changes that variate.
enum StageCommand : int32_t {
  CommandHudMode = 1,          // variate 1 = value, then the HUD switches the controls by it
  CommandScreenAnimation = 2,  // plays game-data number list `value` (class, action) once over the screen
  CommandEndStage = 3,         // the stage result (or the trial hero's form) pops up
  CommandSkillUnlock = 4,      // variate 4 set or changed, then the HUD refreshes its skill buttons
  CommandMainMenu = 5,
  CommandStageSelect = 6,
  CommandScriptForm = 7,  // the fight pauses while the script form `value` (game data 23) is up
  CommandHitAndHud = 8,   // the UI refreshes, then variate 8 = value
  CommandFirstStartDone = 10,
  CommandNothing = 15,
};

// Types 22: what the value is for.
enum ScreenCommand : int32_t {
  ScreenShakeValue = 0,
  ScreenShakeTime = 1,  // frames
  ScreenCloseBars = 2,  // percent of the cinematic bars
  ScreenOpenBars = 3,
  ScreenFadeIn = 4,  // hundredths of a second, whole seconds used
  ScreenFadeOut = 5,
};

// The centre of the tile in map pixels.
engine::Vec2 tileCentre(int32_t tx, int32_t ty);

// The action of that type and values as read from a block, or null for a type that builds nothing.
std::shared_ptr<ScriptActionBase> createScriptAction(const ScriptEntry& entry);

template <int32_t Type, int32_t Result, int32_t Kind = KindPlain>
class ScriptActionT : public ScriptActionBase {
 public:
  ScriptActionT() {
    type = Type;
    result = Result;
  }
  int32_t getType() const override { return Kind; }
};

class ScriptActionMoveObject : public ScriptActionT<ActionMoveObject, 1, KindWalk> {
 public:
  int32_t operator()() override;
};

class ScriptActionMulitMoveObject : public ScriptActionT<ActionMulitMoveObject, 1> {
 public:
  int32_t operator()() override;
};

class ScriptActionTransmit : public ScriptActionT<ActionTransmit, 1> {
 public:
  int32_t operator()() override;
};

class ScriptActionAddRoleItem : public ScriptActionT<ActionAddRoleItem, 1> {
 public:
  int32_t operator()() override;
};

class ScriptActionDelRoleItem : public ScriptActionT<ActionDelRoleItem, 1> {
 public:
  int32_t operator()() override;
};

class ScriptActionSetRoleActionItem : public ScriptActionT<ActionSetRoleActionItem, 1, KindAnimationChange> {
 public:
  int32_t operator()() override;
};

class ScriptActionSetRolePropertyValue : public ScriptActionT<ActionSetRolePropertyValue, 0> {
 public:
  int32_t operator()() override;
};

class ScriptActionDialog : public ScriptActionT<ActionDialog, 2, KindDialog> {
 public:
  int32_t operator()() override;
};

class ScriptActionSetSystemVariate : public ScriptActionT<ActionSetSystemVariate, 0> {
 public:
  int32_t operator()() override;
};

class ScriptActionCameraControl : public ScriptActionT<ActionCameraControl, 1> {
 public:
  int32_t operator()() override;
};

class ScriptActionMoveCameraToPt : public ScriptActionT<ActionMoveCameraToPt, 0> {
 public:
  int32_t operator()() override;
};

class ScriptActionCameraFollowObj : public ScriptActionT<ActionCameraFollowObj, 0> {
 public:
  int32_t operator()() override;
};

class ScriptActionMoveCameraToObj : public ScriptActionT<ActionMoveCameraToObj, 0> {
 public:
  int32_t operator()() override;
};

class ScriptActionDelayTimer : public ScriptActionT<ActionDelayTimer, 1> {
 public:
  int32_t operator()() override;
};

class ScriptActionAutoTeach : public ScriptActionT<ActionAutoTeach, 2> {
 public:
  int32_t operator()() override;
};

}  // namespace moq::scriptAction
