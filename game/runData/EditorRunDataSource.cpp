/*
 * Forwards the run data's queries to the singletons that own the tables, texts, configuration and
 * clock. It keeps no copy, so each call sees the current value, and a system variate set here is
 * set for all users of the tables. Indexes are passed on unchecked.
 */
#include "game/runData/EditorRunDataSource.h"

#include "component/common/GlobleConfig.h"
#include "component/common/Time.h"
#include "component/editorData/EditorDataManager.h"
#include "component/editorData/MultiLanguageManager.h"

namespace moq {

namespace {
// Const on purpose: the queries can only read through it, and setSystemVariate() fetches the
// manager itself because it has to write.
const kx::EditorDataManager& tables() {
  return kx::EditorDataManager::getInstance();
}
}  // namespace

int EditorRunDataSource::getDataCountByType(int type) const {
  return tables().getDataCountByType(type);
}

int EditorRunDataSource::getValue(int type, int record, int field) const {
  return tables().getValue<int>(type, record, field);
}

std::string EditorRunDataSource::getString(int type, int record, int field) const {
  return tables().getString(type, record, field);
}

std::pair<int, int> EditorRunDataSource::getVector(int type, int record, int field) const {
  const std::vector<int>& pair = tables().getVector<int>(type, record, field);
  // A pair needs two numbers: {3} gives {-1, -1}, and {3, 5, 7} gives {3, 5}.
  if (pair.size() < 2) return {-1, -1};
  return {pair[0], pair[1]};
}

std::vector<RunDataSource::Link> EditorRunDataSource::getLinks(int type, int record) const {
  std::vector<Link> links;
  const int count = tables().getLinkDataCount(type, record);
  for (int i = 0; i < count; ++i) {
    // The braces fill Link in the order of its members, so type, index, value 1 and value 2 must
    // keep this order.
    links.push_back({tables().getLinkDataType(type, record, i), tables().getLinkDataIndex(type, record, i),
                     tables().getLinkDataValue1(type, record, i), tables().getLinkDataValue2(type, record, i)});
  }
  return links;
}

int EditorRunDataSource::getSystemVariateCount() const {
  return tables().getSystemVariateCount();
}

int EditorRunDataSource::getSystemVariate(int index) const {
  return tables().getSystemVariateValue(index);
}

void EditorRunDataSource::setSystemVariate(int index, int value) {
  kx::EditorDataManager::getInstance().setSystemVariateValue(index, value);
}

int EditorRunDataSource::getFps() const {
  return kx::GlobleConfig::getInstance().fps;
}

int EditorRunDataSource::getLanguageIndex() const {
  return kx::MultiLanguageManager::getInstance().getCurrentLanguageIndex();
}

std::string EditorRunDataSource::translate(const std::string& text, int kind) const {
  // The cast does not check the number; the caller must pass a value of InterpretDataType.
  return kx::MultiLanguageManager::getInstance().getString(
      text, static_cast<kx::MultiLanguageManager::InterpretDataType>(kind), true);
}

uint64_t EditorRunDataSource::getCurrentTimeStamp() const {
  return kx::Time::currentTime().toInt();
}

}  // namespace moq
