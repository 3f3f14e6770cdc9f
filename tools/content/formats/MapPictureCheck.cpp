/*
 * Reports pictures of an item file that cannot be used and modules whose picture index lies
 * outside the list, each with its JSON path.
 */
#include "tools/content/formats/MapPictureCheck.h"

#include "tools/content/formats/ReferenceCheck.h"

namespace content {

void checkPictures(const std::vector<std::string>& pictures, const std::vector<kx::ModuleData>& modules,
                   const std::string& file, CheckReport& report) {
  for (size_t i = 0; i < pictures.size(); ++i) {
    checkPictureReference(kx::MapData::picturePath(pictures[i]), file, "$.pictures[" + std::to_string(i) + "]", report);
  }
  for (size_t i = 0; i < modules.size(); ++i) {
    const int picture = modules[i].imageIndex;
    // With two pictures, indices 0 and 1 pass, while 2 and -1 are reported.
    if (picture < 0 || static_cast<size_t>(picture) >= pictures.size()) {
      report.problem(file, "$.modules[" + std::to_string(i) + "].picture: names no picture " + std::to_string(picture));
    }
  }
}

}  // namespace content
