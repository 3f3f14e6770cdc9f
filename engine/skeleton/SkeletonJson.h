// Reads a skeleton JSON file (the editor's export, in the syntax of editor versions 3.x or 4.x) into
// SkeletonData, with the regions of its attachments found in an atlas. Bad input (a missing bone, a
// cycle of parents, an index out of range, a number that is not finite, a region the atlas lacks) is
// refused with a message naming the JSON path; the reader never crashes on it. Parts of the format this
// runtime does not play (constraints, physics, two-colour tints, clipping, paths, points, frame
// sequences) are left out, each noted in ignored().
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

class SkeletonJson {
 public:
  explicit SkeletonJson(const Atlas& atlas) : atlas_(atlas) {}

  // Null with `error` set ("$.slots[2].bone: no bone named \"arm\"") when the text is not a skeleton
  // that can be played.
  std::shared_ptr<SkeletonData> read(std::string_view json, std::string& error);
  // The same from a file found through the asset search paths.
  std::shared_ptr<SkeletonData> readFile(const std::string& path, std::string& error);

  // What the last read left out, one line each with its JSON path.
  const std::vector<std::string>& ignored() const { return ignored_; }

 private:
  const Atlas& atlas_;
  std::vector<std::string> ignored_;
};

}  // namespace engine::skeleton
