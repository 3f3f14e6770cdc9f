// The ruckwerk executable: parses the command line and runs the game.
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameRunner.h"

int main(int argc, char** argv) {
  std::string error;
  // Skips argv[0], the program's name, so parse() sees only the arguments.
  const std::optional<app::CommandLine> options =
      app::CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "ruckwerk: %s (ruckwerk --help lists the options)\n", error.c_str());
    return 2;
  }
  // Help is tested first, so it wins when both help and version are set; neither starts the game.
  if (options->help) {
    std::fputs(app::CommandLine::usage(), stdout);
    return 0;
  }
  if (options->version) {
    std::puts("ruckwerk 0.1.0");
    return 0;
  }
  // The result of the run becomes the exit status.
  return app::runGame(*options, stdout, stderr);
}
