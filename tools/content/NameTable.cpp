/*
 * Translates between numbers and names by scanning one list, and falls back to the plain number
 * where no name fits. add, push and keyOf write whichever form applies, while read and parseKey
 * accept both. The first match wins in each direction, so a value listed twice is written under
 * its earlier name, though the later name can still be read.
 */
#include "tools/content/NameTable.h"

#include <cerrno>
#include <cstdlib>

namespace content {

NameTable::NameTable(std::string what, std::vector<Entry> entries)
    : what_(std::move(what)), entries_(std::move(entries)) {}

const char* NameTable::nameOf(int value) const {
  for (const Entry& entry : entries_) {
    if (entry.value == value) return entry.name.c_str();
  }
  return nullptr;
}

std::optional<int> NameTable::valueOf(std::string_view name) const {
  for (const Entry& entry : entries_) {
    if (entry.name == name) return entry.value;
  }
  return std::nullopt;
}

std::string NameTable::names() const {
  std::string list;
  for (const Entry& entry : entries_) list += (list.empty() ? "" : ", ") + entry.name;
  return list;
}

// The range limits numbers only: a name yields its table value unchecked, so the entries
// themselves have to fit the field. A string of digits such as "4" is not taken as a number here,
// unlike in parseKey.
int NameTable::read(const JsonIn& in, int64_t min, int64_t max) const {
  if (!in.isString()) return int(in.integer(min, max));
  const std::string name = in.string();
  const std::optional<int> value = valueOf(name);
  if (!value) in.fail("unknown " + what_ + " \"" + name + "\" (expected " + names() + " or a number)");
  return *value;
}

int NameTable::readOr(const JsonIn& in, std::string_view key, int fallback, int64_t min, int64_t max) const {
  const std::optional<JsonIn> member = in.find(key);
  return member ? read(*member, min, max) : fallback;
}

void NameTable::add(JsonOut& out, std::string_view key, int value) const {
  if (const char* name = nameOf(value)) {
    out.add(key, name);
  } else {
    out.add(key, value);
  }
}

void NameTable::push(JsonOut& out, int value) const {
  if (const char* name = nameOf(value)) {
    // The explicit string_view matters: push has no overload for const char*, and the pointer
    // would convert to bool and write true.
    out.push(std::string_view(name));
  } else {
    out.push(value);
  }
}

std::string NameTable::keyOf(int value) const {
  const char* name = nameOf(value);
  return name ? std::string(name) : std::to_string(value);
}

int NameTable::parseKey(const std::string& key, const JsonIn& in, int64_t min, int64_t max) const {
  if (const std::optional<int> value = valueOf(key)) return *value;
  // strtoll reports overflow through errno and does not clear it on success, so an old value would
  // look like a failure.
  errno = 0;
  char* end = nullptr;
  const long long number = std::strtoll(key.c_str(), &end, 10);
  // An empty key has to be tested by itself, since strtoll gives 0 and leaves end at the
  // terminator. A key such as "12x" is caught because end stops at the x.
  if (key.empty() || *end != '\0' || errno != 0 || number < min || number > max) {
    in.fail("the key must be a " + what_ + " (" + names() + ") or a number from " + std::to_string(min) + " to " +
            std::to_string(max));
  }
  return int(number);
}

}  // namespace content
