/*
 * Parses JSON text into a RapidJSON document, reads it through cursors that know their own path,
 * and builds and prints documents the other way. parseJson passes the reader's events through
 * ExactNumbers into a document, which a JsonIn then walks by bare pointers, so the document has to
 * outlive the cursors and stay unchanged while they are in use. Lookups are noted in a
 * JsonMemberLog that related cursors share, so rejectUnasked makes sense only once the reading is
 * finished. JsonOut appends to a document through its allocator, and writeJson prints the result.
 */
#include "tools/content/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include <rapidjson/encodedstream.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "tools/content/ContentError.h"

namespace content {

namespace {

// StringRef borrows the key's bytes for the search without copying them, and takes the length
// because a string_view need not end in a zero byte.
rapidjson::Value::ConstMemberIterator findMember(const rapidjson::Value& object, std::string_view key) {
  return object.FindMember(rapidjson::Value(rapidjson::StringRef(key.data(), key.size())));
}

}  // namespace

// Does not return, so integer and boolean can end a branch with it and supply no value there.
void JsonIn::fail(const std::string& what) const {
  throw ContentError(path_ + ": " + what);
}

// Goes through find, so a member that is present but null also counts as missing. The error
// carries the path of the object, since the member has none yet.
JsonIn JsonIn::operator[](std::string_view key) const {
  std::optional<JsonIn> member = find(key);
  if (!member) fail("missing member \"" + std::string(key) + "\"");
  return *member;
}

std::optional<JsonIn> JsonIn::find(std::string_view key) const {
  if (!value_->IsObject()) fail("expected an object");
  // Logged before the lookup, so an optional member that turns out to be absent still counts as
  // known and appears among the expected names of an error.
  if (log_) log_->asked(*value_, key);
  auto it = findMember(*value_, key);
  // An explicit null gives the same result as leaving the member out, so "name": null selects the
  // default in the Or methods.
  if (it == value_->MemberEnd() || it->value.IsNull()) return std::nullopt;
  return JsonIn(it->value, path_ + "." + std::string(key), log_);
}

size_t JsonIn::size() const {
  if (!value_->IsArray()) fail("expected an array");
  return value_->Size();
}

JsonIn JsonIn::at(size_t index) const {
  // size() also refuses a value that is not an array. The bound is tested before the cast below
  // because SizeType is normally 32 bits wide: an index of 4294967296 would be cut to 0 and pass
  // for the first element.
  if (index >= size()) fail("index " + std::to_string(index) + " is past the end");
  return JsonIn((*value_)[rapidjson::SizeType(index)], path_ + "[" + std::to_string(index) + "]", log_);
}

std::vector<std::pair<std::string, JsonIn>> JsonIn::members() const {
  if (!value_->IsObject()) fail("expected an object");
  // Covers this object alone. Objects nested in its members are still held to what is asked of
  // them.
  if (log_) log_->takenWhole(*value_);
  std::vector<std::pair<std::string, JsonIn>> list;
  for (auto it = value_->MemberBegin(); it != value_->MemberEnd(); ++it) {
    std::string key(it->name.GetString(), it->name.GetStringLength());
    // Built before the key is moved into the list on the next line, since the path still needs its
    // text.
    JsonIn member(it->value, path_ + "." + key, log_);
    list.emplace_back(std::move(key), std::move(member));
  }
  return list;
}

void JsonMemberLog::asked(const rapidjson::Value& object, std::string_view key) {
  // Objects are told apart by address, and this lookup creates the entry that marks one as looked
  // into. Keys stay in the order they were first asked for, which is the order the error lists
  // them in.
  std::vector<std::string>& keys = objects_[&object].keys;
  if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.emplace_back(key);
}

void JsonMemberLog::takenWhole(const rapidjson::Value& object) {
  objects_[&object].whole = true;
}

// Walks the whole tree and compares each logged object with its keys. If a format asked the root
// for the optional members "id" and "name" and the source holds "nmae", the error reads: $:
// unknown member "nmae" (expected id, name).
void JsonMemberLog::rejectUnasked(const rapidjson::Value& value, const std::string& path) const {
  if (value.IsArray()) {
    for (rapidjson::SizeType i = 0; i < value.Size(); ++i)
      rejectUnasked(value[i], path + "[" + std::to_string(i) + "]");
    return;
  }
  if (!value.IsObject()) return;
  const auto asked = objects_.find(&value);
  for (auto it = value.MemberBegin(); it != value.MemberEnd(); ++it) {
    const std::string key(it->name.GetString(), it->name.GetStringLength());
    if (asked != objects_.end() && !asked->second.whole &&
        std::find(asked->second.keys.begin(), asked->second.keys.end(), key) == asked->second.keys.end()) {
      std::string expected;
      for (const std::string& known : asked->second.keys) expected += (expected.empty() ? "" : ", ") + known;
      throw ContentError(path + ": unknown member \"" + key + "\" (expected " + expected + ")");
    }
    // Descends even below an object that was taken whole or has no entry, because a deeper object
    // may have an entry of its own.
    rejectUnasked(it->value, path + "." + key);
  }
}

// Accepts whole numbers and booleans, then applies the caller's inclusive range. A number written
// as 3.0 was parsed as a double and is refused, even though its value is whole.
int64_t JsonIn::integer(int64_t min, int64_t max) const {
  int64_t value = 0;
  if (value_->IsInt64()) {
    value = value_->GetInt64();
  } else if (value_->IsUint64()) {
    // Reached only above INT64_MAX, because smaller unsigned values already satisfy IsInt64.
    // 9223372036854775808 is the first to end here, and no range given in int64_t could admit it.
    fail("integer out of range");
  } else if (value_->IsBool()) {
    // The counterpart of boolean(), which takes 0 and 1: either spelling works for a flag stored
    // as a number.
    value = value_->GetBool() ? 1 : 0;
  } else {
    fail("expected an integer");
  }
  if (value < min || value > max) {
    fail(std::to_string(value) + " is out of range " + std::to_string(min) + ".." + std::to_string(max));
  }
  return value;
}

// Integers are accepted and converted, with rounding possible beyond 2^53. NaN and infinity can
// come through as well, since parseJson admits them, so a caller that needs a finite value has to
// test for it.
double JsonIn::number() const {
  if (!value_->IsNumber()) fail("expected a number");
  return value_->GetDouble();
}

bool JsonIn::boolean() const {
  if (value_->IsBool()) return value_->GetBool();
  // Only the integers 0 and 1 stand for a boolean; 2 and 1.0 both fail.
  if (value_->IsInt64() && (value_->GetInt64() == 0 || value_->GetInt64() == 1)) return value_->GetInt64() == 1;
  fail("expected true or false");
}

std::string JsonIn::string() const {
  if (!value_->IsString()) fail("expected a string");
  return std::string(value_->GetString(), value_->GetStringLength());
}

// The range applies to a value found in the source, not to the fallback, so a caller may pass a
// fallback outside min..max to recognize an absent member.
int64_t JsonIn::integerOr(std::string_view key, int64_t fallback, int64_t min, int64_t max) const {
  std::optional<JsonIn> member = find(key);
  return member ? member->integer(min, max) : fallback;
}

std::string JsonIn::stringOr(std::string_view key, const std::string& fallback) const {
  std::optional<JsonIn> member = find(key);
  return member ? member->string() : fallback;
}

bool JsonIn::booleanOr(std::string_view key, bool fallback) const {
  std::optional<JsonIn> member = find(key);
  return member ? member->boolean() : fallback;
}

// Copies the characters into the document's allocator, so the caller's buffer may go away
// afterwards.
rapidjson::Value JsonOut::text(std::string_view value) {
  return rapidjson::Value(value.data(), rapidjson::SizeType(value.size()), *allocator_);
}

JsonOut& JsonOut::addValue(std::string_view key, rapidjson::Value&& value) {
  // Lets a fresh null value be filled without preparation. A value of another type is replaced,
  // and its former content is lost.
  if (!value_->IsObject()) value_->SetObject();
  // AddMember moves the value in and does not look for an existing name, so adding the same key
  // twice leaves two members.
  value_->AddMember(text(key), value, *allocator_);
  return *this;
}

JsonOut& JsonOut::add(std::string_view key, int64_t value) {
  return addValue(key, rapidjson::Value(value));
}
JsonOut& JsonOut::add(std::string_view key, double value) {
  return addValue(key, rapidjson::Value(value));
}
JsonOut& JsonOut::add(std::string_view key, bool value) {
  return addValue(key, rapidjson::Value(value));
}
JsonOut& JsonOut::add(std::string_view key, std::string_view value) {
  return addValue(key, text(value));
}

// The returned JsonOut points into this object's member storage. Fill it before adding another
// member here, because growth can move that storage and leave the pointer dangling.
JsonOut JsonOut::object(std::string_view key) {
  addValue(key, rapidjson::Value(rapidjson::kObjectType));
  // AddMember appends, so the new member is the last one.
  return JsonOut((value_->MemberEnd() - 1)->value, *allocator_);
}

JsonOut JsonOut::array(std::string_view key) {
  addValue(key, rapidjson::Value(rapidjson::kArrayType));
  return JsonOut((value_->MemberEnd() - 1)->value, *allocator_);
}

// Returns a reference to the stored element, which pushObject and pushArray wrap. It holds only
// until the next push to the same array, which may move the elements.
rapidjson::Value& JsonOut::pushValue(rapidjson::Value&& value) {
  if (!value_->IsArray()) value_->SetArray();
  value_->PushBack(value, *allocator_);
  return (*value_)[value_->Size() - 1];
}

JsonOut& JsonOut::push(int64_t value) {
  pushValue(rapidjson::Value(value));
  return *this;
}
JsonOut& JsonOut::push(double value) {
  pushValue(rapidjson::Value(value));
  return *this;
}
JsonOut& JsonOut::push(bool value) {
  pushValue(rapidjson::Value(value));
  return *this;
}
JsonOut& JsonOut::push(std::string_view value) {
  pushValue(text(value));
  return *this;
}
JsonOut JsonOut::pushObject() {
  return JsonOut(pushValue(rapidjson::Value(rapidjson::kObjectType)), *allocator_);
}
JsonOut JsonOut::pushArray() {
  return JsonOut(pushValue(rapidjson::Value(rapidjson::kArrayType)), *allocator_);
}

namespace {

// Hands the reader's events on to the document, with every number read from its text by std::from_chars
// (exact and locale-free): the library's own conversion reads a zero with a large negative exponent
// ("0e-30") as a tiny nonzero value.
struct ExactNumbers {
  rapidjson::Document& document;

