#include "tools/content/formats/MapPictureCheck.h"

namespace content {

void checkPictures(const std::vector<std::string>& pictures, const std::vector<kx::ModuleData>& modules,
                   const std::string& file, CheckReport& report) {
  for (const std::string& picture : pictures) {
    const std::string path = kx::MapData::picturePath(picture);
    if (!engine::Assets::shared().exists(path)) report.problem(file, "picture " + path + " is missing");
  }
  for (size_t i = 0; i < modules.size(); ++i) {
    const int picture = modules[i].imageIndex;
    if (picture < 0 || static_cast<size_t>(picture) >= pictures.size()) {
      report.problem(file, "module " + std::to_string(i) + " names no picture " + std::to_string(picture));
    }
  }
}

}  // namespace content
