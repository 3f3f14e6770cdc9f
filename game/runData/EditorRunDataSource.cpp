#include "game/runData/EditorRunDataSource.h"

#include "component/common/GlobleConfig.h"
#include "component/editorData/EditorDataManager.h"
#include "engine/core/Clock.h"

namespace moq {

namespace {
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
  if (pair.size() < 2) return {-1, -1};
  return {pair[0], pair[1]};
}

std::vector<RunDataSource::Link> EditorRunDataSource::getLinks(int type, int record) const {
  std::vector<Link> links;
  const int count = tables().getLinkDataCount(type, record);
  for (int i = 0; i < count; ++i) {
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

uint64_t EditorRunDataSource::packTimeStamp(int year, int month, int day, int hour, int minute, int second) {
  return (uint64_t(year) << 40) + (uint64_t(month) << 32) + (uint64_t(day) << 24) + (uint64_t(hour) << 16) +
         (uint64_t(minute) << 8) + uint64_t(second);
}

uint64_t EditorRunDataSource::getCurrentTimeStamp() const {
  const engine::LocalDateTime now = engine::Clock::shared().local();
  return packTimeStamp(now.year, now.month, now.day, now.hour, now.minute, now.second);
}

}  // namespace moq
