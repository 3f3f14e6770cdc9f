/*
 * Builds a path by plain splicing; a pattern without "%s" comes back unchanged and the name is
 * dropped.
 */
#include "component/editorData/PathTemplate.h"

namespace kx {

std::string formatPathTemplate(const std::string& pattern, const std::string& name) {
  const size_t at = pattern.find("%s");
  if (at == std::string::npos) return pattern;
  std::string path;
  path.reserve(pattern.size() + name.size());
  path.append(pattern, 0, at).append(name).append(pattern, at + 2);
  return path;
}

}  // namespace kx
