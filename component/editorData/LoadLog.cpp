#include "component/editorData/LoadLog.h"

#include "component/editorData/InputStream.h"
#include "engine/core/Log.h"

namespace kx {

void logLoadFileFailed(const std::string& path) {
  engine::log("LoadFile :%s Failed!", path.c_str());
}

void logLoadFileFailed(const std::string& path, const std::string& reason) {
  logLoadFileFailed(path);
  engine::log("LoadFile :%s %s", path.c_str(), reason.c_str());
}

void logLoadFileMalformed(const std::string& path, const InputStream& in) {
  logLoadFileFailed(
      path, "truncated or malformed at byte " + std::to_string(in.position()) + " of " + std::to_string(in.size()));
}

bool hasContent(const InputStream& in, const std::string& path) {
  if (in.valid() && in.size() > 0) return true;
  logLoadFileFailed(path, in.valid() ? "is empty" : "is missing or unreadable");
  return false;
}

}  // namespace kx
