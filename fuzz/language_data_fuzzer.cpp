// fuzz: -max_len=32768
// Fuzzes the loader of a language file "i18n/<tag>/data.bin" with a fixed index in place, the lookups
// through its translations, and the content tool's dump: no input may crash, a refused file changes no
// translation, and whatever dumps must build back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "component/editorData/InputStream.h"
#include "component/editorData/MultiLanguageManager.h"
#include "fuzz/support/QuietLog.h"
#include "tools/content/formats/FormatSupport.h"
#include "tools/content/formats/I18nIndexWriter.h"

namespace {

kx::MultiLanguageManager& withIndex() {
  content::I18nIndexSource index;
  index.languages = {"EN", "Scn"};
  for (int kind = 0; kind < 4; ++kind) index.texts[size_t(kind)] = {{"a", 0}, {"b", 1}, {"c", -1}, {"d", 65536}};
  kx::MultiLanguageManager& texts = kx::MultiLanguageManager::getInstance();
  kx::InputStream in(content::writeI18nIndex(index));
  texts.initWithStream(in, "i18n/i18n.bin");
  texts.changeLanguageByTag("Scn");  // no data.bin here: only the index changes
  return texts;
}

// Every lookup the game makes with the fixed index, in one text.
std::string everyAnswer(const kx::MultiLanguageManager& texts) {
  std::string all;
  for (const char* text : {"a", "b", "c", "d", "e"}) {
    for (int kind = 0; kind < 4; ++kind)
      all += texts.getString(text, kx::MultiLanguageManager::InterpretDataType(kind), kind % 2 == 0) + '\x1f';
    all += texts.isStringExists(text) ? "1" : "0";
  }
  return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::silenceLog();
  static kx::MultiLanguageManager& texts = withIndex();
  const engine::Bytes bytes(data, data + size);
  kx::InputStream in(bytes);
  const std::string before = everyAnswer(texts);
  if (!fuzz::loads([&] { texts.initLanguageDataWithStream(in, "i18n/Scn/data.bin"); }) && everyAnswer(texts) != before)
    __builtin_trap();  // a refused file changes no translation
  if (!content::dumpBuildsBack("i18n/Scn/data.bin", bytes)) __builtin_trap();
  return 0;
}
