// For checks that look past their own file: loads the UI layout of a content folder into the UI
// manager without reporting on it (the layout's own check does that).
#pragma once

#include <string>

namespace content {

// Loads ROOT/LAYOUTPATH ("UI/uiform.bin" or below a subfolder) into kx::UIManager. False when there is
// no such file.
bool loadUILayoutQuietly(const std::string& root, const std::string& layoutPath);

}  // namespace content
