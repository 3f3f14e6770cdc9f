// What a content author is told when a file does not load: the first file the loaders refused among the
// lines they logged, with the reason they gave ("MAP/demo_builds.bitem is truncated or malformed at byte
// 12 of 40"), so a run names the file to mend instead of showing a level or a form half.
#pragma once

#include <string>
#include <vector>

namespace app {

// "<path> is <reason>" for the first "LoadFile :<path> Failed!" line, the reason from a later line of
// the same file ("LoadFile :<path> <reason>"); "" when every file loaded.
std::string firstLoadFailure(const std::vector<std::string>& lines);

}  // namespace app
