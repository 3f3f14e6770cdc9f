// The readable JSON form of one stage-script step: its trigger, its conditions and its actions by name.
//
//   {"trigger": "heroInBox",
//    "conditions": [{"variate": 8, "compare": "==", "value": 1},
//                   {"actor": 3, "property": "Hp", "compare": "<=", "value": 0}],
//    "actions": [{"action": "dialog", "actor": 2, "layout": false, "portrait": 0, "text": 0},
//                {"action": "walk", "actor": 0, "tile": [12, 12], "speed": 4, "dir": "right", "animation": 0},
//                {"action": "variate", "variate": "endStage", "set": true, "value": 0}]}
//
// Triggers: "heroInBox" 0, "buttonInBox" 1, "none" 2, "dead" 3, "heroOutside" 5, or a number. Compare
// codes: ">" 0, ">=" 1, "==" 2, "<=" 3, "<" 4, "!=" 5, or a number. A condition or an action of a type
// without a name here is {"type": N, "values": [...]} with its values in file order.
//
// Actions (the type in brackets), with their members in file order; "unused", "first" and "extra" are
// values the game does not read and may be left out (0):
//   walk (1): actor, unused, tile [x, y], speed, dir, animation (the action played while walking)
//   walks (30): "walks": a list of walk objects without "action"
//   changeLevel (2): level, tile, dir           bringIn (3): actor, tile (0 or less: where it was placed), dir
//   hide (4): actor                             animation (5): actor, animation, mode, endAnimation, extra
//   property (6): property, set, value, actor   dialog (10): first, actor, layout, portrait, text
//   variate (16): variate (a number, or a stage command: hudMode 1, screenAnimation 2, endStage 3,
//     skillUnlock 4, mainMenu 5, stageSelect 6, scriptForm 7, hitAndHud 8, firstStartDone 10, nothing 15),
//     set, value
//   screen (22): command (shakeValue, shakeTime, closeBars, openBars, fadeIn, fadeOut, or a number), value
//   cameraToTile (23): tile, unused             cameraFollow (24): actor
//   cameraToActor (25): actor, unused           delay (26): frames            tutorial (27): index
// "dir" is "left" (0), "right" (1) or a number; "set" and "layout" are true, false or a byte.
// "animation" of a walk and "portrait" of a dialog are the action itself (the file holds it plus 1).
//
// A block that its tables cannot take apart exactly (cut short, a type without a size, bytes after its
// last entry) is kept as "conditionBytes" or "actionBytes", the whole block in hex.
#pragma once

#include "game/script/ScriptBlock.h"
#include "tools/content/Json.h"
#include "tools/content/NameTable.h"

namespace content {

void scriptStepToJson(const moq::ScriptBytes& condition, const moq::ScriptBytes& action, JsonOut& step);
// The two blocks of a step object.
moq::ScriptBytes scriptConditionFromJson(const JsonIn& step);
moq::ScriptBytes scriptActionFromJson(const JsonIn& step);

// The names of actions and of the stage commands, shared with the checks.
const NameTable& scriptActionNames();
const NameTable& scriptStageCommandNames();

}  // namespace content
