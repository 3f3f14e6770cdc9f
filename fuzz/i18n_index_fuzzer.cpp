// fuzz: -max_len=32768
// Fuzzes the loader of the language index "i18n/i18n.bin", the text lookups, and the content tool's
// dump: no input may crash, a refused index changes nothing the game can ask, and whatever dumps must
// build back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "component/editorData/InputStream.h"
#include "component/editorData/MultiLanguageManager.h"
#include "fuzz/support/QuietLog.h"
#include "tools/content/formats/FormatSupport.h"

namespace {

// What the game can ask of the index, in one text.
std::string everyAnswer(const kx::MultiLanguageManager& texts) {
  std::string all = std::to_string(texts.getLanguageCount()) + "/" + std::to_string(texts.getCurrentLanguageIndex());
  for (int index = -1; index <= texts.getLanguageCount() && index < 16; ++index) {
    const std::string& tag = texts.getLanguageTag(index);
    all +=
        tag + (texts.isLanguageExist(tag) ? "+" : "-") + texts.getString(tag, kx::MultiLanguageManager::UIText, true);
  }
  return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::silenceLog();
  const engine::Bytes bytes(data, data + size);
  kx::MultiLanguageManager& texts = kx::MultiLanguageManager::getInstance();
  kx::InputStream in(bytes);
  const std::string before = everyAnswer(texts);
  // The manager keeps the index it had when a new one is refused.
  if (!fuzz::loads([&] { texts.initWithStream(in, "i18n/i18n.bin"); }) && everyAnswer(texts) != before)
    __builtin_trap();
  for (int index = -1; index <= texts.getLanguageCount() && index < 16; ++index) {
    const std::string tag = texts.getLanguageTag(index);
    texts.isLanguageExist(tag);
    texts.getCurrentLanguageIndex();
    texts.getString(tag, kx::MultiLanguageManager::UIText, true);
    texts.isStringExists(tag);
  }
  if (!content::dumpBuildsBack("i18n/i18n.bin", bytes)) __builtin_trap();
  return 0;
}