  bool Null() { return document.Null(); }
  bool Bool(bool b) { return document.Bool(b); }
  // The reader's template needs these numeric handlers to compile, although parseJson's flags send
  // number text to RawNumber.
  bool Int(int i) { return document.Int(i); }
  bool Uint(unsigned u) { return document.Uint(u); }
  bool Int64(int64_t i) { return document.Int64(i); }
  bool Uint64(uint64_t u) { return document.Uint64(u); }
  bool Double(double d) { return document.Double(d); }
  bool String(const char* text, rapidjson::SizeType length, bool copy) { return document.String(text, length, copy); }
  bool StartObject() { return document.StartObject(); }
  bool Key(const char* text, rapidjson::SizeType length, bool copy) { return document.Key(text, length, copy); }
  bool EndObject(rapidjson::SizeType members) { return document.EndObject(members); }
  bool StartArray() { return document.StartArray(); }
  bool EndArray(rapidjson::SizeType elements) { return document.EndArray(elements); }

  bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
    const std::string_view number(text, length);
    const char* end = text + length;
    if (number.find_first_of(".eEIN") == std::string_view::npos) {
      // Integers that fit 64 bits stay integers; longer ones become doubles, as the library reads them.
      if (number.front() == '-') {
        // A source value of -0 becomes the integer 0 here, while -0.0 goes the double route below
        // and keeps its sign.
        int64_t value = 0;
        if (std::from_chars(text, end, value).ec == std::errc()) return document.Int64(value);
      } else {
        // 18446744073709551615 still fits. One more overflows, leaves this branch and is read as a
        // double below.
        uint64_t value = 0;
        if (std::from_chars(text, end, value).ec == std::errc()) return document.Uint64(value);
      }
    }
    // The sign is set aside and applied at the end, so infinity and zero get it by the same route
    // as other doubles.
    const bool minus = number.front() == '-';
    const char* digits = minus ? text + 1 : text;
    double value = 0;
    if (number.find('N') != std::string_view::npos) {
      value = std::nan("");
    } else if (number.find('I') != std::string_view::npos) {
      value = HUGE_VAL;
    } else if (const auto [ptr, error] = std::from_chars(digits, end, value); error == std::errc::result_out_of_range) {
      // Too small for a double reads as zero; too large is refused, as the library refuses it.
      const size_t exponent = number.find_first_of("eE");
      // from_chars reports both extremes with the same error, so the exponent's sign decides:
      // 1e-400 becomes 0, while 1e400 returns false, which makes the reader stop with an error.
      if (exponent == std::string_view::npos || exponent + 1 >= number.size() || number[exponent + 1] != '-')
        return false;
      value = 0;
    } else if (error != std::errc() || ptr != end) {
      return false;
    }
    return document.Double(minus ? -value : value);
  }
};

}  // namespace

