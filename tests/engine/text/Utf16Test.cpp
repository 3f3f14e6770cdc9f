#include "engine/text/Utf16.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf16Test, ValidTextCrossesBothWaysExactly) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  };
  const Case cases[] = {
      {"", u""},
      {"plain ASCII {\"id\":\"7\"}", u"plain ASCII {\"id\":\"7\"}"},
      {"M\xC3\xA4"
       "dchen",
       u"M\u00E4dchen"},                                     // two-byte UTF-8
      {"\xE5\x8B\x87\xE8\x80\x85", u"\u52C7\u8005"},         // CJK, three bytes
      {"x\xF0\x9F\x98\x80y", u"x\U0001F600y"},               // beyond U+FFFF: a surrogate pair
      {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},                   // the last code point
      {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},  // an embedded NUL is kept
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
    EXPECT_EQ(engine::utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
  }
}

TEST(Utf16Test, BrokenInputBecomesReplacementCharacters) {
  // Bad UTF-8: a stray continuation byte, a truncated emoji, the emoji as two encoded surrogates (one
  // replacement each, as the JVM's modified UTF-8 would give it).
  EXPECT_EQ(engine::utf8ToUtf16("a\x80z"), u"a\uFFFDz");
  EXPECT_EQ(engine::utf8ToUtf16("a\xF0\x9F\x98"), u"a\uFFFD");
  EXPECT_EQ(engine::utf8ToUtf16("\xED\xA0\xBD\xED\xB8\x80"), u"\uFFFD\uFFFD");
  // Unpaired surrogates: a lone high one (also at the very end), a lone low one, two highs in a row.
  const std::u16string lone[] = {std::u16string(u"x") + char16_t(0xD83D) + u"y", std::u16string(1, 0xD83D),
                                 std::u16string(1, 0xDE00) + u"y"};
  EXPECT_EQ(engine::utf16ToUtf8(lone[0]), "x\xEF\xBF\xBDy");
  EXPECT_EQ(engine::utf16ToUtf8(lone[1]), "\xEF\xBF\xBD");
  EXPECT_EQ(engine::utf16ToUtf8(lone[2]), "\xEF\xBF\xBDy");
  const std::u16string twoHighs = std::u16string(1, 0xD83D) + char16_t(0xD83D) + char16_t(0xDE00);
  EXPECT_EQ(engine::utf16ToUtf8(twoHighs), "\xEF\xBF\xBD\xF0\x9F\x98\x80");
}

}  // namespace
