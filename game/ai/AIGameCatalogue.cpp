/*
 * Binds the type numbers in the AI data to the condition and action classes, and builds machines
 * from them. Two constant tables hold the pairs; getCondDict() and getActionDict() expose them as
 * spans, while gameAIMachineIniter() hands both to the builder together with the data.
 * initGameAIMachine() runs the whole path: check the id, fill the machine, then enter its first
 * group.
 */
#include "game/ai/AIGameCatalogue.h"

#include "game/ai/action/ActionAttackGameObjectByAniAtkSequence.h"
#include "game/ai/action/ActionBreak.h"
#include "game/ai/action/ActionChangeDirByMoveDir.h"
#include "game/ai/action/ActionChangeGameObjectDirByJoy.h"
#include "game/ai/action/ActionChangeGroupT.h"
#include "game/ai/action/ActionCreateObjShadow.h"
#include "game/ai/action/ActionFaceToTargetObject.h"
#include "game/ai/action/ActionMoveGameObjectByCondDistanceGameObjectGroup.h"
#include "game/ai/action/ActionMoveGameObjectByJoy.h"
#include "game/ai/action/ActionPlayAniAction.h"
#include "game/ai/action/ActionSetGameDataInContextEx.h"
#include "game/ai/action/ActionSetGameObjectGroupID.h"
#include "game/ai/action/ActionTeleport.h"
#include "game/ai/action/ActionUseSkill.h"
#include "game/ai/cond/CondAlways.h"
#include "game/ai/cond/CondAniActionStateTest.h"
#include "game/ai/cond/CondContextDataInGameTest.h"
#include "game/ai/cond/CondGroupTimerTest.h"
#include "game/ai/cond/CondJoyStateTest.h"
#include "game/ai/cond/CondKeyStateTest.h"
#include "game/ai/cond/CondMoveBoundaryTest.h"
#include "game/ai/cond/CondObjAnimationActionTest.h"
#include "game/ai/cond/CondObjFindTest.h"
#include "game/ai/cond/CondObjFloatingTest.h"
#include "game/ai/cond/CondObjPropertyExTest.h"
#include "game/ai/cond/CondObjPropertyTest.h"
#include "game/ai/cond/CondObjectsDirTest.h"
#include "game/ai/cond/CondOnEnterGroup.h"
#include "game/ai/cond/CondPreGroupNameTest.h"
#include "game/ai/cond/CondRandomValueTest.h"

namespace moq {

namespace {

using kx::AIActionUnit;
using kx::AICondUnit;

// The number given to each entry equals its position, 0 to 15 without gaps. Files store these
// numbers, so renumbering an entry changes what existing data means; append new types at the end
// with the next number, 16.
constexpr AICondUnit kConds[] = {
    AICondUnit::of<CondAlways>(0),
    AICondUnit::of<CondOnEnterGroup>(1),
    AICondUnit::of<CondGroupTimerTest>(2),
    AICondUnit::of<CondPreGroupNameTest>(3),
    AICondUnit::of<CondRandomValueTest>(4),
    AICondUnit::of<CondContextDataInGameTest>(5),
    AICondUnit::of<CondAniActionStateTest>(6),
    AICondUnit::of<CondObjAnimationActionTest>(7),
    AICondUnit::of<CondJoyStateTest>(8),
    AICondUnit::of<CondKeyStateTest>(9),
    AICondUnit::of<CondObjFloatingTest>(10),
    AICondUnit::of<CondObjFindTest>(11),
    AICondUnit::of<CondObjPropertyTest>(12),
    AICondUnit::of<CondMoveBoundaryTest>(13),
    AICondUnit::of<CondObjectsDirTest>(14),
    AICondUnit::of<CondObjPropertyExTest>(15),
};

// Numbered separately from the conditions: 4 here is ActionPlayAniAction, while condition 4 is
// CondRandomValueTest.
constexpr AIActionUnit kActions[] = {
    AIActionUnit::of<ActionChangeGroupT>(0),
    AIActionUnit::of<ActionBreak>(1),
    AIActionUnit::of<ActionSetGameDataInContextEx>(2),
    AIActionUnit::of<ActionSetGameObjectGroupID>(3),
    AIActionUnit::of<ActionPlayAniAction>(4),
    AIActionUnit::of<ActionChangeGameObjectDirByJoy>(5),
    AIActionUnit::of<ActionMoveGameObjectByJoy>(6),
    AIActionUnit::of<ActionAttackGameObjectByAniAtkSequence>(7),
    AIActionUnit::of<ActionMoveGameObjectByCondDistanceGameObjectGroup>(8),
    AIActionUnit::of<ActionFaceToTargetObject>(9),
    AIActionUnit::of<ActionCreateObjShadow>(10),
    AIActionUnit::of<ActionUseSkill>(11),
    AIActionUnit::of<ActionChangeDirByMoveDir>(12),
    AIActionUnit::of<ActionTeleport>(13),
};

}  // namespace

// The span views a table of static lifetime, so callers may keep it.
std::span<const kx::AICondUnit> getCondDict() {
  return kConds;
}

std::span<const kx::AIActionUnit> getActionDict() {
  return kActions;
}

kx::AIMachineIniter gameAIMachineIniter(const kx::AIDataManager& data) {
  return kx::AIMachineIniter(kConds, kActions, data);
}

bool initGameAIMachine(kx::AINameMachine& machine, int aiID) {
  // Tested before the builder runs, so an unknown id returns with the machine untouched. The
  // builder below uses its default data, the same instance that is asked here.
  if (!kx::AIDataManager::getInstance().getAIType(aiID)) return false;
  gameAIMachineIniter().initByEditorAIID(machine, aiID);
  // front() on an empty list is undefined, so this must come before the group change. Unlike the
  // exit above, the machine has already been through the builder here.
  if (machine.units.empty()) return false;
  // The first unit in the list decides the starting group: with units "idle" and "walk" the
  // machine starts in "idle".
  machine.changeGroup(machine.units.front().name);
  return true;
}

}  // namespace moq
