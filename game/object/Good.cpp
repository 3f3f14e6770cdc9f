/*
 * Builds a good from its table row: numbers go into a map keyed by property id, texts and
 * animations into fields.
 */
#include "game/object/Good.h"

#include <vector>

#include "component/editorData/EditorDataManager.h"
#include "game/data/GameDataId.h"

namespace moq {

namespace {

// Columns of a good (game data type 10).
enum GoodColumn : int {
  GC_Name = 0,
  GC_Description = 1,
  GC_Kind = 2,
  GC_Weight = 3,
  GC_Animation = 4,
  GC_PickUpAnimation = 5,
};

kx::AnimationID animationOf(const std::vector<int>& pair) {
  // Anything but exactly two numbers gives -1, -1; {12, 3} gives class 12, action 3.
  const bool named = pair.size() == 2;
  return {named ? pair[0] : -1, named ? pair[1] : -1, 0, true, kx::AniPlayStateLoop, kx::AniPlayTypeForward};
}

}  // namespace

int32_t BaseGood::getProperty(int32_t id) const {
  // A lookup with find adds no entry, so reading stays const. A good without a Kind reads 0 and so
  // counts as gold.
  const auto found = properties.find(id);
  return found == properties.end() ? 0 : found->second;
}

std::shared_ptr<Good> Good::create(int type, int row) {
  const kx::EditorDataManager& data = kx::EditorDataManager::getInstance();
  // Amount is left unset here and reads 0 until the caller stores it.
  auto good = std::make_shared<Good>();
  good->setProperty(DataType, type);
  good->setProperty(Row, row);
  good->name = data.getString(GDT_Good, row, GC_Name);
  good->description = data.getString(GDT_Good, row, GC_Description);
  good->setProperty(Kind, data.getValue(GDT_Good, row, GC_Kind));
  good->setProperty(Weight, data.getValue(GDT_Good, row, GC_Weight));
  good->animation = animationOf(data.getVector(GDT_Good, row, GC_Animation));
  good->pickUpAnimation = animationOf(data.getVector(GDT_Good, row, GC_PickUpAnimation));
  return good;
}

}  // namespace moq
