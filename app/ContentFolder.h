// What the ruckwerk executable asks of the folders it is given before it opens a window: that the
// content folder exists and holds game content, which levels it has, and that the save folder can be
// made and written to. Each answer that is not "fine" is one line a player can act on.
#pragma once

#include <string>
#include <vector>

namespace app {

// "" when `folder` exists and holds game content (a Scene/, MAP/ or ANIMATION/ folder or gamedata.bin),
// else why not, naming the folder.
std::string contentFolderProblem(const std::string& folder);

// The levels of a content folder: the names of its scene files Scene/NAME.sc, sorted.
std::vector<std::string> levelsOf(const std::string& folder);

// Makes the save folder when it is not there and writes and removes a probe file in it, so that a
// folder the game cannot save into is found at start and not at the first save. "" when all went
// well, else the path and the system's reason.
std::string prepareSaveFolder(const std::string& folder);

// A hash of everything in a content folder (every file's path below it and its bytes, in path order), as
// 16 hex digits: a replay refuses content that is not the content it was recorded with. Empty when the
// folder cannot be read whole.
std::string contentHash(const std::string& folder);

}  // namespace app
