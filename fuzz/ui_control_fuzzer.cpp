// Fuzzes the loader of the UI control records "UI/uicontrol.bin", the typed field reads, and the
// content tool's dump: no input may crash, and whatever dumps must build back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "component/editorData/InputStream.h"
#include "component/ui/UIManager.h"
#include "fuzz/support/QuietLog.h"
#include "tools/content/formats/FormatSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::silenceLog();
  const engine::Bytes bytes(data, data + size);
  kx::UIManager& ui = kx::UIManager::getInstance();
  kx::InputStream in(bytes);
  ui.initUIControlDataWithStream(in, "UI/uicontrol.bin");
  long sum = 0;
  for (const auto& [form, records] : ui.getControlGroups()) {
    for (const auto& [name, record] : records) {
      // A record never outgrows its type: the loader refuses such files.
      const kx::UISourceControlType* type = ui.getControlType(record.typeIndex);
      if (!type || record.findIndexes.size() > type->fieldKinds.size()) __builtin_trap();
      if (ui.getControlRecord(form, name) != &record) __builtin_trap();
      for (int field = -1; field <= int(record.findIndexes.size()); ++field) {
        sum += ui.fieldInt(record, field) + long(ui.fieldUInt(record, field)) + long(ui.fieldFloat(record, field)) +
               long(ui.fieldString(record, field).size()) + ui.fieldKind(record, field);
      }
    }
  }
  for (int index = -1; index < 8; ++index) {
    sum += ui.getControlIntDataByFindIndex(index) + long(ui.getControlStringDataByFindIndex(index).size());
  }
  if (sum == 0x7FFFFFFFFFFF) return 1;
  if (!content::dumpBuildsBack("UI/uicontrol.bin", bytes)) __builtin_trap();
  return 0;
}
