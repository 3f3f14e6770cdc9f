// The game data tables of "gamedata.bin" and the system variates of "Scene/questvar.bin": typed tables
// of records that the whole game reads field by field through (type, record, field), and the 16-bit
// variables that scripts, forms and rules share by index. Both are loaded once at preload.
//
// Every distinct value is stored once, in one of three pools (integers, pairs, texts); a record holds the
// 32-bit pool id of each of its fields. After loading the pools never change, so the references and
// addresses handed out stay valid for the life of the process.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "component/common/SingletonT.h"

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
  // The same from a stream already open; `path` names it in the log.
  void initGameDataWithStream(InputStream& in, const std::string& path);
  void initSystemVariatesAndQuestVarWithStream(InputStream& in, const std::string& path);

  // Game data lookups. Out of range (or a field of another kind) answers 0, an empty list or "".
  template <class T = int>
  T getValue(int type, int record, int field) const {
    static_assert(std::is_arithmetic_v<T>, "game data integers are read as numbers");
    const uint32_t* id = valueId(type, record, field);
    return id && isIntegerKind(kindOf(type, field)) ? static_cast<T>(intPool_[*id]) : T(0);
  }
  template <class T = int>
  const std::vector<T>& getVector(int type, int record, int field) const {
    static_assert(std::is_same_v<T, int>, "game data pairs are lists of int");
    const uint32_t* id = valueId(type, record, field);
    return id && isPairKind(kindOf(type, field)) ? pairPool_[*id] : emptyList_;
  }
  const std::string& getString(int type, int record, int field) const;

  // get(type, record, field, &out, field, &out, ...): int out-variables through getValue, string
  // out-variables through getString.
  template <class... Rest>
  void get(int type, int record, Rest... rest) const {
    static_assert(sizeof...(Rest) % 2 == 0, "get takes pairs of a field number and an out-variable");
    fill(type, record, rest...);
  }

  // The stored value itself: an int32_t, a std::vector<int> or a std::string by the field's kind.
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

 private:
  friend class SingletonT<EditorDataManager>;
  friend class GameDataReader;
  EditorDataManager() = default;

  struct TypeTable {
    GameDataType type;
    int recordCount = 0;
    std::vector<uint32_t> valueIds;   // recordCount x field count
    std::vector<uint32_t> linkStart;  // recordCount + 1 offsets into links
    std::vector<LinkData> links;
  };

  static bool isIntegerKind(int kind) { return kind == Kind1Int32 || kind >= Kind4Int16; }
  static bool isPairKind(int kind) { return kind == Kind2Pair || kind == Kind3Pair; }

  const TypeTable* table(int type) const {
    return type >= 0 && type < int(types_.size()) ? &types_[size_t(type)] : nullptr;
  }
  const uint32_t* valueId(int type, int record, int field) const {
    const TypeTable* t = table(type);
    if (!t || record < 0 || record >= t->recordCount) return nullptr;
    const size_t fields = t->type.fieldKinds.size();
    if (field < 0 || size_t(field) >= fields) return nullptr;
    return &t->valueIds[size_t(record) * fields + size_t(field)];
  }
  int kindOf(int type, int field) const { return types_[size_t(type)].type.fieldKinds[size_t(field)]; }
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
  std::vector<int32_t> intPool_;
  std::vector<std::vector<int>> pairPool_;
  std::vector<std::string> stringPool_;

  std::vector<int16_t> variateValues_;
  std::vector<int8_t> variateKinds_;

  const std::vector<int> emptyList_{};
  const std::string emptyString_{};
};

}  // namespace kx
