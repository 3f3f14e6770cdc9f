/*
 * Converts 32-bit values and hundredths between file integers and their JSON spellings, refusing
 * input that has no exact integer instead of trimming or rounding it.
 */
#include "tools/content/formats/EditorValueJson.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace content {

std::string hexUInt32(uint32_t value) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text = "0x";
  // Starts at the top nibble and takes all eight, so 10 becomes "0x0000000A".
  for (int shift = 28; shift >= 0; shift -= 4) text.push_back(kDigits[(value >> shift) & 15]);
  return text;
}

uint32_t uint32FromJson(const JsonIn& in) {
  if (!in.isString()) return in.uint32();
  const std::string text = in.string();
  if (text.size() < 3 || text.size() > 10 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) {
    in.fail("expected \"0x\" and one to eight hex digits, or an integer");
  }
  uint32_t value = 0;
  for (size_t i = 2; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (!std::isxdigit(c)) in.fail("expected \"0x\" and one to eight hex digits, or an integer");
    // Setting bit 0x20 lowers a letter, so 'F' and 'f' both give 15.
    value = value << 4 | uint32_t(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
  }
  return value;
}

double hundredthsToJson(int64_t raw) {
  return double(raw) / 100.0;
}

int64_t hundredthsFromJson(const JsonIn& in, int64_t min, int64_t max) {
  const double value = in.number() * 100.0;
  const double whole = std::round(value);
  // Binary fractions are rarely exact: 0.29 * 100 gives 28.999999999999996 and passes as 29, while
  // 1.005 lies half a unit off and fails. The tolerance grows with the value.
  if (std::fabs(value - whole) > 1e-6 * std::max(1.0, std::fabs(whole))) {
    in.fail("expected a number with at most two decimals");
  }
  if (whole < double(min) || whole > double(max)) {
    char range[64];
    std::snprintf(range, sizeof range, "%.2f..%.2f", double(min) / 100.0, double(max) / 100.0);
    in.fail(std::string("out of range ") + range);
  }
  return int64_t(whole);
}

}  // namespace content
