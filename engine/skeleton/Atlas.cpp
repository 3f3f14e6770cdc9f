/*
 * Reads a text atlas, which lists page pictures and the named regions inside them, and supplies a
 * texture per page on demand. The parser walks the lines once and fills pages and regions;
 * Atlas::parse then checks that regions fit their pages, indexes them by name and works out
 * texture coordinates. Atlas::load adds the file access and takes missing page sizes from the
 * pictures. Pictures are not decoded until pageTexture asks for them, and its per-page slots
 * remember the renderer they were tried with, so a texture is made again when the renderer
 * changes.
 */
#include "engine/skeleton/Atlas.h"

#include <stb_image.h>

#include <charconv>
#include <cstring>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/ActiveRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/TextureStore.h"

namespace engine::skeleton {

namespace {

// Also drops a trailing carriage return, so files with Windows line ends read the same. The result
// is a view into the given text.
std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// One "key: v1, v2, ..." line taken apart.
struct KeyLine {
  // Both members are views into the atlas text and are valid only while that text is.
  std::string_view key;
  std::vector<std::string_view> values;
};

// A line without a colon gives nothing, which is how the parser tells names from keys. "xy: 2, 4"
// gives the key "xy" with "2" and "4". There is at least one value even when nothing follows the
// colon, so callers may read values[0] unchecked.
std::optional<KeyLine> splitKeyLine(std::string_view line) {
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  KeyLine out{trim(line.substr(0, colon)), {}};
  std::string_view rest = line.substr(colon + 1);
  while (true) {
    const size_t comma = rest.find(',');
    out.values.push_back(trim(rest.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return out;
}

// The whole text must be a number: "12px" stops early and fails, as do an empty text and a leading
// plus sign.
bool parseInt(std::string_view text, int& out) {
  const char* end = text.data() + text.size();
  const auto [stop, status] = std::from_chars(text.data(), end, out);
  return status == std::errc() && stop == end;
}

std::optional<AtlasFilter> filterByName(std::string_view name) {
  static const std::pair<std::string_view, AtlasFilter> kNames[] = {
      {"Nearest", AtlasFilter::Nearest},
      {"Linear", AtlasFilter::Linear},
      {"MipMap", AtlasFilter::MipMap},
      {"MipMapNearestNearest", AtlasFilter::MipMapNearestNearest},
      {"MipMapLinearNearest", AtlasFilter::MipMapLinearNearest},
      {"MipMapNearestLinear", AtlasFilter::MipMapNearestLinear},
      {"MipMapLinearLinear", AtlasFilter::MipMapLinearLinear},
  };
  for (const auto& [text, filter] : kNames) {
    if (text == name) return filter;
  }
  return std::nullopt;
}

// Reads the whole text line by line, keeping the line number for messages.
class AtlasParser {
 public:
  AtlasParser(std::string_view text, std::string& error) : text_(text), error_(error) {}

  // Two variables carry the state: pageOpen tells whether a name starts a page or a region, and
  // `region` tells whether a key belongs to the current region or, while null, to the page.
  bool run(std::vector<AtlasPage>& pages, std::vector<AtlasRegion>& regions) {
    bool pageOpen = false;
    AtlasRegion* region = nullptr;
    std::string_view line;
    while (next(line)) {
      if (line.empty()) {
        // A blank line ends a page; the next name starts another.
        pageOpen = false;
        region = nullptr;
        continue;
      }
      const std::optional<KeyLine> keyLine = splitKeyLine(line);
      if (!pageOpen) {
        // A page has to begin with its name, so a line with a colon here is an error, even if the
        // colon is part of a file name.
        if (keyLine) return fail("expected the name of a page picture, found \"" + std::string(line) + "\"");
        pages.push_back({});
        pages.back().name = std::string(line);
        pageOpen = true;
        continue;
      }
      if (!keyLine) {
        regions.push_back({});
        // Points into the vector, so the next push_back can invalidate it. That is harmless
        // because the pointer is set anew right after each push_back.
        region = &regions.back();
        region->name = std::string(line);
        region->page = int(pages.size()) - 1;
        continue;
      }
      if (!(region ? regionKey(*keyLine, *region) : pageKey(*keyLine, pages.back()))) return false;
    }
    // Done after the last line because keys come in any order. Two zeros mean that no original
    // size was given, so the region counts as untrimmed.
    for (AtlasRegion& each : regions) {
      if (each.originalWidth == 0 && each.originalHeight == 0) {
        each.originalWidth = each.width;
        each.originalHeight = each.height;
      }
    }
    return true;
  }

 private:
  bool next(std::string_view& line) {
    if (position_ >= text_.size()) return false;
    const size_t end = text_.find('\n', position_);
    const size_t stop = end == std::string_view::npos ? text_.size() : end;
    line = trim(text_.substr(position_, stop - position_));
    // Steps over the line break. After a last line without one, this lands past the end of the
    // text, and the next call returns false.
    position_ = stop + 1;
    ++lineNumber_;
    return true;
  }

  bool fail(const std::string& what) {
    // lineNumber_ has already been raised for the line in hand, so messages count from 1.
    error_ = "line " + std::to_string(lineNumber_) + ": " + what;
    return false;
  }

  // The line's values as `count` integers.
  bool ints(const KeyLine& line, size_t count, int* out) {
    // The count must match exactly, which also keeps the writes within the caller's array.
    if (line.values.size() != count) {
      return fail(std::string(line.key) + ": expected " + std::to_string(count) + " numbers");
    }
    for (size_t i = 0; i < count; ++i) {
      if (!parseInt(line.values[i], out[i])) {
        return fail(std::string(line.key) + ": \"" + std::string(line.values[i]) + "\" is not a whole number");
      }
    }
    return true;
  }

  bool pageKey(const KeyLine& line, AtlasPage& page) {
    if (line.key == "size") {
      int size[2];
      if (!ints(line, 2, size)) return false;
      if (size[0] < 0 || size[1] < 0) return fail("size: a page cannot have a negative size");
      page.width = size[0];
      page.height = size[1];
    } else if (line.key == "format") {
      page.format = std::string(line.values[0]);
    } else if (line.key == "filter") {
      // The values are the minifying filter and then the magnifying one; both must be known before
      // either is stored.
      if (line.values.size() != 2) return fail("filter: expected two filters (min, mag)");
      const std::optional<AtlasFilter> min = filterByName(line.values[0]);
      const std::optional<AtlasFilter> mag = filterByName(line.values[1]);
      if (!min || !mag) return fail("filter: unknown filter");
      page.minFilter = *min;
      page.magFilter = *mag;
    } else if (line.key == "repeat") {
      const std::string_view value = line.values[0];
      // Any value other than x, y or xy turns repeating off in both directions.
      page.repeatX = value == "x" || value == "xy";
      page.repeatY = value == "y" || value == "xy";
    } else if (line.key == "pma") {
      page.pma = line.values[0] == "true";
    }
    // Other page keys (scale, and what later versions add) do not change how regions are read.
    return true;
  }

  bool regionKey(const KeyLine& line, AtlasRegion& region) {
    int v[4];
    const std::string_view key = line.key;
    if (key == "xy") {
      if (!ints(line, 2, v)) return false;
      region.x = v[0];
      region.y = v[1];
    } else if (key == "size") {
      if (!ints(line, 2, v)) return false;
      region.width = v[0];
      region.height = v[1];
    } else if (key == "bounds") {
      if (!ints(line, 4, v)) return false;
      region.x = v[0];
      region.y = v[1];
      region.width = v[2];
      region.height = v[3];
    } else if (key == "orig") {
      if (!ints(line, 2, v)) return false;
      region.originalWidth = v[0];
      region.originalHeight = v[1];
    } else if (key == "offset") {
      if (!ints(line, 2, v)) return false;
      region.offsetX = v[0];
      region.offsetY = v[1];
    } else if (key == "offsets") {
      // Combines "offset" and "orig" in one line: the first two numbers are the offset, the last
      // two the original size.
      if (!ints(line, 4, v)) return false;
      region.offsetX = v[0];
      region.offsetY = v[1];
      region.originalWidth = v[2];
      region.originalHeight = v[3];
    } else if (key == "rotate") {
      const std::string_view value = line.values[0];
      int degrees = 0;
      if (value == "true") {
        degrees = 90;
      } else if (value != "false" && !parseInt(value, degrees)) {
        // "false" leaves degrees at 0 without being parsed; other words end up here.
        return fail("rotate: expected true, false or a number of degrees");
      }
      if (degrees != 0 && degrees != 90) return fail("rotate: only regions turned by 0 or 90 degrees can be drawn");
      region.degrees = degrees;
    } else if (key == "index") {
      if (!ints(line, 1, v)) return false;
      region.index = v[0];
    } else if (key == "split" || key == "pad") {
      if (!ints(line, 4, v)) return false;
      (key == "split" ? region.split : region.pad).assign(v, v + 4);
    }
    // Tested after every key, so the message carries the number of the line that brought in the
    // negative size.
    if (region.width < 0 || region.height < 0 || region.originalWidth < 0 || region.originalHeight < 0) {
      return fail("region \"" + region.name + "\" has a negative size");
    }
    return true;
  }

  std::string_view text_;
  std::string& error_;
  size_t position_ = 0;
  int lineNumber_ = 0;
};

}  // namespace

// Fills `error` when it returns nothing. A page without a size is accepted, but its regions are
// neither checked against it nor given coordinates here.
std::optional<Atlas> Atlas::parse(std::string_view text, const std::string& folder, std::string& error) {
  Atlas atlas;
  atlas.folder_ = folder;
  if (!AtlasParser(text, error).run(atlas.pages_, atlas.regions_)) return std::nullopt;
  if (atlas.pages_.empty()) {
    error = "the atlas has no pages";
    return std::nullopt;
  }
  for (size_t i = 0; i < atlas.regions_.size(); ++i) {
    AtlasRegion& region = atlas.regions_[i];
    const AtlasPage& page = atlas.pages_[size_t(region.page)];
    // Turned regions take the turned footprint in the page.
    const int footprintW = region.degrees == 90 ? region.height : region.width;
    // A region of 100 by 40 turned by 90 degrees covers 40 by 100 in the page. At x = 980 in a
    // page 1024 wide it ends at 1020 and fits, whereas its unturned width would reach 1080.
    const int footprintH = region.degrees == 90 ? region.width : region.height;
    const bool known = page.width > 0 && page.height > 0;
    // The sums are made in 64 bits because x and the width both come from the file and could
    // together overflow an int.
    if (known && (region.x < 0 || region.y < 0 || int64_t(region.x) + footprintW > page.width ||
                  int64_t(region.y) + footprintH > page.height)) {
      error = "region \"" + region.name + "\" lies outside its page \"" + page.name + "\"";
      return std::nullopt;
    }
    // Stores the index rather than a pointer, so the entry still holds when the atlas is copied.
    atlas.regionByName_.emplace(region.name, i);
    // computeUVs divides by the page size, so it has to wait while that is unknown.
    if (known) atlas.computeUVs(region);
  }
  // One slot per page, still without a texture; pageTexture indexes this list by page number.
  atlas.textures_.resize(atlas.pages_.size());
  return atlas;
}

std::shared_ptr<Atlas> Atlas::load(const std::string& path, std::string& error) {
  const std::optional<Bytes> bytes = Assets::shared().readFile(path);
  if (!bytes) {
    error = "the file cannot be read";
    return nullptr;
  }
  const size_t slash = path.rfind('/');
  // The slash stays on the folder so that a page name can be appended directly: "ui/hero.atlas"
  // gives "ui/". A path without a slash gives an empty folder.
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  std::optional<Atlas> parsed =
      parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), folder, error);
  if (!parsed) return nullptr;
  auto atlas = std::make_shared<Atlas>(std::move(*parsed));
  // Very old atlases give no page size: the picture's own size stands in.
  for (size_t p = 0; p < atlas->pages_.size(); ++p) {
    AtlasPage& page = atlas->pages_[p];
    if (page.width > 0 && page.height > 0) continue;
    const std::optional<Bytes> picture = Assets::shared().readFile(folder + page.name);
    int width = 0, height = 0, channels = 0;
    // The size is checked first because stb takes the length as an int. stbi_info reads the
    // picture's dimensions without decoding its pixels.
    if (!picture || picture->size() > size_t(INT32_MAX) ||
        !stbi_info_from_memory(picture->data(), int(picture->size()), &width, &height, &channels)) {
      error = "page \"" + page.name + "\" gives no size and its picture cannot be read";
      return nullptr;
    }
    page.width = width;
    page.height = height;
    // Completes the regions that parse left without coordinates; those of other pages are left
    // alone.
    for (AtlasRegion& region : atlas->regions_) {
      if (region.page == int(p)) atlas->computeUVs(region);
    }
  }
  return atlas;
}

// Turns pixels into fractions of the page, whose size must not be 0. In a 256 by 256 page, a 100
// by 40 region at (64, 32) turned by 90 degrees runs from u 0.25 to 104/256 and from v 0.125 to
// 132/256: width and height change places.
void Atlas::computeUVs(AtlasRegion& region) const {
  const AtlasPage& page = pages_[size_t(region.page)];
  region.pageWidth = page.width;
  region.pageHeight = page.height;
  const float pw = float(page.width), ph = float(page.height);
  region.u = float(region.x) / pw;
  region.v = float(region.y) / ph;
  if (region.degrees == 90) {
    region.u2 = float(region.x + region.height) / pw;
    region.v2 = float(region.y + region.width) / ph;
  } else {
    region.u2 = float(region.x + region.width) / pw;
    region.v2 = float(region.y + region.height) / ph;
  }
}

// Null for an unknown name. The pointer leads into the atlas's own list, so it must not be used
// after the atlas is gone.
const AtlasRegion* Atlas::findRegion(std::string_view name) const {
  const auto found = regionByName_.find(std::string(name));
  return found == regionByName_.end() ? nullptr : &regions_[found->second];
}

RefPtr<Texture> Atlas::loadPicture(const AtlasPage& page) const {
  const std::string path = folder_ + page.name;
  if (!page.pma) return TextureStore::shared().get(path);
  // A premultiplied picture is uploaded as it is: decoding would multiply its colours by alpha again.
  Renderer* renderer = activeRenderer();
  const std::optional<Bytes> bytes = Assets::shared().readFile(path);
  if (!renderer || !bytes || bytes->size() > size_t(INT32_MAX)) return nullptr;
  int width = 0, height = 0, channels = 0;
  // The dimensions are tested before decoding, so an oversized picture is turned away without
  // allocating its pixels.
  if (!stbi_info_from_memory(bytes->data(), int(bytes->size()), &width, &height, &channels) || width <= 0 ||
      height <= 0 || width > Image::kMaxSide || height > Image::kMaxSide) {
    return nullptr;
  }
  // The last argument asks for four bytes per pixel whatever the file holds; `channels` still
  // receives the file's own count.
  stbi_uc* pixels = stbi_load_from_memory(bytes->data(), int(bytes->size()), &width, &height, &channels, 4);
  if (!pixels) return nullptr;
  RefPtr<Texture> texture = Texture::create(*renderer, width, height, pixels);
  stbi_image_free(pixels);
  return texture;
}

// Gives null for a page number out of range, without a renderer, or when the picture cannot be
// loaded. The slot owns the texture, and a later call under another renderer may replace it.
Texture* Atlas::pageTexture(int page) {
  if (page < 0 || size_t(page) >= pages_.size()) return nullptr;
  PageTexture& slot = textures_[size_t(page)];
  const Renderer* renderer = activeRenderer();
  // A texture made by an earlier renderer does not count; the code below replaces it.
  if (slot.texture && renderer && slot.texture->belongsTo(*renderer)) return slot.texture.get();
  // One attempt per renderer: a missing picture is reported once, not every frame.
  if (slot.renderer == renderer && !slot.rendererLifetime.expired()) return nullptr;
  slot.renderer = renderer;
  // The address alone cannot identify a renderer, since a new one may be created where an old one
  // was. The expired lifetime tells them apart and allows a fresh attempt. Without a renderer this
  // stays empty and counts as expired, so that case is not remembered as a failed attempt.
  slot.rendererLifetime = renderer ? renderer->lifetime() : std::weak_ptr<const void>();
  slot.texture = renderer ? loadPicture(pages_[size_t(page)]) : nullptr;
  if (!slot.texture && renderer) log("moqLog:Image Cant Find - %s", (folder_ + pages_[size_t(page)].name).c_str());
  return slot.texture.get();
}

}  // namespace engine::skeleton
