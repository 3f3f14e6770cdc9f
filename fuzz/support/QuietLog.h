// Fuzz inputs are mostly broken files, and every loader logs why it refused one; the log would drown
// the fuzzer's own output, so targets send it nowhere. A target that needs to know whether a loader
// took its input runs it through loads(), which reads the loader's failure line instead.
#pragma once

#include <string>

#include "engine/core/Log.h"

namespace fuzz {

inline void silenceLog() {
  static const bool silenced = (engine::setLogSink([](const std::string&) {}), true);
  (void)silenced;
}

// Runs an editor-data loader; true when it took the file, false when it logged its failure line.
template <class Load>
bool loads(Load&& load) {
  engine::LogCapture capture;
  load();
  for (const std::string& line : capture.lines())
    if (line.find(" Failed!") != std::string::npos) return false;
  return true;
}

}  // namespace fuzz
