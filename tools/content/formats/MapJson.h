// The pieces the three map formats share in the content tool: a strict reader for dumps (a file that
// would not build back to the same bytes is refused rather than dumped), and the JSON forms of grids,
// property lists, picture lists and modules.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "component/editorData/InputStream.h"
#include "tools/content/Json.h"
#include "tools/content/formats/MapWriter.h"

namespace content {

class MapDumpReader {
 public:
  MapDumpReader(const engine::Bytes& bytes, std::string what) : in_(bytes), what_(std::move(what)) {}

  kx::InputStream& in() { return in_; }
  // A count that must not be negative and whose elements (minBytes each at least) must fit.
  int count(int value, uint32_t minBytes, const std::string& name);
  // A StringUTF8 whose length must not be negative (the game reads one as "" and would not write it back).
  std::string string(const std::string& name);
  // Throws when the bytes ran out or more follow the file.
  void finish();

 private:
  kx::InputStream in_;
  std::string what_;
};

std::vector<std::vector<int>> readGrid(const JsonIn& in, int width, int height);
void writeGrid(JsonOut out, const std::vector<std::vector<int>>& rows);

// {"key": value, ...} with integer keys, in file order (repeated keys kept).
std::vector<std::pair<int, int>> readProperties(const JsonIn& in, int minKey, int maxKey);
void writeProperties(JsonOut out, const std::vector<std::pair<int, int>>& properties);

std::vector<std::string> readPictures(const JsonIn& in);
std::vector<MapModuleSource> readModules(const JsonIn& in);
void writeModules(JsonOut out, const std::vector<MapModuleSource>& modules);
// The pictures and modules of an item file from the dump reader.
std::vector<std::string> dumpPictures(MapDumpReader& reader);
std::vector<MapModuleSource> dumpModules(MapDumpReader& reader);

}  // namespace content
