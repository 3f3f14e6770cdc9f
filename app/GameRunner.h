// Runs the game for the ruckwerk executable: file access, random seeds, the platform (a window when a
// display exists, headless otherwise or when asked), the frame loop and the screenshots.
#pragma once

#include <cstdio>

#include "app/CommandLine.h"

namespace app {

// Progress and the screenshot paths go to out, problems to err. Returns the process exit code.
int runGame(const CommandLine& options, std::FILE* out, std::FILE* err);

}  // namespace app
