// UTF-8 and UTF-16, for strings that cross into a UTF-16 world (the phone's Java layer). Both directions
// are exact for every valid text, emoji and other characters beyond U+FFFF included; broken input (bad
// UTF-8, an unpaired surrogate) becomes U+FFFD instead of being dropped or passed on.
#pragma once

#include <string>
#include <string_view>

namespace engine {

std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);

}  // namespace engine
