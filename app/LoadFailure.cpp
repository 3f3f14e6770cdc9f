/*
 * Searches the loaders' log lines for the first file that failed, then the lines after it for that
 * file's reason, and joins both into one phrase.
 */
#include "app/LoadFailure.h"

namespace app {

namespace {

constexpr const char* kLoadFile = "LoadFile :";
constexpr const char* kFailed = " Failed!";

}  // namespace

std::string firstLoadFailure(const std::vector<std::string>& lines) {
  const std::string prefix = kLoadFile;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // The last match is taken, so a path that itself contains the marker stays whole.
    const size_t end = line.rfind(kFailed);
    if (line.compare(0, prefix.size(), prefix) != 0 || end == std::string::npos) continue;
    const std::string path = line.substr(prefix.size(), end - prefix.size());
    const std::string reasonPrefix = prefix + path + " ";
    for (size_t k = i + 1; k < lines.size(); ++k) {
      const std::string& next = lines[k];
      if (next.compare(0, reasonPrefix.size(), reasonPrefix) != 0 || next.rfind(kFailed) != std::string::npos) continue;
      std::string reason = next.substr(reasonPrefix.size());
      // Makes both wordings read alike: "truncated" becomes "is truncated", and "is truncated"
      // stays.
      if (reason.compare(0, 3, "is ") != 0) reason = "is " + reason;
      return path + " " + reason;
    }
    return path + " cannot be loaded";
  }
  return "";
}

}  // namespace app
