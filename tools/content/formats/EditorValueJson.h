// JSON spellings of two editor value encodings that several formats share: unsigned 32-bit values
// (colours, 0xAARRGGBB) as hex strings, and integers that stand for hundredths as the decimal they mean
// (150 is 1.5). Both read back to exactly the integer the file holds.
#pragma once

#include <cstdint>
#include <string>

#include "tools/content/Json.h"

namespace content {

// "0xAARRGGBB".
std::string hexUInt32(uint32_t value);
// A "0x..." string of up to eight hex digits, or a plain integer 0..4294967295.
uint32_t uint32FromJson(const JsonIn& in);

// The integer v as the number v / 100.
double hundredthsToJson(int64_t raw);
// A number with at most two decimals, as hundredths within [min, max]; more decimals are an error
// rather than a silent rounding.
int64_t hundredthsFromJson(const JsonIn& in, int64_t min = INT32_MIN, int64_t max = INT32_MAX);

}  // namespace content
