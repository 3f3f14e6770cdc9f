// The game data tables of "gamedata.bin" and the system variates of "Scene/questvar.bin": typed tables
// of records that the whole game reads field by field through (type, record, field), and the 16-bit
// variables that scripts, forms and rules share by index. Both are loaded once at preload.
//
// A record is one 32-bit value cell per field: an integer field (kinds 1, 4, 5, 6) holds its value, and
// every other field 0, so getValue reads its answer without looking at the kind. Text and pair fields
// also have a reference cell each: a pair holds both numbers packed as (a << 16) | (b & 0xFFFF), a text
// where it lies in the file, whose bytes the manager keeps, so loading neither copies nor compares texts.
// The std::string and std::vector<int> objects that lookups return are made on first request, one per
// distinct text and one per distinct pair, so equal values share one object. After loading nothing
// moves, so the references and addresses handed out stay valid until the next load.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "component/common/SingletonT.h"
#include "component/editorData/AnimationData.h"
#include "component/editorData/GameDataKeyedObjectCache.h"
#include "component/editorData/SpineAnimationData.h"
#include "engine/core/Assets.h"

namespace kx {

class InputStream;

class EditorDataManager : public SingletonT<EditorDataManager> {
 public:
  // Field kinds of the game data. The content uses all seven numbers; the readers treat the kinds of
  // one encoding alike.
  enum BaseDataElementType : int {
    Kind0String = 0,
    Kind1Int32 = 1,
    Kind2Pair = 2,
    Kind3Pair = 3,
    Kind4Int16 = 4,
    Kind5Int16 = 5,
    Kind6Int16 = 6,
  };

  struct GameDataType {
    std::string name;  // kept for people reading the data; lookups go by number
    std::vector<uint8_t> fieldKinds;
  };

  struct LinkData {
    int16_t type = 0;
    int16_t index = 0;
    int16_t value1 = 0;
    int16_t value2 = 0;
  };

  // Loading. A missing, empty, truncated or malformed file is logged and leaves the tables empty.
  void initGameDataWithFile(const std::string& path);
  void initSystemVariatesAndQuestVarWithFile(const std::string& path);
  // The same from a stream already open; `path` names it in the log. The game data keeps the stream's
  // bytes (its texts are read where they lie), so a stream that loaded is left over no bytes.
  void initGameDataWithStream(InputStream& in, const std::string& path);
  void initSystemVariatesAndQuestVarWithStream(InputStream& in, const std::string& path);

  // Game data lookups. Out of range (or a field of another kind) answers 0, an empty list or "".
  template <class T = int>
  T getValue(int type, int record, int field) const {
    static_assert(std::is_arithmetic_v<T>, "game data integers are read as numbers");
    // The one hot lookup of the game: one comparison per index and one read. A field of another kind
    // holds 0 in its value cell, so the kind needs no check: every extra step makes the loop of a caller
    // longer and so keeps fewer lookups' memory reads in flight.
    if (uint32_t(type) >= index_.size()) return T(0);
    const TypeIndex& t = index_[uint32_t(type)];
    if (uint32_t(record) >= t.recordCount || uint32_t(field) >= t.fieldCount) return T(0);
    return static_cast<T>(t.values[size_t(uint32_t(record)) * t.fieldCount + uint32_t(field)]);
  }
  template <class T = int>
  const std::vector<T>& getVector(int type, int record, int field) const {
    static_assert(std::is_same_v<T, int>, "game data pairs are lists of int");
    const Field found = fieldAt(type, record, field);
    return found.table && isPairKind(found.kind) ? pairAt(reference(found)) : emptyList_;
  }
  const std::string& getString(int type, int record, int field) const;

  // get(type, record, field, &out, field, &out, ...): int out-variables through getValue, string
  // out-variables through getString.
  template <class... Rest>
  void get(int type, int record, Rest... rest) const {
    static_assert(sizeof...(Rest) % 2 == 0, "get takes pairs of a field number and an out-variable");
    fill(type, record, rest...);
  }

  // The stored value itself: an int32_t, a std::vector<int> or a std::string by the field's kind. An
  // integer's address is its value cell's; a pair's and a text's that of the object shared by equal values.
  const void* getData(int type, int record, int field) const;

  int getDataCountByType(int type) const;
  int getElementCountByType(int type) const;
  int getLinkDataCount(int type, int record) const;
  int getLinkDataType(int type, int record, int link) const;
  int getLinkDataIndex(int type, int record, int link) const;
  int getLinkDataValue1(int type, int record, int link) const;
  int getLinkDataValue2(int type, int record, int link) const;

  int getGameDataTypeCount() const { return int(types_.size()); }
  // The type's name and field kinds, or null.
  const GameDataType* getGameDataType(int type) const;

