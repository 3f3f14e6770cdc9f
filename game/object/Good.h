// A good as the game keeps it: numbered properties (the data type and row it comes from, the amount, the
// drop weight, the kind; 0 means gold), its name and description, and two animations. Good fills one
// from its row of the goods table (game data type 10).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "component/editorData/AnimationID.h"

namespace moq {

class BaseGood {
 public:
  enum Property : int32_t {
    DataType = 0,
    Row = 1,
    Amount = 2,  // set by the drop
    Weight = 3,
    Kind = 4,  // 0: gold
  };
  static constexpr int kGoldKind = 0;

  virtual ~BaseGood() = default;
  virtual std::string getObjectTypeString() const { return "baseGood"; }

  // 0 for a property the good does not have.
  int32_t getProperty(int32_t id) const;
  void setProperty(int32_t id, int32_t value) { properties[id] = value; }
  bool isGold() const { return getProperty(Kind) == kGoldKind; }

  std::map<int32_t, int32_t> properties;
  std::string name;
  std::string description;
  // (class, action); -1, -1 when the data does not name one. The second is the pick-up's own picture.
  kx::AnimationID animation{-1, -1, 0, true, kx::AniPlayStateLoop, kx::AniPlayTypeForward};
  kx::AnimationID pickUpAnimation{-1, -1, 0, true, kx::AniPlayStateLoop, kx::AniPlayTypeForward};
};

class Good : public BaseGood {
 public:
  // Properties 0 and 1 are the type and row; the rest comes from row `row` of the goods table.
  static std::shared_ptr<Good> create(int type, int row);
};

}  // namespace moq
