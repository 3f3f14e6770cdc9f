/*
 * Reads typed values out of parsed JSON and turns a wrong type, range or missing member into an
 * exception that carries the path walked so far. find() and at() make child cursors whose path is
 * the parent's plus one step, so "$" grows to "$.bones" and then "$.bones[2]". The reads ending in
 * "Or" go through find() and then the strict read, so a fallback covers a missing or null member
 * but not one of the wrong type. Cursors only point at the parsed values, so the document must
 * outlive them.
 */
#include "engine/skeleton/JsonCursor.h"

#include <cmath>
#include <limits>

namespace engine::skeleton {

namespace {

// Answers -1 for anything that is not a hex digit, which color() tests before it combines two
// digits.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

void JsonCursor::fail(const std::string& what) const {
  throw JsonCursorError(path_ + ": " + what);
}

std::optional<JsonCursor> JsonCursor::find(std::string_view key) const {
  if (!isObject()) fail("expected an object");
  // The key is wrapped with its length and not copied, so the view needs no terminating zero.
  const auto found = value_->FindMember(rapidjson::Value(rapidjson::StringRef(key.data(), key.size())));
  if (found == value_->MemberEnd()) return std::nullopt;
  return JsonCursor(found->value, path_ + "." + std::string(key));
}

// A null member counts as present and is returned; the typed read that follows is what refuses it.
JsonCursor JsonCursor::operator[](std::string_view key) const {
  std::optional<JsonCursor> member = find(key);
  if (!member) fail("missing \"" + std::string(key) + "\"");
  return *member;
}

size_t JsonCursor::size() const {
  if (!isArray()) fail("expected an array");
  return value_->Size();
}

JsonCursor JsonCursor::at(size_t index) const {
  // The type is tested before Size(), which may only be asked of an array.
  if (!isArray() || index >= value_->Size()) fail("expected an array with an element " + std::to_string(index));
  return JsonCursor((*value_)[rapidjson::SizeType(index)], path_ + "[" + std::to_string(index) + "]");
}

float JsonCursor::number() const {
  if (!isNumber()) fail("expected a number");
  const double value = value_->GetDouble();
  // NaN and infinity cannot be written in JSON, but a number beyond a float's range would turn into one.
  if (!std::isfinite(value) || std::fabs(value) > double(std::numeric_limits<float>::max())) {
    fail("the number does not fit a float");
  }
  // The range was checked on the double first, because converting a double beyond a float's range
  // is undefined.
  return float(value);
}

float JsonCursor::numberOr(std::string_view key, float fallback) const {
  const std::optional<JsonCursor> member = find(key);
  return member && !member->isNull() ? member->number() : fallback;
}

int JsonCursor::integer(int min, int max) const {
  if (!isNumber()) fail("expected a whole number");
  const double value = value_->GetDouble();
  // A number such as 3.0 passes and 2.5 does not. The range is tested before the cast, since a
  // double outside int's range has no defined conversion.
  if (value != std::floor(value) || value < double(min) || value > double(max)) {
    fail("expected a whole number from " + std::to_string(min) + " to " + std::to_string(max));
  }
  return int(value);
}

int JsonCursor::integerOr(std::string_view key, int fallback, int min, int max) const {
  const std::optional<JsonCursor> member = find(key);
  return member && !member->isNull() ? member->integer(min, max) : fallback;
}

bool JsonCursor::booleanOr(std::string_view key, bool fallback) const {
  const std::optional<JsonCursor> member = find(key);
  if (!member || member->isNull()) return fallback;
  // The member itself fails here, so the message names its path and not that of the enclosing
  // object.
  if (!member->raw().IsBool()) member->fail("expected true or false");
  return member->raw().GetBool();
}

std::string JsonCursor::string() const {
  if (!isString()) fail("expected a string");
  return std::string(value_->GetString(), value_->GetStringLength());
}

std::string JsonCursor::stringOr(std::string_view key, const std::string& fallback) const {
  const std::optional<JsonCursor> member = find(key);
  return member && !member->isNull() ? member->string() : fallback;
}

Color4F JsonCursor::color() const {
  const std::string text = string();
  // The length is 6 or 8, so text[i + 1] below is within the string.
  if (text.size() != 6 && text.size() != 8) fail("expected a colour RRGGBBAA or RRGGBB");
  // Alpha starts at 1 and stays there for six digits: "FF8000" gives 1, 128/255 (about 0.502), 0
  // and 1.
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < text.size(); i += 2) {
    const int high = hexDigit(text[i]), low = hexDigit(text[i + 1]);
    if (high < 0 || low < 0) fail("expected a colour RRGGBBAA or RRGGBB");
    channels[i / 2] = float(high * 16 + low) / 255.0f;
  }
  return {channels[0], channels[1], channels[2], channels[3]};
}

Color4F JsonCursor::colorOr(std::string_view key, Color4F fallback) const {
  const std::optional<JsonCursor> member = find(key);
  return member && !member->isNull() ? member->color() : fallback;
}

}  // namespace engine::skeleton
