/*
 * Hands the command line, without the program name, to the content tool and returns its exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/content/ContentTool.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return content::runContentTool(args, std::cout, std::cerr);
}
