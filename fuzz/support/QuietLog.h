// Fuzz inputs are mostly broken files, and every loader logs why it refused one; the log would drown
// the fuzzer's own output, so targets send it nowhere.
#pragma once

#include <string>

#include "engine/core/Log.h"

namespace fuzz {

inline void silenceLog() {
  static const bool silenced = (engine::setLogSink([](const std::string&) {}), true);
  (void)silenced;
}

}  // namespace fuzz
