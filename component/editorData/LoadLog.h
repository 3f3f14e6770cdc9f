// The lines every editor-data loader writes when a file cannot be used. The first line is the system's
// own failure line; the second says why, so a content author (and `ruckwerk-content check`) can find the
// fault without a debugger.
#pragma once

#include <string>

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

}  // namespace kx
