// The pieces the three map formats share in the content tool: the JSON forms of grids, property lists,
// picture lists and modules, and their reading for dumps.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tools/content/Json.h"
#include "tools/content/formats/FormatSupport.h"
#include "tools/content/formats/MapWriter.h"

namespace content {

// An Int8 count of the item files; a negative one is refused (the game reads it as 0).
int count8(DumpReader& in, const char* what);

std::vector<std::vector<int>> readGrid(const JsonIn& in, int width, int height);
void writeGrid(JsonOut out, const std::vector<std::vector<int>>& rows);

// {"key": value, ...} keyed by layer property name or number, in file order (repeated keys kept).
std::vector<std::pair<int, int>> readProperties(const JsonIn& in, int minKey, int maxKey);
void writeProperties(JsonOut out, const std::vector<std::pair<int, int>>& properties);

std::vector<std::string> readPictures(const JsonIn& in);
std::vector<MapModuleSource> readModules(const JsonIn& in);
void writeModules(JsonOut out, const std::vector<MapModuleSource>& modules);
// The pictures and modules of an item file from the dump reader.
std::vector<std::string> dumpPictures(DumpReader& in);
std::vector<MapModuleSource> dumpModules(DumpReader& in);

}  // namespace content
