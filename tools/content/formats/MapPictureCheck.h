// What `check` asks of an item file's pictures: each is a picture "vfs/<name>.png" of the content that
// decodes, and each module names a picture of the list.
#pragma once

#include <string>
#include <vector>

#include "component/map/MapData.h"
#include "tools/content/Format.h"

namespace content {

void checkPictures(const std::vector<std::string>& pictures, const std::vector<kx::ModuleData>& modules,
                   const std::string& file, CheckReport& report);

}  // namespace content
