// The JSON form of "AIData.bin" and the strict reading of its bytes for `dump`:
//
//   {"format": "ai-data",
//    "conditionTypes": [{"id": 9, "elements": ["int32", "int32"]}],        // optional, see below
//    "actionTypes": [{"id": 0, "elements": ["string"]}],
//    "aiTypes": [
//      {"aiID": 0, "name": "hero", "states": [
//        {"name": "stand", "blocks": [
//          {"if": [{"cond": "CondOnEnterGroup"}],
//           "then": [{"action": "ActionPlayAniAction", "params": [[0, 3], 1]}]},
//          {"if": [{"cond": "CondKeyStateTest", "params": [0, 1], "or": true},
//                  {"cond": "CondKeyStateTest", "params": [1, 1]}],
//           "then": [{"action": "ActionChangeGroupT", "params": ["attack"]}],
//           "else": []}]}]}]}
//
// A condition or action names its type by the catalogue class or by its number; "params" holds its
// values in order, as the kinds of the type's schema entry say (an integer, a string, a list; a pair
// is a list of two). "or" is the condition's join to the next one (true, false or the Int8 itself).
// "aiID" is the type's position, checked when given. Element kinds are "int32" (code 0), "string" (1),
// "int16" (2), "pair" (5), "list" (6) or a plain code (3 reads as a string, 4 as an int16, any other
// code reads nothing and takes no value). A source without "conditionTypes" or "actionTypes" gets the
// schema of the game's catalogues, where every integer is an int32.
#pragma once

#include "tools/content/Json.h"
#include "tools/content/formats/AIDataWriter.h"

namespace content {

class DumpReader;

// Reads the file as the game does, refusing what the writer could not give back byte for byte
// (negative counts, a file that ends early). The bytes after the end are left in `in`.
AIDataSource readAIDataForDump(DumpReader& in);
void aiDataToJson(const AIDataSource& data, JsonOut out);
// Throws ContentError at the JSON path of the first thing the file cannot hold.
AIDataSource aiDataFromJson(const JsonIn& in);

}  // namespace content
