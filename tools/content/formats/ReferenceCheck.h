// What `check` follows from a file to the files it names, the way the game would look them up: the
// animation of a class name, the pictures of animations and map items (each decoded, as the texture
// cache would decode it), the item files of a map. A target that is missing or broken is reported at
// the file and JSON path that name it; the target itself is checked on its own as well.
#pragma once

#include <string>

#include "tools/content/Format.h"

namespace content {

// A class name stands for ANIMATION/<name>.actor (loaded through the game's loader) or, failing that,
// ANIMATION/<name>.sp.
void checkAnimationReference(const std::string& name, const std::string& file, const std::string& where,
                             CheckReport& report);
// A picture at its path in the content ("vfs/house.png").
void checkPictureReference(const std::string& gamePath, const std::string& file, const std::string& where,
                           CheckReport& report);
// A file some loader reads whole ("MAP/demo_ground.mitem"): `loads` reads the bytes and answers
// whether it took them. True when the file is there and was taken; false, with nothing more said, when
// its JSON source did not build.
bool checkFileReference(const std::string& gamePath, const char* what, const std::string& file,
                        const std::string& where, CheckReport& report,
                        const std::function<bool(const engine::Bytes&)>& loads);

}  // namespace content
