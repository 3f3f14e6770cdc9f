/*
 * Writes the log lines for a refused file and reads them back. The functions that log and
 * firstLoadFailure share one wording, so a change to either side has to be made in both.
 * LoadFailureWatch holds a capture while loaders run, answers from the captured lines, and replays
 * them when it is destroyed.
 */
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

namespace {

// These two must match the format string in logLoadFileFailed.
constexpr const char* kLoadFile = "LoadFile :";
constexpr const char* kFailed = " Failed!";

}  // namespace

std::string firstLoadFailure(const std::vector<std::string>& lines) {
  const std::string prefix = kLoadFile;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // The last match is taken, so a path that itself contains the marker is kept whole.
    const size_t end = line.rfind(kFailed);
    if (line.compare(0, prefix.size(), prefix) != 0 || end == std::string::npos) continue;
    // For "LoadFile :MAP/demo.map Failed!" the prefix is 10 long and end is 22, which leaves the
    // 12 characters of the path.
    const std::string path = line.substr(prefix.size(), end - prefix.size());
    const std::string reasonPrefix = prefix + path + " ";
    for (size_t k = i + 1; k < lines.size(); ++k) {
      const std::string& next = lines[k];
      // A repeated failure line of the same path also starts with this prefix but gives no reason.
      if (next.compare(0, reasonPrefix.size(), reasonPrefix) != 0 || next.rfind(kFailed) != std::string::npos) continue;
      std::string reason = next.substr(reasonPrefix.size());
      if (reason.compare(0, 3, "is ") != 0) reason = "is " + reason;
      return path + " " + reason;
    }
    return path + " cannot be loaded";
  }
  return "";
}

LoadFailureWatch::LoadFailureWatch() : capture_(std::make_unique<engine::LogCapture>()) {}

LoadFailureWatch::~LoadFailureWatch() {
  if (!capture_) return;
  const std::vector<std::string> lines = capture_->lines();
  // The capture ends before the replay, so the lines go to the log itself.
  capture_.reset();
  for (const std::string& line : lines) engine::log("%s", line.c_str());
}

std::string LoadFailureWatch::failure() const {
  return capture_ ? firstLoadFailure(capture_->lines()) : std::string();
}

void LoadFailureWatch::discard() {
  capture_.reset();
}

}  // namespace kx
