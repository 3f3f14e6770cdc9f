// The .fnt text parser and bitmap-font shaping.
#include "engine/text/BitmapFont.h"

#include <charconv>
#include <cstdlib>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Both views point into the parsed text, so a pair must not outlive it. A bare word without '='
// becomes a key with an empty value.
struct Pair {
  std::string_view key;
  std::string_view value;
};

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// "tag key=value key="quoted value" ..." into the tag and its pairs.
std::string_view splitLine(std::string_view line, std::vector<Pair>& pairs) {
  pairs.clear();
  size_t i = 0;
  while (i < line.size() && isBlank(line[i])) ++i;
  size_t start = i;
  while (i < line.size() && !isBlank(line[i])) ++i;
  const std::string_view tag = line.substr(start, i - start);
  // Every pass consumes at least one character or reaches the end, even for a stray '=', whose
  // empty key is dropped further down.
  while (i < line.size()) {
    while (i < line.size() && isBlank(line[i])) ++i;
    start = i;
    while (i < line.size() && line[i] != '=' && !isBlank(line[i])) ++i;
    Pair pair;
    pair.key = line.substr(start, i - start);
    if (i < line.size() && line[i] == '=') {
      ++i;
      if (i < line.size() && line[i] == '"') {
        const size_t close = line.find('"', i + 1);
        // An unclosed quote takes the rest of the line as its value.
        const size_t end = close == std::string_view::npos ? line.size() : close;
        pair.value = line.substr(i + 1, end - i - 1);
        i = end == line.size() ? end : end + 1;
      } else {
        start = i;
        while (i < line.size() && !isBlank(line[i])) ++i;
        pair.value = line.substr(start, i - start);
      }
    }
    if (!pair.key.empty()) pairs.push_back(pair);
  }
  return tag;
}

// The first number of a value ("1" or "1,1,1,1"); false when there is none.
bool toInt(std::string_view value, int& out) {
  const char* begin = value.data();
  const char* end = begin + value.size();
  // from_chars accepts a minus sign but no leading plus.
  if (begin != end && *begin == '+') ++begin;
  const auto result = std::from_chars(begin, end, out);
  // The number must end the value or be followed by a comma: "1,1,1,1" gives 1, "12px" is refused.
  // The end is tested first so that nothing past the view is read.
  return result.ec == std::errc() && (result.ptr == end || *result.ptr == ',');
}

const Pair* findPair(const std::vector<Pair>& pairs, std::string_view key) {
  for (const Pair& pair : pairs) {
    if (pair.key == key) return &pair;
  }
  return nullptr;
}

// Packs an ordered pair into one key, the first character in the high half: (65, 86) becomes 65 *
// 2^32 + 86. Widening comes before the shift, as shifting a 32-bit value by 32 is undefined.
uint64_t kerningKey(uint32_t first, uint32_t second) {
  return (uint64_t(first) << 32) | second;
}

}  // namespace

