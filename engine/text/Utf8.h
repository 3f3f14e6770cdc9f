// UTF-8 to code points and back. Text reaches the labels as UTF-8 from editor files, translations, the
// network and the keyboard; broken sequences become U+FFFD instead of being dropped or read past.
#pragma once

#include <string>
#include <string_view>

namespace engine {

constexpr char32_t kReplacementCharacter = 0xFFFD;

std::u32string decodeUtf8(std::string_view text);
// The same into an existing string, reusing its storage.
void decodeUtf8Into(std::string_view text, std::u32string& out);
void appendUtf8(std::string& out, char32_t codePoint);
std::string encodeUtf8(std::u32string_view text);

// Number of code points, counted the same way decodeUtf8 does.
size_t utf8Length(std::string_view text);

}  // namespace engine
