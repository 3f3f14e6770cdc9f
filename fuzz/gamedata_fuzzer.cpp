// fuzz: -max_len=65536
// Fuzzes the loader of "gamedata.bin", every lookup over what it loaded, and the content tool's dump:
// no input may crash, the game and the dump take the same files, a refused file leaves the tables
// empty, and whatever dumps must build back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "component/editorData/EditorDataManager.h"
#include "component/editorData/InputStream.h"
#include "fuzz/support/QuietLog.h"
#include "tools/content/ContentError.h"
#include "tools/content/ContentTool.h"
#include "tools/content/formats/FormatSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::silenceLog();
  const engine::Bytes bytes(data, data + size);
  kx::EditorDataManager& manager = kx::EditorDataManager::getInstance();
  kx::InputStream in(bytes);
  const bool loaded = fuzz::loads([&] { manager.initGameDataWithStream(in, "gamedata.bin"); });
  if (!loaded && manager.getGameDataTypeCount() != 0) __builtin_trap();
  // The content tool reads the file exactly as the game does: a file one takes and the other refuses
  // would pass `check` and fail in the game, or the other way round. The one difference allowed is the
  // dump's own: it refuses stored forms the game reads leniently (a negative count read as 0) and that
  // no source could write back, and it says so.
  std::string refusal;
  try {
    content::dumpBinary("gamedata.bin", bytes);
  } catch (const content::ContentError& error) {
    refusal = error.what();
  }
  const bool lenientForm = refusal.find("(the game reads it as") != std::string::npos;
  if (refusal.empty() != loaded && !(loaded && lenientForm)) __builtin_trap();
  // One step past every edge, so the range checks are exercised as well as the values.
  long sum = 0;
  for (int t = -1; t <= manager.getGameDataTypeCount() && t < 64; ++t) {
    sum += manager.getElementCountByType(t);
    for (int r = -1; r <= manager.getDataCountByType(t) && r < 64; ++r) {
      for (int f = -1; f <= 32; ++f) {
        sum += manager.getValue<int>(t, r, f) + long(manager.getString(t, r, f).size()) +
               long(manager.getVector<int>(t, r, f).size()) + (manager.getData(t, r, f) != nullptr);
      }
      for (int l = -1; l <= manager.getLinkDataCount(t, r) && l < 16; ++l) {
        sum += manager.getLinkDataType(t, r, l) + manager.getLinkDataIndex(t, r, l) +
               manager.getLinkDataValue1(t, r, l) + manager.getLinkDataValue2(t, r, l);
      }
    }
  }
  if (sum == 0x7FFFFFFFFFFF) return 1;
  if (!content::dumpBuildsBack("gamedata.bin", bytes)) __builtin_trap();
  return 0;
}
