// The run data's view of the game in a real run: the game data and system variates of the editor tables,
// the frame rate of the global configuration and the local time of the engine's clock.
#pragma once

#include "game/runData/RunDataSource.h"

namespace moq {

class EditorRunDataSource : public RunDataSource {
 public:
  int getDataCountByType(int type) const override;
  int getValue(int type, int record, int field) const override;
  std::string getString(int type, int record, int field) const override;
  std::pair<int, int> getVector(int type, int record, int field) const override;
  std::vector<Link> getLinks(int type, int record) const override;

  int getSystemVariateCount() const override;
  int getSystemVariate(int index) const override;
  void setSystemVariate(int index, int value) override;

  int getFps() const override;
  uint64_t getCurrentTimeStamp() const override;

  // year * 2^40 + month * 2^32 + day * 2^24 + hour * 2^16 + minute * 2^8 + second.
  static uint64_t packTimeStamp(int year, int month, int day, int hour, int minute, int second);
};

}  // namespace moq
