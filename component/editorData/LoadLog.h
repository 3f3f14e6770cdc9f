// The lines every editor-data loader writes when a file cannot be used. The first line is the system's
// own failure line; the second says why, so a content author (and `ruckwerk-content check`) can find the
// fault without a debugger.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class LogCapture;
}  // namespace engine

namespace kx {

class InputStream;

// "LoadFile :<path> Failed!" alone: the file is missing or could not be read.
void logLoadFileFailed(const std::string& path);
// The failure line followed by "LoadFile :<path> <reason>".
void logLoadFileFailed(const std::string& path, const std::string& reason);
// For a stream that ran out or held a value its format cannot: the failure line, then where it stopped.
void logLoadFileMalformed(const std::string& path, const InputStream& in);

// True when the stream holds at least one byte. Otherwise logs the failure line: a missing and an empty
// file are the same failure to every loader.
bool hasContent(const InputStream& in, const std::string& path);

// The first file the loaders refused in `lines`, with the reason a later line of the same file gives, as
// "<path> is <reason>" ("MAP/demo.map is truncated or malformed at byte 12 of 40"); "" when every file
// loaded.
std::string firstLoadFailure(const std::vector<std::string>& lines);

// Watches the log while loaders run, so that their caller can tell a person which file failed. The
// lines reach the log when the watch ends, unless it is discarded.
class LoadFailureWatch {
 public:
  LoadFailureWatch();
  // Hands the lines on to the log.
  ~LoadFailureWatch();
  LoadFailureWatch(const LoadFailureWatch&) = delete;
  LoadFailureWatch& operator=(const LoadFailureWatch&) = delete;

  // firstLoadFailure of the lines logged so far.
  std::string failure() const;
  // Ends the watch without handing the lines on (the caller reports the failure in its own words).
  void discard();

 private:
  std::unique_ptr<engine::LogCapture> capture_;
};

}  // namespace kx
