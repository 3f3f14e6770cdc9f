// The JSON form of "teachData.bin" and the strict reading of its bytes for `dump`:
//
//   {"format": "teach-data",
//    "sourceTypes": [{"name": "tap", "elements": ["rect", "list", "int", ...]}, ...],  // optional, see below
//    "tutorials": [
//      [{"type": "tap", "target": [40, 330, 120, 120], "showMask": 1, "maskOpacity": 160,
//        "cutOutPicture": "vfs/hole.png", "alphaThreshold": 0.5, "showBubble": 1, "bubbleText": "Move",
//        "bubbleArea": [200, 300, 260, 60], "passThrough": 1},
//       {"type": "wait", "endFrame": 30},
//       {"type": 7, "values": [12, null, "text"]}]]}
//
// A tutorial is the list of its steps. A step names its source type by name (when the file's source
// types have that name once) or by position. Steps of the game's five kinds (tap, drag, wait,
// maskAction, showMask) give their values by the element names of that kind; a value left out takes its
// usual value (0, "", [0, 0, 0, 0], -1 for node actions, [-1, -1] for an animation pair). "values"
// gives them by position instead, one per position of the file (null where the kind reads nothing), and
// is what any other step uses. Values by kind: "int" an integer, "string" a string, "rect" [x, y, width,
// height], "float" the decimal (1.5 is stored as 150), "pair" [UI animation file id, action], "list" and
// "action" an integer, "point" [x, y] as decimals. Element kinds outside these are given as numbers.
// A source without "sourceTypes" gets the game's five, in their order, with their element kinds.
#pragma once

#include "tools/content/Json.h"
#include "tools/content/formats/TeachDataWriter.h"

namespace content {

class DumpReader;

// The game's five source types as the file declares them.
std::vector<TeachDataSource::SourceType> standardTeachSourceTypes();

// Reads the file as the game does, refusing what the writer could not give back byte for byte (negative
// counts, a step of an undeclared source type, a file that ends early). The bytes after the end are left
// in `in`.
TeachDataSource readTeachDataForDump(DumpReader& in);
void teachDataToJson(const TeachDataSource& data, JsonOut out);
// Throws ContentError at the JSON path of the first thing the file cannot hold.
TeachDataSource teachDataFromJson(const JsonIn& in);

}  // namespace content
