/*
 * Converts numbers to and from text and bytes without throwing on bad input. The text readers
 * share parseNumber, so blanks and unreadable text are treated alike for each type. The byte codec
 * moves the caller's position only after a successful read.
 */
#include "component/common/Tools.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/core/Random.h"

namespace kx {

namespace {
constexpr float kDesignHeight = 480.0f;

// Default stream formatting of a float: six significant digits, trailing zeros dropped.
constexpr int kFloatDigits = 6;

template <class T>
std::string integerText(T value) {
  // The longest 64-bit value takes 20 characters, so it fits. to_chars writes no terminator, hence
  // the length from result.ptr.
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

const char* skipBlanks(const std::string& text) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end && std::isspace(static_cast<unsigned char>(*p))) ++p;
  return p;
}

template <class T>
T parseNumber(const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  // from_chars skips no blanks itself and stops at the first character that does not fit, so "
  // 12px" reads as 12. A number too large for T also gives 0, as does "-1" read as unsigned.
  if (std::from_chars(skipBlanks(text), end, value).ec != std::errc()) return T{};
  return value;
}
}  // namespace

int Tools::Random(int a, int b) {
  // Compared in 64 bits because a - 1 would overflow for the smallest int. Picking an index with
  // Random(0, n - 1) thus gives 0 when n is 0.
  if (static_cast<int64_t>(b) == static_cast<int64_t>(a) - 1) return 0;
  return engine::Random::game().uniformInt(a, b);
}

float Tools::getPointsDegree(engine::Vec2 from, engine::Vec2 to) {
  constexpr float kDegreesPerRadian = 57.29577951308232f;
  // x comes first in atan2, which puts 0 on the y axis. The result runs from -180 to 180, so a
  // point straight towards smaller x gives -90.
  return std::atan2(to.x - from.x, to.y - from.y) * kDegreesPerRadian;
}

engine::Vec2 Tools::ConvertPointToGL(engine::Vec2 point) {
  return {point.x, kDesignHeight - point.y};
}

std::string Tools::toString(int value) {
  return integerText(value);
}
std::string Tools::toString(unsigned value) {
  return integerText(value);
}
std::string Tools::toString(uint64_t value) {
  return integerText(value);
}
std::string Tools::toString(bool value) {
  return value ? "1" : "0";
}

std::string Tools::toString(float value) {
  char buffer[32];
  // 1234567 becomes "1.23457e+06".
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, kFloatDigits);
  return std::string(buffer, result.ptr);
}

int Tools::toInt(const std::string& text) {
  return parseNumber<int>(text);
}
unsigned Tools::toUnsigned(const std::string& text) {
  return parseNumber<unsigned>(text);
}
uint64_t Tools::toUInt64(const std::string& text) {
  return parseNumber<uint64_t>(text);
}
float Tools::toFloat(const std::string& text) {
  return parseNumber<float>(text);
}
bool Tools::toBool(const std::string& text) {
  return toInt(text) == 1;
}

void Tools::IntCode::encode(std::string& out, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  out.push_back(static_cast<char>(bits >> 24));
  out.push_back(static_cast<char>(bits >> 16));
  out.push_back(static_cast<char>(bits >> 8));
  out.push_back(static_cast<char>(bits));
}

bool Tools::IntCode::decode(size_t& pos, const std::string& in, int32_t& value) {
  // pos is checked first because the unsigned subtraction would wrap past the end.
  if (pos > in.size() || in.size() - pos < 4) return false;
  // Without the unsigned char step, a byte of 0x80 or more could be sign-extended and overwrite
  // the higher bytes.
  const auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(in[pos + i])); };
  value = static_cast<int32_t>(byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3));
  pos += 4;
  return true;
}

}  // namespace kx
