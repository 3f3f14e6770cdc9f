// A place in a parsed skeleton JSON document that knows its path ("$.bones[2].parent"), with typed reads
// that refuse what the format does not allow: every refusal throws a JsonCursorError naming the path.
// The skeleton reader catches it and answers no skeleton, so nothing leaves the reader.
#pragma once

#include <rapidjson/document.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Color.h"

namespace engine::skeleton {

class JsonCursorError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class JsonCursor {
 public:
  JsonCursor(const rapidjson::Value& value, std::string path) : value_(&value), path_(std::move(path)) {}

  const std::string& path() const { return path_; }
  const rapidjson::Value& raw() const { return *value_; }
  bool isObject() const { return value_->IsObject(); }
  bool isArray() const { return value_->IsArray(); }
  bool isString() const { return value_->IsString(); }
  bool isNumber() const { return value_->IsNumber(); }
  bool isNull() const { return value_->IsNull(); }

  // A member of an object, or nothing when it is missing (a null member is returned as it is).
  std::optional<JsonCursor> find(std::string_view key) const;
  // A member that must be there.
  JsonCursor operator[](std::string_view key) const;
  // Array elements (fails when this is not an array).
  size_t size() const;
  JsonCursor at(size_t index) const;
  // Calls each(name, member) for every member of an object, in file order.
  template <class F>
  void forEachMember(F&& each) const {
    if (!isObject()) fail("expected an object");
    for (auto it = value_->MemberBegin(); it != value_->MemberEnd(); ++it) {
      const std::string name(it->name.GetString(), it->name.GetStringLength());
      each(name, JsonCursor(it->value, path_ + "." + name));
    }
  }

  // A number that fits a float and is finite.
  float number() const;
  float numberOr(std::string_view key, float fallback) const;
  // A whole number within [min, max].
  int integer(int min, int max) const;
  int integerOr(std::string_view key, int fallback, int min, int max) const;
  bool booleanOr(std::string_view key, bool fallback) const;
  std::string string() const;
  // Missing or null: the fallback.
  std::string stringOr(std::string_view key, const std::string& fallback) const;
  // "RRGGBBAA" or "RRGGBB" (alpha 1).
  Color4F color() const;
  Color4F colorOr(std::string_view key, Color4F fallback) const;

  [[noreturn]] void fail(const std::string& what) const;

 private:
  const rapidjson::Value* value_;
  std::string path_;
};

}  // namespace engine::skeleton