// Reads line by line and gives up at the first bad one; the half-filled font is then freed by its
// unique_ptr. Lines with unknown tags are skipped. The lookup tables are built only after the last
// line, when the maps no longer change.
std::unique_ptr<BitmapFont> BitmapFont::parse(std::string_view text, const std::string& folder, std::string* error) {
  const auto fail = [error](const std::string& reason) -> std::unique_ptr<BitmapFont> {
    if (error != nullptr) *error = reason;
    return nullptr;
  };
  std::unique_ptr<BitmapFont> font(new BitmapFont());
  std::vector<Pair> pairs;
  bool haveCommon = false;
  int pageCount = 0;
  std::vector<bool> pageSeen;
  size_t lineNumber = 0;
  for (size_t pos = 0; pos < text.size();) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(pos, end - pos);
    // A last line without a newline puts pos one past the size, which still ends the loop.
    pos = end + 1;
    ++lineNumber;
    const std::string_view tag = splitLine(line, pairs);
    const std::string where = " (line " + std::to_string(lineNumber) + ")";
    // Every numeric field of a known line must be a number when present.
    const auto number = [&](std::string_view key, int& out) {
      const Pair* pair = findPair(pairs, key);
      // An absent field counts as success and leaves `out` at its default; a present but
      // unreadable one fails.
      return pair == nullptr || toInt(pair->value, out);
    };
    if (tag == "info") {
      if (const Pair* face = findPair(pairs, "face")) font->face_ = std::string(face->value);
      if (!number("size", font->size_)) return fail("bad info size" + where);
      // The size may be written negative: -32 is kept as 32.
      font->size_ = std::abs(font->size_);
    } else if (tag == "common") {
      // A second common line could shrink the page count under chars already read.
      if (haveCommon) return fail("second common line" + where);
      if (!number("lineHeight", font->lineHeight_) || !number("base", font->base_) ||
          !number("scaleW", font->scaleW_) || !number("scaleH", font->scaleH_) || !number("pages", pageCount)) {
        return fail("bad common line" + where);
      }
      // Checked before the count sizes the two page arrays below.
      if (pageCount < 1 || pageCount > kMaxPages) return fail("page count out of range" + where);
      if (font->lineHeight_ <= 0 || font->scaleW_ <= 0 || font->scaleH_ <= 0) return fail("bad metrics" + where);
      haveCommon = true;
      font->pages_.assign(static_cast<size_t>(pageCount), std::string());
      pageSeen.assign(static_cast<size_t>(pageCount), false);
    } else if (tag == "page") {
      int id = -1;
      const Pair* file = findPair(pairs, "file");
      if (!haveCommon) return fail("page before common" + where);
      if (!number("id", id) || id < 0 || id >= pageCount || file == nullptr || file->value.empty()) {
        return fail("bad page line" + where);
      }
      // A repeated id replaces the earlier path. With folder "fonts/" and file "a.png" the page
      // becomes "fonts/a.png".
      font->pages_[static_cast<size_t>(id)] = folder + std::string(file->value);
      pageSeen[static_cast<size_t>(id)] = true;
    } else if (tag == "char") {
      int id = -1;
      BitmapFontChar c;
      if (!haveCommon) return fail("char before common" + where);
      // The id is looked up separately because number() lets an absent field pass, and the
      // character would then be dropped silently as -1.
      if (findPair(pairs, "id") == nullptr || !number("id", id) || !number("x", c.x) || !number("y", c.y) ||
          !number("width", c.width) || !number("height", c.height) || !number("xoffset", c.xoffset) ||
          !number("yoffset", c.yoffset) || !number("xadvance", c.xadvance) || !number("page", c.page)) {
        return fail("bad char line" + where);
      }
      // Holding the page index in range here lets drawing code index the page list without a check
      // of its own.
      if (c.width < 0 || c.height < 0 || c.page < 0 || c.page >= pageCount) return fail("bad char values" + where);
      // Some tools write id=-1 for a default character; nothing maps to it.
      if (id >= 0 && id <= 0x10FFFF) font->chars_[static_cast<uint32_t>(id)] = c;
    } else if (tag == "kerning") {
      int first = -1, second = -1, amount = 0;
      if (!number("first", first) || !number("second", second) || !number("amount", amount)) {
        return fail("bad kerning line" + where);
      }
      // A pair that lacks either character keeps -1 there and is skipped. A repeated pair takes
      // the last amount.
      if (first >= 0 && second >= 0) {
        font->kernings_[kerningKey(static_cast<uint32_t>(first), static_cast<uint32_t>(second))] = amount;
      }
    }
  }
  if (!haveCommon) return fail("no common line");
  // Page lines may come in any order, so gaps can only be found once the whole text is read.
  for (int p = 0; p < pageCount; ++p) {
    if (!pageSeen[static_cast<size_t>(p)]) return fail("page " + std::to_string(p) + " missing");
  }
  // Without a size of its own the font counts as drawn at its line height, which was checked to be
  // positive.
  if (font->size_ == 0) font->size_ = font->lineHeight_;
  for (const auto& [id, c] : font->chars_) {
    // Points at the entries inside chars_. They stay in place as long as none is erased, so chars_
    // must not lose entries after this.
    if (id < font->latin_.size()) font->latin_[id] = &c;
  }
  for (const auto& [pair, amount] : font->kernings_) {
    // The high half of the key is the first character of the pair.
    const uint64_t first = pair >> 32;
    if (first < font->kernsAfter_.size()) font->kernsAfter_[first] = true;
  }
  return font;
}