  // System variates. -1 answers an index outside 0..N-1 (also a legal value: callers know their indices).
  int getSystemVariateValue(int index) const;
  void setSystemVariateValue(int index, int value);
  void changeSystemVariateValue(int index, int delta);
  void clearAllSystemVariates();
  // Stage-local variates (kind above 1) back to 0; kinds 0 and 1 keep their values.
  void resetLocalLSystemVariates();
  int getSystemVariateCount() const { return int(variateValues_.size()); }
  // The kind code of a variate, or 0 out of range.
  int getSystemVariateKind(int index) const;

  // Actor animations, loaded on first request and shared for the life of the process. By class, through
  // the scene table's animation name; by name, from the configured ".actor" path. None when the file is
  // missing or broken; a failed load is not kept, so a later request tries the file again.
  std::shared_ptr<AnimationData> getAnimationDataBy(int classID);
  std::shared_ptr<AnimationData> getAnimationDataBy(const std::string& name);
  // Skeletal animations, the same way: by class through the scene table's animation name, or by name;
  // loaded from the skeleton, its atlas and its companion file, kept once loaded.
  std::shared_ptr<SpineAnimationData> getSpineAnimationDataBy(int classID);
  std::shared_ptr<SpineAnimationData> getSpineAnimationDataBy(const std::string& name);

 private:
  friend class SingletonT<EditorDataManager>;
  friend class GameDataReader;
  EditorDataManager() = default;

  struct TypeTable {
    GameDataType type;
    int recordCount = 0;
    // recordCount x field count value cells, and recordCount x referenceCount reference cells. Not
    // vectors: the reader writes every cell, so clearing them first would only cost a pass over the
    // largest block of the load.
    std::unique_ptr<int32_t[]> values;
    std::unique_ptr<uint32_t[]> references;
    uint32_t referenceCount = 0;
    // Per field, its column among the reference cells (text and pair fields; 0 for the others).
    std::vector<uint32_t> referenceColumns;
    std::vector<uint32_t> linkStart;  // recordCount + 1 offsets into links
    std::vector<LinkData> links;
  };

  // One bit per kind: a shift and a mask instead of comparisons.
  static bool isPairKind(int kind) { return (0b0001100u >> kind) & 1u; }

  const TypeTable* table(int type) const {
    return type >= 0 && type < int(types_.size()) ? &types_[size_t(type)] : nullptr;
  }
  // What a lookup needs of a type, in one small array that stays in cache. Built once the tables are
  // complete; the pointers stay valid because the tables never change after loading.
  struct TypeIndex {
    const int32_t* values = nullptr;
    uint32_t recordCount = 0;
    uint32_t fieldCount = 0;
  };
  struct Field {
    const TypeTable* table = nullptr;  // null out of range
    uint32_t record = 0;
    uint32_t field = 0;
    int kind = -1;
  };
  // Negative indices turn into huge unsigned ones, so one comparison per index checks both ends.
  Field fieldAt(int type, int record, int field) const {
    if (uint32_t(type) >= index_.size()) return {};
    const TypeIndex& t = index_[size_t(type)];
    if (uint32_t(record) >= t.recordCount || uint32_t(field) >= t.fieldCount) return {};
    const TypeTable& table = types_[size_t(type)];
    return {&table, uint32_t(record), uint32_t(field), table.type.fieldKinds[uint32_t(field)]};
  }
  static const int32_t* valueCell(const Field& f) {
    return &f.table->values[size_t(f.record) * f.table->type.fieldKinds.size() + f.field];
  }
  // Of a text or pair field only.
  static uint32_t reference(const Field& f) {
    return f.table->references[size_t(f.record) * f.table->referenceCount + f.table->referenceColumns[f.field]];
  }
  void buildIndex();
  const std::vector<int>& pairAt(uint32_t packed) const;
  // The text whose count lies at `place` in the file.
  const std::string& textAt(uint32_t place) const;
  const LinkData* link(int type, int record, int link) const;

  void fill(int, int) const {}
  template <class Out, class... Rest>
  void fill(int type, int record, int field, Out* out, Rest... rest) const {
    if constexpr (std::is_same_v<Out, std::string>) {
      *out = getString(type, record, field);
    } else {
      *out = getValue<Out>(type, record, field);
    }
    fill(type, record, rest...);
  }

  std::vector<TypeTable> types_;
  std::vector<TypeIndex> index_;
  // The loaded file; text fields' reference cells point into it.
  engine::Bytes fileBytes_;
  GameDataKeyedObjectCache<uint32_t, std::vector<int>> pairObjects_;     // by the packed pair
  GameDataKeyedObjectCache<std::string_view, std::string> textObjects_;  // by the bytes, in fileBytes_

  std::vector<int16_t> variateValues_;
  std::vector<int8_t> variateKinds_;

  std::map<std::string, std::shared_ptr<AnimationData>> animations_;
  std::map<std::string, std::shared_ptr<SpineAnimationData>> spineAnimations_;

  const std::vector<int> emptyList_{};
  const std::string emptyString_{};
};

}  // namespace kx
