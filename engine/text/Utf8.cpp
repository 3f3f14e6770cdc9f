// UTF-8 decoding that never reads past the input and rejects overlong forms, surrogates and values above
// U+10FFFF; each broken sequence gives one replacement character and decoding goes on after it.
#include "engine/text/Utf8.h"

namespace engine {

namespace {

// Decodes the sequence at text[i] and advances i past it (at least one byte).
char32_t decodeOne(std::string_view text, size_t& i) {
  // char may be signed, and without the cast bytes from 0x80 up could turn negative and fail the
  // range tests.
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  size_t length = 0;
  char32_t value = 0;
  char32_t minimum = 0;
  // The lead byte's high bits give the length and its low bits the first part of the value;
  // minimum is the smallest value that needs that length. 0xE2 means three bytes, starting from 2.
  if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    // A continuation byte with no lead, or a lead of 0xF8 and up, is skipped alone.
    ++i;
    return kReplacementCharacter;
  }
  size_t k = 1;
  for (; k < length; ++k) {
    // The byte that breaks the sequence is not consumed: E2 82 41 gives one replacement character
    // and then 'A'.
    if (i + k >= text.size() || (byte(i + k) & 0xC0) != 0x80) break;
    value = (value << 6) | (byte(i + k) & 0x3F);
  }
  if (k < length) {
    i += k;
    return kReplacementCharacter;
  }
  i += length;
  // C0 80 decodes to 0, below the minimum of 0x80, so this overlong form is refused. i has already
  // passed the whole sequence, which therefore gives a single replacement.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return kReplacementCharacter;
  return value;
}

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
  std::u32string out;
  decodeUtf8Into(text, out);
  return out;
}

void decodeUtf8Into(std::string_view text, std::u32string& out) {
  out.clear();
  // No increment is needed, since decodeOne moves i by at least one byte.
  for (size_t i = 0; i < text.size();) out.push_back(decodeOne(text, i));
}

size_t utf8Length(std::string_view text) {
  size_t count = 0;
  // Counts code points as decodeUtf8 would return them, replacements included, without building
  // the string.
  for (size_t i = 0; i < text.size(); ++count) decodeOne(text, i);
  return count;
}

void appendUtf8(std::string& out, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacementCharacter;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    // Four, six and six bits: U+20AC becomes E2 82 AC.
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string encodeUtf8(std::u32string_view text) {
  std::string out;
  // Exact for ASCII; longer characters make the string grow.
  out.reserve(text.size());
  for (char32_t c : text) appendUtf8(out, c);
  return out;
}

}  // namespace engine
