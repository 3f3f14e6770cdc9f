// fuzz: -max_len=4096
// Decodes fuzz input as UTF-8, as labels do with text from files, translations, the network and the
// keyboard. Checked against a validator written from the table of well-formed byte sequences: exactly
// the well-formed input encodes back to itself; every decoded value is a scalar value; the count and
// the decoding into a reused string agree with the decoding; and decoding is stable once encoded.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/text/Utf8.h"

namespace {

// Well-formed UTF-8, one sequence at a time by the ranges its bytes may take.
bool wellFormed(const unsigned char* s, size_t n) {
  for (size_t i = 0; i < n;) {
    const unsigned char b = s[i];
    const auto in = [&](size_t k, unsigned char lo, unsigned char hi) {
      return i + k < n && s[i + k] >= lo && s[i + k] <= hi;
    };
    size_t length = 0;
    if (b <= 0x7F)
      length = 1;
    else if (b >= 0xC2 && b <= 0xDF)
      length = in(1, 0x80, 0xBF) ? 2 : 0;
    else if (b == 0xE0)
      length = in(1, 0xA0, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
    else if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF)
      length = in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
    else if (b == 0xED)
      length = in(1, 0x80, 0x9F) && in(2, 0x80, 0xBF) ? 3 : 0;
    else if (b == 0xF0)
      length = in(1, 0x90, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
    else if (b >= 0xF1 && b <= 0xF3)
      length = in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
    else if (b == 0xF4)
      length = in(1, 0x80, 0x8F) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
    if (length == 0) return false;
    i += length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::u32string decoded = engine::decodeUtf8(text);
  if (decoded.size() > size || engine::utf8Length(text) != decoded.size()) std::abort();
  for (char32_t c : decoded)
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) std::abort();

  std::u32string reused = U"left over from before";
  engine::decodeUtf8Into(text, reused);
  if (reused != decoded) std::abort();

  const std::string encoded = engine::encodeUtf8(decoded);
  if ((encoded == text) != wellFormed(data, size)) std::abort();
  if (engine::decodeUtf8(encoded) != decoded) std::abort();
  std::string appended;
  for (char32_t c : decoded) engine::appendUtf8(appended, c);
  if (appended != encoded) std::abort();
  return 0;
}
