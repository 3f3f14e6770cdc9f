#include "component/storage/SQLInstance.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace kx {

SQLInstance::SQLInstance() : db_(std::make_shared<SQLite>()) {
  const std::string directory = engine::Assets::shared().writableDirectory();
  // Without a writable directory the file would land wherever the process happens to run.
  if (directory.empty()) {
    engine::log("SQLInstance: no writable directory, progress will not be saved");
    return;
  }
  db_->open(directory + kFileName);
}

}  // namespace kx
