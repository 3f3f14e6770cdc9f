// Reading and writing the JSON forms of the editor files. JsonIn walks a parsed document and knows where
// it is, so every error names its place ("$.records[3].name: expected a string"). JsonOut builds a
// document member by member. Both sit on RapidJSON; sources may hold // and /* */ comments.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <rapidjson/document.h>

namespace content {

// The members of a source's objects that a format asked for while it read them. A member nobody asked for
// is a typo or a leftover that would otherwise be dropped without a word, so a build refuses it. Every
// format gets this for free: reading through JsonIn is all it takes.
class JsonMemberLog {
 public:
  void asked(const rapidjson::Value& object, std::string_view key);
  // The object is a table whose keys are data (property keys, field names): all of it was read.
  void takenWhole(const rapidjson::Value& object);
  // Fails at the first member, in document order, of an object the format looked into but never asked
  // for, naming the members it did ask for. Objects the format never looked into are left alone.
  void rejectUnasked(const rapidjson::Value& root, const std::string& path) const;

 private:
  struct Asked {
    std::vector<std::string> keys;
    bool whole = false;
  };
  std::unordered_map<const rapidjson::Value*, Asked> objects_;
};

class JsonIn {
 public:
  // With a log, every member asked for is recorded in it, through every JsonIn reached from this one.
  JsonIn(const rapidjson::Value& value, std::string path, JsonMemberLog* log = nullptr)
      : value_(&value), path_(std::move(path)), log_(log) {}

  const std::string& path() const { return path_; }
  const rapidjson::Value& raw() const { return *value_; }

  bool isObject() const { return value_->IsObject(); }
  bool isArray() const { return value_->IsArray(); }
  bool isString() const { return value_->IsString(); }
  bool isNull() const { return value_->IsNull(); }

  // A member that must be there.
  JsonIn operator[](std::string_view key) const;
  // A member that may be missing (or null).
  std::optional<JsonIn> find(std::string_view key) const;
  bool has(std::string_view key) const { return find(key).has_value(); }

  // Array elements.
  size_t size() const;
  JsonIn at(size_t index) const;

  // Every member of an object whose keys are data rather than names the format knows, in file order.
  std::vector<std::pair<std::string, JsonIn>> members() const;

  int64_t integer(int64_t min, int64_t max) const;
  int int8() const { return int(integer(INT8_MIN, INT8_MAX)); }
  int uint8() const { return int(integer(0, UINT8_MAX)); }
  int int16() const { return int(integer(INT16_MIN, INT16_MAX)); }
  int uint16() const { return int(integer(0, UINT16_MAX)); }
  int32_t int32() const { return int32_t(integer(INT32_MIN, INT32_MAX)); }
  uint32_t uint32() const { return uint32_t(integer(0, UINT32_MAX)); }
  int64_t int64() const { return integer(INT64_MIN, INT64_MAX); }
  double number() const;
  bool boolean() const;
  std::string string() const;

  // Optional members with a default.
  int64_t integerOr(std::string_view key, int64_t fallback, int64_t min, int64_t max) const;
  std::string stringOr(std::string_view key, const std::string& fallback) const;
  bool booleanOr(std::string_view key, bool fallback) const;

  [[noreturn]] void fail(const std::string& what) const;

 private:
  const rapidjson::Value* value_;
  std::string path_;
  JsonMemberLog* log_;
};

class JsonOut {
 public:
  JsonOut(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator)
      : value_(&value), allocator_(&allocator) {}

  // Object members, in the order they are added.
  JsonOut& add(std::string_view key, int64_t value);
  JsonOut& add(std::string_view key, int value) { return add(key, int64_t(value)); }
  JsonOut& add(std::string_view key, uint32_t value) { return add(key, int64_t(value)); }
  JsonOut& add(std::string_view key, double value);
  JsonOut& add(std::string_view key, bool value);
  JsonOut& add(std::string_view key, std::string_view value);
  JsonOut& add(std::string_view key, const char* value) { return add(key, std::string_view(value)); }
  JsonOut& add(std::string_view key, const std::string& value) { return add(key, std::string_view(value)); }
  JsonOut object(std::string_view key);
  JsonOut array(std::string_view key);

  // Array elements.
  JsonOut& push(int64_t value);
  JsonOut& push(int value) { return push(int64_t(value)); }
  JsonOut& push(double value);
  JsonOut& push(bool value);
  JsonOut& push(std::string_view value);
  JsonOut& push(const std::string& value) { return push(std::string_view(value)); }
  JsonOut pushObject();
  JsonOut pushArray();

  rapidjson::Value& raw() { return *value_; }
  rapidjson::Document::AllocatorType& allocator() { return *allocator_; }

 private:
  JsonOut& addValue(std::string_view key, rapidjson::Value&& value);
  rapidjson::Value& pushValue(rapidjson::Value&& value);
  rapidjson::Value text(std::string_view value);

  rapidjson::Value* value_;
  rapidjson::Document::AllocatorType* allocator_;
};

// Parses a JSON text (comments and trailing commas allowed); errors name the line and column.
rapidjson::Document parseJson(std::string_view text, const std::string& sourceName);
// Pretty-printed with two-space indentation and a final newline.
std::string writeJson(const rapidjson::Value& value);

}  // namespace content
