// Fuzzes the loader of the UI layout "UI/uiform.bin", its lookups and block trees, and the content
// tool's dump: no input may crash, and whatever dumps must build back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "component/editorData/InputStream.h"
#include "component/ui/UIManager.h"
#include "fuzz/support/QuietLog.h"
#include "tools/content/formats/FormatSupport.h"

namespace {

// Walks a tree the way forms are built from it, checking that every child is found again by name.
long walk(const kx::UIManager& ui, std::string_view form, const kx::BlockTreeData& node, int depth) {
  if (depth > kx::UIManager::kMaxTreeDepth + 1) __builtin_trap();
  long sum = long(node.name.size());
  for (const kx::BlockTreeData* child : node.children) {
    if (node.findChild(child->name) != child) __builtin_trap();
    if (ui.getBlockTreeDataByName(form, child->name) != child) __builtin_trap();
    sum += ui.getBlockDataByType(form, child->name, kx::FormDataType::Left) + walk(ui, form, *child, depth + 1);
  }
  return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::silenceLog();
  const engine::Bytes bytes(data, data + size);
  kx::UIManager& ui = kx::UIManager::getInstance();
  kx::InputStream in(bytes);
  ui.initUIDataWithStream(in, "UI/uiform.bin");
  long sum = long(ui.getAniFileNameByUIAniID(-1).size()) + long(ui.getSecondNameTable().size());
  for (int f = -1; f <= ui.getFormCount() && f < 64; ++f) {
    const std::string_view form = ui.getFormName(f);
    for (int b = -1; b <= ui.getBlockCount(f) && b < 256; ++b) {
      const std::string_view block = ui.getBlockName(f, b);
      const kx::UIDataIndex index = ui.getUIDataIndexByName(form, block);
      for (int type = -1; type <= kx::kFormDataTypeCount; ++type) {
        sum += ui.getBlockDataByType(f, b, kx::FormDataType(type)) +
               ui.getBlockDataByType(index.formIndex, index.blockIndex, kx::FormDataType(type));
      }
      sum += long(ui.getBlockFatherName(form, block).size()) + long(ui.getBlockRect(form, block).size.width);
    }
    if (const kx::BlockTreeData* root = ui.getFormTreeRoot(form)) sum += walk(ui, form, *root, 0);
    if (ui.getBlockTreeDataByName(form, form) != nullptr && ui.getFormTreeRoot(form)->findChild(form) == nullptr) {
      __builtin_trap();
    }
  }
  if (sum == 0x7FFFFFFFFFFF) return 1;
  if (!content::dumpBuildsBack("UI/uiform.bin", bytes)) __builtin_trap();
  return 0;
}