rapidjson::Document parseJson(std::string_view text, const std::string& sourceName) {
  rapidjson::Document document;
  // Iterative: parsing keeps its own stack, so a source nested thousands deep cannot overflow ours.
  constexpr unsigned kFlags = rapidjson::kParseCommentsFlag | rapidjson::kParseTrailingCommasFlag |
                              rapidjson::kParseNanAndInfFlag | rapidjson::kParseNumbersAsStringsFlag |
                              rapidjson::kParseIterativeFlag;
  rapidjson::Reader reader;
  rapidjson::MemoryStream bytes(text.data(), text.size());
  // This stream skips a UTF-8 byte order mark at the start of the text.
  rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> in(bytes);
  rapidjson::ParseResult result;
  const auto parse = [&](rapidjson::Document& target) {
    // Depends on kParseNumbersAsStringsFlag above: without it, numbers would arrive already
    // converted and bypass RawNumber.
    ExactNumbers handler{target};
    result = reader.Parse<kFlags>(in, handler);
    return !result.IsError();
  };
  // Populate takes the finished root off the document's internal stack only if parse returns true.
  // It hands back the document and not the outcome, which is why result lives outside the lambda.
  document.Populate(parse);
  if (result.IsError()) {
    // Both counts start at 1, and columns count bytes, so a two-byte character advances by two. In
    // "{\n  x" an error at offset 4 is reported as 2:3.
    size_t line = 1, column = 1;
    for (size_t i = 0; i < result.Offset() && i < text.size(); ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    throw ContentError(sourceName + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " +
                       rapidjson::GetParseError_En(result.Code()));
  }
  return document;
}

namespace {

bool isScalar(const rapidjson::Value& value) {
  return !value.IsObject() && !value.IsArray();
}

// Leaves quoting, escaping and number formatting to RapidJSON. kWriteNanAndInfFlag matches the
// parser's flag, so a dumped NaN or infinity can be parsed again. Each call needs its own Writer,
// because one Writer produces a single root value.
void writeScalar(const rapidjson::Value& value, std::string& out) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>, rapidjson::CrtAllocator,
                    rapidjson::kWriteNanAndInfFlag>
      writer(buffer);
  value.Accept(writer);
  out.append(buffer.GetString(), buffer.GetSize());
}

// Objects and arrays of containers one element per line; arrays of plain values on one line,
// so that tables of numbers (tile rows, id lists) read as rows.
void writeValue(const rapidjson::Value& value, int depth, std::string& out) {
  // Children sit one level deeper than the closing bracket: at depth 1 they get four spaces and
  // the bracket two. The opening bracket gets none, since the caller has already written what
  // precedes it.
  const std::string indent(size_t(depth + 1) * 2, ' ');
  const std::string closing(size_t(depth) * 2, ' ');
  if (value.IsObject()) {
    if (value.MemberCount() == 0) {
      out += "{}";
      return;
    }
    out += "{\n";
    bool first = true;
    for (auto it = value.MemberBegin(); it != value.MemberEnd(); ++it) {
      if (!first) out += ",\n";
      first = false;
      out += indent;
      // A member name is itself a string value, so it gets the same quotes and escapes.
      writeScalar(it->name, out);
      out += ": ";
      writeValue(it->value, depth + 1, out);
    }
    out += "\n" + closing + "}";
  } else if (value.IsArray()) {
    // One nested container is enough to spread the array over lines: [[1, 2], [3]] puts each inner
    // array on its own line, and those stay flat. An empty array also counts as flat, so Empty()
    // is tested first.
    bool flat = true;
    for (const auto& element : value.GetArray()) flat = flat && isScalar(element);
    if (value.Empty()) {
      out += "[]";
    } else if (flat) {
      out += "[";
      bool first = true;
      for (const auto& element : value.GetArray()) {
        if (!first) out += ", ";
        first = false;
        writeScalar(element, out);
      }
      out += "]";
    } else {
      out += "[\n";
      bool first = true;
      for (const auto& element : value.GetArray()) {
        if (!first) out += ",\n";
        first = false;
        out += indent;
        writeValue(element, depth + 1, out);
      }
      out += "\n" + closing + "]";
    }
  } else {
    writeScalar(value, out);
  }
}

}  // namespace

std::string writeJson(const rapidjson::Value& value) {
  std::string out;
  writeValue(value, 0, out);
  out.push_back('\n');
  return out;
}

}  // namespace content
