// The run data's view of the game in a real run: the game data and system variates of the editor tables,
// the texts of the language manager, the frame rate of the global configuration and the local time of
// the engine's clock.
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

  int getLanguageIndex() const override;
  std::string translate(const std::string& text, int kind) const override;

  int getFps() const override;
  uint64_t getCurrentTimeStamp() const override;
};

}  // namespace moq