std::unique_ptr<BitmapFont> BitmapFont::load(const std::string& path) {
  const std::optional<Bytes> bytes = Assets::shared().readFile(path);
  if (!bytes) {
    log("LoadFile :%s Failed!", path.c_str());
    return nullptr;
  }
  const size_t slash = path.rfind('/');
  // Keeps the trailing slash: "fonts/dmg.fnt" gives "fonts/", and a bare file name gives an empty
  // folder.
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  std::string error;
  auto font = parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), folder, &error);
  if (!font) {
    log("LoadFile :%s Failed!", path.c_str());
    log("Bitmap font %s: %s", path.c_str(), error.c_str());
  }
  return font;
}

const BitmapFontChar* BitmapFont::find(uint32_t id) const {
  // For these ids the table is the full answer: null means the font lacks the character, and the
  // map is not asked.
  if (id < latin_.size()) return latin_[id];
  const auto it = chars_.find(id);
  return it == chars_.end() ? nullptr : &it->second;
}

int BitmapFont::kerning(uint32_t first, uint32_t second) const {
  // Skips the hash lookup for a first character below 256 that starts no pair; higher ones always
  // go to the map.
  if (kernings_.empty() || (first < kernsAfter_.size() && !kernsAfter_[first])) return 0;
  const auto it = kernings_.find(kerningKey(first, second));
  return it == kernings_.end() ? 0 : it->second;
}

ShapedText BitmapFont::shape(std::u32string_view text, float scale) const {
  ShapedText out;
  shapeInto(text, scale, out);
  return out;
}

// Clearing keeps the vectors' capacity for the next call. With line height 40, base 32 and scale
// 0.5 the metrics are ascender 16, descender 4 and line height 20.
void BitmapFont::shapeInto(std::u32string_view text, float scale, ShapedText& out) const {
  out.glyphs.clear();
  out.fonts.clear();
  out.missing = 0;
  out.ascender = static_cast<float>(base_) * scale;
  out.descender = static_cast<float>(lineHeight_ - base_) * scale;
  out.lineHeight = static_cast<float>(lineHeight_) * scale;
  out.glyphs.reserve(text.size());
  bool havePrevious = false;
  uint32_t previous = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    ShapedGlyph glyph;
    // The index into the input, so a glyph can be traced back to its character even when others
    // were left out.
    glyph.cluster = static_cast<uint32_t>(i);
    if (c == U'\n') {
      glyph.flags = ShapedGlyph::kNewline;
      out.glyphs.push_back(glyph);
      // No kerning across a line break.
      havePrevious = false;
      continue;
    }
    if (c == U'\t' && find(c) == nullptr) c = U' ';
    const BitmapFontChar* image = find(c);
    if (image == nullptr) {
      // Control characters vanish without being counted. The previous glyph stays current, so its
      // neighbour after a skipped character is still kerned against it.
      if (c >= 0x20) ++out.missing;
      continue;
    }
    // The last glyph in the list is the previous character's here, since skipped characters add
    // none. An advance of 20 with kerning -2 at scale 0.5 goes from 10 to 9.
    if (havePrevious) out.glyphs.back().advance += static_cast<float>(kerning(previous, c)) * scale;
    glyph.glyph = c;
    glyph.advance = static_cast<float>(image->xadvance) * scale;
    out.glyphs.push_back(glyph);
    previous = c;
    havePrevious = true;
  }
}

}  // namespace engine
