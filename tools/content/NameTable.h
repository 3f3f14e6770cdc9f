// Numbers that sources may write by name ("mirror" for transform code 4, "parallaxX" for layer property
// 2). A dump writes the name of a number that has one and the number itself otherwise; a build takes
// either, so content that uses a number the table does not name keeps building.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/content/Json.h"

namespace content {

class NameTable {
 public:
  struct Entry {
    int value;
    std::string name;
  };
  // `what` names the kind of value in errors ("transform code").
  NameTable(std::string what, std::vector<Entry> entries);

  // Null when the number has no name.
  const char* nameOf(int value) const;
  std::optional<int> valueOf(std::string_view name) const;
  // "none, rotate90, ..." for error messages and help texts.
  std::string names() const;

  // A name of the table, or a whole number from min to max.
  int read(const JsonIn& in, int64_t min, int64_t max) const;
  int readOr(const JsonIn& in, std::string_view key, int fallback, int64_t min, int64_t max) const;
  void add(JsonOut& out, std::string_view key, int value) const;
  void push(JsonOut& out, int value) const;

  // Object keys, where numbers are written as text: the name, or the number's digits.
  std::string keyOf(int value) const;
  // A name of the table or the digits of a number from min to max; fails at `in` otherwise.
  int parseKey(const std::string& key, const JsonIn& in, int64_t min, int64_t max) const;

 private:
  std::string what_;
  std::vector<Entry> entries_;
};

}  // namespace content
