// The ruckwerk-content command: build a content source folder into the binaries the game reads, dump any
// binary as JSON, check a content folder through the game's own loaders.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "engine/core/Assets.h"

namespace content {

// Runs one command line (without the program name). Returns the process exit code.
int runContentTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The building blocks of the commands, for tests and for other tools.
// Builds one JSON source (the text of a file whose path, less ".json", names a binary of some format).
engine::Bytes buildSource(const std::string& binaryPath, const std::string& jsonText);
// Dumps one binary as JSON text; the format comes from the path unless formatName is given.
std::string dumpBinary(const std::string& binaryPath, const engine::Bytes& bytes, const std::string& formatName = "");

}  // namespace content
