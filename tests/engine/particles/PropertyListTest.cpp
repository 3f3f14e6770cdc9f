// Property lists: every value type in file order, and all-or-nothing refusal of broken files.
#include "engine/particles/PropertyList.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

namespace {

using engine::PropertyList;
using Type = PropertyList::Type;

// Feeds small property lists, written as text, to the parser and checks the tree it returns or the
// reason it logs. Each test goes through parseText, which passes a pointer and a length under the
// label "test.plist", the name the refusal test then looks for in the log. Accepted lists are read
// back by key with a fallback, by position, and by type; a refused list gives no value at all.
std::optional<PropertyList> parseText(const std::string& text) {
  return PropertyList::parse(reinterpret_cast<const uint8_t*>(text.data()), text.size(), "test.plist");
}

TEST(PropertyList, ReadsEveryValueTypeInFileOrder) {
  // Effect files name their document type; nothing is fetched for it and its entities are not expanded.
  const auto list = parseText(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Example//DTD PLIST 1.0//EN" "http://example.invalid/plist.dtd" [
  <!ENTITY big "&big;&big;">
]>
<plist version="1.0">
<!-- a comment between values is no value -->
<dict>
  <key>rate</key> <real> 2.5 </real>
  <key>count</key> <integer>+12</integer>
  <key>negative</key> <integer>-3</integer>
  <key>name</key> <string>fire &amp; smoke</string>
  <key>unexpanded</key> <string>a&big;b</string>
  <key>on</key> <true/>
  <key>off</key> <false/>
  <key>list</key> <array><real>1e2</real><string/><dict/></array>
  <key>inner</key> <dict><key>x</key><real>-0.5</real></dict>
  <key>rate</key> <real>3</real>
</dict>
</plist>)");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->type(), Type::Dict);
  // A repeated key keeps its own entry: nine different keys and the second rate make ten. Lookup
  // by position sees both, while lookup by key gives 3. The spaces around the first rate's 2.5
  // must not get the file refused.
  ASSERT_EQ(list->size(), 10u);
  EXPECT_EQ(list->keyAt(0), "rate");
  EXPECT_EQ(list->keyAt(8), "inner");
  EXPECT_EQ(list->number("rate", 0), 3.0);  // a repeated key: the last one counts
  EXPECT_EQ(list->find("count")->type(), Type::Integer);
  EXPECT_EQ(list->number("count", 0), 12.0);
  EXPECT_EQ(list->number("negative", 0), -3.0);
  EXPECT_EQ(list->string("name"), "fire & smoke");
  EXPECT_EQ(list->string("unexpanded"), "a&big;b");
  // Booleans read as numbers. The fallback of 5 differs from both results, so a 1 or a 0 can only
  // come from the file.
  EXPECT_EQ(list->number("on", 5), 1.0);
  EXPECT_EQ(list->number("off", 5), 0.0);
  EXPECT_EQ(list->number("name", 5), 5.0);  // a string is no number
  EXPECT_EQ(list->string("rate"), "");      // and a number no string
  EXPECT_EQ(list->number("absent", 7), 7.0);

  const PropertyList* array = list->find("list");
  ASSERT_TRUE(array);
  ASSERT_EQ(array->type(), Type::Array);
  ASSERT_EQ(array->size(), 3u);
  EXPECT_EQ(array->at(0).asNumber(), 100.0);
  EXPECT_EQ(array->at(1).type(), Type::String);
  EXPECT_EQ(array->at(2).type(), Type::Dict);
  // Array elements have no keys, so asking for one gives an empty string.
  EXPECT_EQ(array->keyAt(0), "");
  EXPECT_EQ(list->find("inner")->number("x", 0), -0.5);
}

// The plist element is optional: a dict may itself be the root.
TEST(PropertyList, RootDictWithoutThePlistWrapper) {
  const auto list = parseText("<dict><key>a</key><integer>1</integer></dict>");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->number("a", 0), 1.0);
}

// Each text has one fault, and the logged words show which check caught it. In "two keys" the
// second key stands where a value is due, so it is reported as a wrong value, not as a missing
// one. 1e999 is beyond the largest double, about 1.8e308, and the long integer is beyond 64 bits.
// In the last case a fault two levels down refuses the whole file.
TEST(PropertyList, BrokenFilesGiveNothingAndSayWhy) {
  struct Case {
    const char* name;
    std::string text;
    const char* logged;
  } cases[] = {
      {"not XML", "<plist><dict>", "not well-formed"},
      {"empty", "", "not well-formed"},
      {"other root", "<html/>", "neither"},
      {"empty plist", "<plist/>", "empty <plist>"},
      {"key without value", "<dict><key>a</key></dict>", "key without a value"},
      {"value without key", "<dict><real>1</real></dict>", "without a key"},
      {"two keys", "<dict><key>a</key><key>b</key><real>1</real></dict>", "not a property-list value"},
      {"real not a number", "<dict><key>a</key><real>fast</real></dict>", "<real>"},
      {"real with junk", "<dict><key>a</key><real>1.5x</real></dict>", "<real>"},
      {"real overflows", "<dict><key>a</key><real>1e999</real></dict>", "<real>"},
      {"real infinite", "<dict><key>a</key><real>inf</real></dict>", "<real>"},
      {"empty real", "<dict><key>a</key><real/></dict>", "<real>"},
      {"integer with fraction", "<dict><key>a</key><integer>1.5</integer></dict>", "<integer>"},
      {"integer too large", "<dict><key>a</key><integer>99999999999999999999</integer></dict>", "<integer>"},
      {"unknown element", "<dict><key>a</key><colour>red</colour></dict>", "not a property-list value"},
      {"broken deep inside", "<dict><key>a</key><array><dict><key>b</key></dict></array></dict>", "key without"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Opened anew for each case, so a message from an earlier case cannot satisfy the checks
    // below.
    engine::LogCapture capture;
    EXPECT_FALSE(parseText(c.text));
    EXPECT_TRUE(capture.contains("test.plist")) << "logged with the file's label";
    EXPECT_TRUE(capture.contains(c.logged));
  }
}

TEST(PropertyList, NestingIsBounded) {
  // Opening and closing tags match in number, so the text is well-formed at any depth and only the
  // nesting can be refused.
  auto nested = [](int depth) {
    std::string text = "<plist>";
    for (int i = 0; i < depth; ++i) text += "<array>";
    for (int i = 0; i < depth; ++i) text += "</array>";
    return text + "</plist>";
  };
  // The outermost array is not counted: with kMaxDepth + 1 arrays the innermost lies kMaxDepth
  // levels below it, which is still allowed. One more array is refused.
  EXPECT_TRUE(parseText(nested(PropertyList::kMaxDepth + 1)));
  engine::LogCapture capture;
  EXPECT_FALSE(parseText(nested(PropertyList::kMaxDepth + 2)));
  // Far past the limit the parser must still return with a refusal, not run out of stack.
  EXPECT_FALSE(parseText(nested(100000)));
  EXPECT_TRUE(capture.contains("nested deeper"));
}

}  // namespace
