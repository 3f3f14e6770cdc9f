// The behaviour half of the UI data, "UI/uicontrol.bin": the catalogue of control types (each the list
// of the value kinds its records carry), the record of every control by form and control name, and the
// four pools that hold each distinct value once. A record holds find indexes into the pools, not
// values; the typed field reads below resolve field i through the kind the type gives it, so a widget
// that asks for the wrong kind gets the neutral value instead of an unrelated one.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kx {

class InputStream;

struct UISourceControlType {
  // Value kinds of record fields, as coded in the file. Any other code reads nothing and adds no field.
  enum BaseElementType : int {
    Text = 1,      // StringUTF8, string pool
    Int32 = 2,     // JInt32, integer pool
    Int16 = 3,     // JInt16 sign-extended, integer pool
    UInt32 = 4,    // JUInt32, unsigned pool (colours 0xAARRGGBB)
    Fixed100 = 5,  // JInt32 / 100, float pool
    Int16B = 6,    // JInt16 sign-extended, integer pool
  };
  static bool isFieldCode(int code) { return code >= Text && code <= Int16B; }

  std::string name;
  std::vector<int> elements;  // the codes as listed in the file
  // The codes that make a record field, in order: the kind of record field i. Unknown codes are
  // skipped, so fields after one sit a place earlier than their code in `elements`.
  std::vector<int> fieldKinds;
};

struct UISourceControlData {
  int typeIndex = -1;
  std::vector<int> findIndexes;  // field i: a find index into the pool of fieldKinds[i]
};

// The records of one form, by control name.
using UIControlRecordMap = std::map<std::string, UISourceControlData, std::less<>>;

class UIControlData {
 public:
  // Reads the file; a missing, truncated or malformed file, or one whose records do not fit the
  // catalogue, is logged and leaves the tables empty.
  void initUIControlDataWithFile(const std::string& path);
  // The same from a stream already open; `path` names it in the log.
  void initUIControlDataWithStream(InputStream& in, const std::string& path);

  int getControlTypeCount() const { return int(types_.size()); }
  // Null outside the catalogue.
  const UISourceControlType* getControlType(int typeIndex) const;
  // Every group of the file has a map, an empty one included; null for a form without a group.
  const UIControlRecordMap* getControlRecordMap(std::string_view form) const;
  // Null when the form has no group or the group no record of that name.
  const UISourceControlData* getControlRecord(std::string_view form, std::string_view control) const;
  const std::map<std::string, UIControlRecordMap, std::less<>>& getControlGroups() const { return groups_; }

  // Pool values by find index: 0, 0, 0.0 and "" for an index not in the pool.
  int getControlIntDataByFindIndex(int findIndex) const;
  uint32_t getControlUIntDataByFindIndex(int findIndex) const;
  float getControlFloatDataByFindIndex(int findIndex) const;
  const std::string& getControlStringDataByFindIndex(int findIndex) const;

  // Field i of a record, read from the pool its type gives it. A missing field, or one of another
  // kind (integer: Int32, Int16, Int16B), reads as the neutral value.
  int fieldInt(const UISourceControlData& record, int field) const;
  uint32_t fieldUInt(const UISourceControlData& record, int field) const;
  float fieldFloat(const UISourceControlData& record, int field) const;
  const std::string& fieldString(const UISourceControlData& record, int field) const;
  // The code of field i, or 0 when the record has no such field.
  int fieldKind(const UISourceControlData& record, int field) const;

 protected:
  void clearControlData();

 private:
  struct Pools;
  bool readControls(InputStream& in, std::string& reason, std::string& warning);

  std::vector<UISourceControlType> types_;
  std::map<std::string, UIControlRecordMap, std::less<>> groups_;
  std::vector<int32_t> intPool_;
  std::vector<uint32_t> uintPool_;
  std::vector<float> floatPool_;
  std::vector<std::string> stringPool_;
};

}  // namespace kx
