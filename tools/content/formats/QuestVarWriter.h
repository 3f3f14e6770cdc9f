// Writes "Scene/questvar.bin": the variate count N, then N entries of a variate index and its kind.
#pragma once

#include <vector>

#include "engine/core/Assets.h"

namespace content {

struct QuestVarSource {
  struct Entry {
    int index = 0;  // a byte, 0..255; entries outside 0..N-1 are ignored by the game
    int kind = 0;   // 0 and 1 are kept across stages, 2 and above are cleared at each stage load
  };
  // One entry per variate: the count of entries is the number of variates.
  std::vector<Entry> entries;
};

engine::Bytes writeQuestVar(const QuestVarSource& data);

}  // namespace content
