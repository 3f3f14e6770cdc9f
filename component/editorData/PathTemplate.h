// The path templates the scene tables use, with the defaults of the global configuration
// ("vfs/%s" for pictures, "Scene/%s.sc" for scene files), and the one way a name is put into them.
#pragma once

#include <string>

namespace kx {

inline constexpr const char* kImagePathFormat = "vfs/%s";
inline constexpr const char* kSceneDataPathFormat = "Scene/%s.sc";

// The template with `name` in place of its first "%s". The name goes in as text: a '%' in a file name
// stays a '%' and never reaches a printf format.
std::string formatPathTemplate(const std::string& pattern, const std::string& name);

}  // namespace kx
