// XML property lists, the format particle effects are saved in: a <plist> holding one value, where a
// value is a dict (key / value pairs), an array, a real, an integer, a string or true / false (<data> and
// <date> are kept as their text). Parsing is all or nothing: a file that breaks the format yields nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class PropertyList {
 public:
  enum class Type : uint8_t { Dict, Array, Real, Integer, String, Boolean };

  // Nesting deeper than this is refused: no content needs it and it bounds the work a file can cause.
  static constexpr int kMaxDepth = 32;

  // The value inside <plist> (or a root <dict> without the wrapper). Nothing when the bytes are not a
  // well-formed property list; the reason is logged with the label.
  static std::optional<PropertyList> parse(const uint8_t* data, size_t size, const std::string& label);
  static std::optional<PropertyList> parse(const std::vector<uint8_t>& bytes, const std::string& label) {
    return parse(bytes.data(), bytes.size(), label);
  }

  PropertyList() = default;  // an empty dict
  static PropertyList makeArray();
  static PropertyList makeNumber(Type type, double value);
  static PropertyList makeString(std::string text);
  static PropertyList makeBoolean(bool value);

  Type type() const { return type_; }
  bool isNumber() const { return type_ == Type::Real || type_ == Type::Integer || type_ == Type::Boolean; }

  // Reals, integers and booleans (1 / 0) as a number; anything else gives the fallback.
  double asNumber(double fallback = 0.0) const { return isNumber() ? number_ : fallback; }
  // Strings (and <data> / <date> text); anything else gives an empty text.
  const std::string& asString() const;

  // Dicts and arrays: their entries in file order. keyAt is empty for arrays.
  size_t size() const { return items_.size(); }
  const PropertyList& at(size_t index) const { return items_[index]; }
  const std::string& keyAt(size_t index) const;

  // Dicts: the value of a key (the last one when a file repeats it), or null.
  const PropertyList* find(const std::string& key) const;
  double number(const std::string& key, double fallback) const;
  std::string string(const std::string& key) const;

  void add(std::string key, PropertyList value);
  void add(PropertyList value) { add({}, std::move(value)); }

 private:
  Type type_ = Type::Dict;
  double number_ = 0.0;
  std::string text_;
  std::vector<std::string> keys_;
  std::vector<PropertyList> items_;
};

}  // namespace engine
