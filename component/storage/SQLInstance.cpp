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
  file_ = std::make_unique<SaveFile>(directory + kFileName);
  if (!file_->open(*db_, report_)) return;
  // The hook lives as long as the connection: both belong to this object.
  db_->setSavedHook([db = db_.get(), file = file_.get()] { file->backupIfDue(*db); });
}

}  // namespace kx
