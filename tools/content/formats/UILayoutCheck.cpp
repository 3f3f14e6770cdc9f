/*
 * Reads a layout file from disk and feeds it to the shared UI manager while log output is
 * captured.
 */
#include "tools/content/formats/UILayoutCheck.h"

#include <optional>

#include "component/editorData/InputStream.h"
#include "component/ui/UIManager.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace content {

bool loadUILayoutQuietly(const std::string& root, const std::string& layoutPath) {
  std::optional<engine::Bytes> bytes = engine::Assets::readFileAt(root + "/" + layoutPath);
  if (!bytes) return false;
  // Has to exist before the manager parses the stream. True only says that the file was read.
  const engine::LogCapture quiet;
  kx::InputStream in(std::move(*bytes));
  kx::UIManager::getInstance().initUIDataWithStream(in, layoutPath);
  return true;
}

}  // namespace content
