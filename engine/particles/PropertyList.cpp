/*
 * Turns XML text into a tree of PropertyList values and answers lookups on that tree. parse() lets
 * pugixml build the document, picks the root value and hands it to a Reader, whose read() chooses
 * by element name and comes back to itself through readDict() and readArray() for nested values.
 * The first failure logs its reason and travels up as false, so parse() drops the half-built tree.
 * In a dict, keys_ and items_ run in parallel; an array fills items_ alone.
 */
#include "engine/particles/PropertyList.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The view points into the given text and must not outlive it; read() uses it while the document
// is still loaded. Blank text gives an empty view, which both number readers refuse.
std::string_view trimmed(const char* text) {
  std::string_view view(text);
  const size_t first = view.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const size_t last = view.find_last_not_of(" \t\r\n");
  return view.substr(first, last - first + 1);
}

// Numbers are read with from_chars, which ignores the locale, so "0.5" means the same everywhere.
bool readReal(std::string_view text, double& out) {
  // from_chars accepts a leading minus but no plus, so a plus is dropped first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, out);
  // The whole text must be used up: for "1.5x" parsing stops at the x, so ptr is not end.
  // from_chars also accepts "inf" and "nan", which isfinite turns away.
  return !text.empty() && result.ec == std::errc() && result.ptr == end && std::isfinite(out);
}

bool readInteger(std::string_view text, double& out) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  if (text.empty() || result.ec != std::errc() || result.ptr != end) return false;
  // A double holds whole numbers exactly up to 2^53; beyond that the value is rounded.
  out = static_cast<double>(value);
  return true;
}

bool named(const pugi::xml_node& node, const char* name) {
  return std::strcmp(node.name(), name) == 0;
}

class Reader {
 public:
  explicit Reader(const std::string& label) : label_(label) {}

  bool read(const pugi::xml_node& node, int depth, PropertyList& out) {
    // The root value has depth 0 and each dict or array adds 1, so a value at depth 32 still
    // passes and one at 33 fails. This bounds the recursion too.
    if (depth > PropertyList::kMaxDepth) return fail("nested deeper than allowed");
    if (named(node, "dict")) return readDict(node, depth, out);
    if (named(node, "array")) return readArray(node, depth, out);
    const bool real = named(node, "real");
    if (real || named(node, "integer")) {
      double value = 0.0;
      const std::string_view text = trimmed(node.child_value());
      if (!(real ? readReal(text, value) : readInteger(text, value))) {
        return fail(real ? "a <real> that is not a finite number" : "an <integer> that is not a whole number");
      }
      out = PropertyList::makeNumber(real ? PropertyList::Type::Real : PropertyList::Type::Integer, value);
      return true;
    }
    if (named(node, "string") || named(node, "data") || named(node, "date")) {
      out = PropertyList::makeString(node.child_value());
      return true;
    }
    if (named(node, "true") || named(node, "false")) {
      out = PropertyList::makeBoolean(named(node, "true"));
      return true;
    }
    return fail("an element that is not a property-list value");
  }

  // Returns false so that a caller can log and give up in one statement; the levels above pass the
  // false on without logging again.
  bool fail(const char* reason) {
    log("property list: %s: %s", label_.c_str(), reason);
    return false;
  }

 private:
  bool readDict(const pugi::xml_node& node, int depth, PropertyList& out) {
    out = PropertyList();
    std::string key;
    bool haveKey = false;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
      if (child.type() != pugi::node_element) continue;
      // Keys and values must alternate. With two keys in a row, the second stands where a value is
      // due and read() refuses it.
      if (!haveKey) {
        if (!named(child, "key")) return fail("a dict value without a key");
        key = child.child_value();
        haveKey = true;
        continue;
      }
      PropertyList value;
      if (!read(child, depth + 1, value)) return false;
      // The move leaves key unspecified, but the next key element assigns it before it is used
      // again.
      out.add(std::move(key), std::move(value));
      haveKey = false;
    }
    if (haveKey) return fail("a dict key without a value");
    return true;
  }

  bool readArray(const pugi::xml_node& node, int depth, PropertyList& out) {
    out = PropertyList::makeArray();
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
      if (child.type() != pugi::node_element) continue;
      PropertyList value;
      if (!read(child, depth + 1, value)) return false;
      out.add(std::move(value));
    }
    return true;
  }

  const std::string& label_;
};

// asString() and keyAt() return references, so their fallback must be an object that outlives the
// call.
const std::string kEmpty;

}  // namespace

std::optional<PropertyList> PropertyList::parse(const uint8_t* data, size_t size, const std::string& label) {
  pugi::xml_document document;
  // The default parse knows no external entities or DOCTYPE contents, so a file cannot pull in others.
  const pugi::xml_parse_result parsed = document.load_buffer(data, size, pugi::parse_default, pugi::encoding_auto);
  if (!parsed) {
    log("property list: %s: not well-formed XML: %s at byte %lld", label.c_str(), parsed.description(),
        static_cast<long long>(parsed.offset));
    return std::nullopt;
  }
  Reader reader(label);
  pugi::xml_node root = document.document_element();
  if (named(root, "plist")) {
    pugi::xml_node value = root.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
    if (!value) {
      reader.fail("an empty <plist>");
      return std::nullopt;
    }
    root = value;
  } else if (!named(root, "dict")) {
    reader.fail("neither a <plist> nor a <dict>");
    return std::nullopt;
  }
  PropertyList result;
  if (!reader.read(root, 0, result)) return std::nullopt;
  return result;
}

PropertyList PropertyList::makeArray() {
  PropertyList value;
  value.type_ = Type::Array;
  return value;
}

PropertyList PropertyList::makeNumber(Type type, double value) {
  PropertyList result;
  result.type_ = type;
  result.number_ = value;
  return result;
}

PropertyList PropertyList::makeString(std::string text) {
  PropertyList result;
  result.type_ = Type::String;
  result.text_ = std::move(text);
  return result;
}

PropertyList PropertyList::makeBoolean(bool value) {
  return makeNumber(Type::Boolean, value ? 1.0 : 0.0);
}

const std::string& PropertyList::asString() const {
  return type_ == Type::String ? text_ : kEmpty;
}

const std::string& PropertyList::keyAt(size_t index) const {
  return type_ == Type::Dict ? keys_[index] : kEmpty;
}

const PropertyList* PropertyList::find(const std::string& key) const {
  if (type_ != Type::Dict) return nullptr;
  // Searching from the back makes the last of repeated keys win, since add() appends without
  // looking for duplicates. The test reads i before lowering it: three keys are visited as 2, 1,
  // 0, and an empty dict skips the loop.
  for (size_t i = keys_.size(); i-- > 0;) {
    if (keys_[i] == key) return &items_[i];
  }
  return nullptr;
}

double PropertyList::number(const std::string& key, double fallback) const {
  const PropertyList* value = find(key);
  // The fallback covers a missing key as well as a value that is not a number.
  return value ? value->asNumber(fallback) : fallback;
}

std::string PropertyList::string(const std::string& key) const {
  const PropertyList* value = find(key);
  return value ? value->asString() : std::string();
}

void PropertyList::add(std::string key, PropertyList value) {
  // A dict grows both vectors together, so keys_[i] belongs to items_[i]. Values that are neither
  // dict nor array ignore the call.
  if (type_ == Type::Dict) keys_.push_back(std::move(key));
  if (type_ == Type::Dict || type_ == Type::Array) items_.push_back(std::move(value));
}

}  // namespace engine
