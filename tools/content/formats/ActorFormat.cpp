// The ".actor" animation format in the content tool: its JSON form, the binary taken apart field by field
// for `dump` (every field kept, so `build` of a dump gives the same bytes), and `check`, which loads the
// file through the game's loader and reports missing pictures and indices that point nowhere.
//
// JSON form (members that hold their usual value may be left out; `dump` leaves them out):
//   header                 Int8, 0
//   images[]               {file, suits[]}
//   clips[]                {image, x, y, width, height}
//   skipped                {bytes[], shorts[], ints[]}: the block the game skips; {[], [0], []}
//   frames[]               {collisionBox, attackBox, partCount, firstPart}: firstPart continues after the
//                          previous frame's parts
//   partEnd                the last first-part value; continues after the last frame
//   parts[]                {code "none", clip, x, y (downward), style -1, unused [0, 0, 0]}: code is a
//                          transform name (none, rotate270, rotate180, rotate90, mirror, mirrorRotate180,
//                          mirrorRotate90, mirrorRotate270) or its number
//   actions[]              {length, firstEntry, unused 0}: firstEntry continues after the previous action
//   entryEnd               the last first-entry value; continues after the last action
//   entries[]              {duration, frame, sound -1, base [0, 0, 0, 0], unused [0, 0],
//                           custom [{id, value}], zones [{id, x, y, width, height}]}
//   collisionBoxes[], attackBoxes[]   {left, top, right, bottom}
//   records[]              five bytes each
//   styles[]               {rotation 0, scaleX 100, scaleY 100 (both x 100), argb "#AARRGGBB"}
//   trailingBytes          hex of any bytes after the end of the layout
// A member the form does not know is an error, so a typo cannot silently fall back to a default.
#include <cstdio>
#include <string>

#include "component/common/GlobleConfig.h"
#include "component/editorData/AnimationData.h"
#include "tools/content/ContentError.h"
#include "tools/content/Format.h"
#include "tools/content/formats/ActorWriter.h"
#include "tools/content/formats/FieldNames.h"
#include "tools/content/formats/FormatSupport.h"
#include "tools/content/formats/ReferenceCheck.h"

namespace content {

namespace {

// Turns an animation binary into JSON and back, and checks a loaded animation for indices that
// point nowhere. Dumping runs four readers over one DumpReader, each picking up where the one
// before stopped, so they fill a single ActorFile in file order, which toJson then prints.
// Building goes the other way: fromJson fills an ActorFile and ActorWriter lays it out. The two
// JSON functions must agree on which members may be absent and what value stands in for them, or a
// dump would not build to the same bytes. Checking works on the game's own AnimationData instead
// of an ActorFile.
ActorFile::Box readBox(DumpReader& in) {
  ActorFile::Box box;
  box.left = in.int16();
  box.top = in.int16();
  box.right = in.int16();
  box.bottom = in.int16();
  return box;
}

// Has to run first, since the header byte opens the file. The counts differ in width: an unsigned
// byte for images, a signed byte for suits, unsigned 16 bits for clips, and count16 for the
// skipped lists.
void readImagesAndClips(DumpReader& in, ActorFile& file) {
  file.header = in.int8();
  file.images.resize(size_t(in.uint8()));
  for (ActorFile::Image& image : file.images) {
    image.file = in.string();
    const int suits = in.int8();
    // The count is a signed byte, so a stored 200 arrives as -56. Stopping here also keeps a
    // negative number out of the cast to size_t below, which would turn it into a huge size.
    if (suits < 0) in.fail("suit count is " + std::to_string(suits) + " (the game reads it as 0)");
    image.suits.resize(size_t(suits));
    for (std::string& suit : image.suits) suit = in.string();
  }
  file.clips.resize(size_t(in.uint16()));
  for (ActorFile::Clip& clip : file.clips) {
    clip.image = in.uint8();
    clip.x = in.int16();
    clip.y = in.int16();
    clip.width = in.int16();
    clip.height = in.int16();
  }
  file.skippedBytes.resize(size_t(in.count16("skipped byte")));
  for (int& value : file.skippedBytes) value = in.int8();
  // The shorts have no count of their own in the file; their number follows from the bytes. Three
  // bytes are followed by four shorts, and even an empty byte list leaves one short to read.
  file.skippedShorts.resize(file.skippedBytes.size() + 1);
  for (int& value : file.skippedShorts) value = in.int16();
  file.skippedInts.resize(size_t(in.count16("skipped int")));
  for (int32_t& value : file.skippedInts) value = in.int32();
}

// Frames are stored by column, not one after another: the box pairs of all frames, then all part
// counts, then all first parts. That is why the same list is walked three times, and merging the
// loops would misread any file with more than one frame.
void readFramesAndParts(DumpReader& in, ActorFile& file) {
  file.frames.resize(size_t(in.count16("frame")));
  for (ActorFile::Frame& frame : file.frames) {
    frame.collisionBox = in.uint8();
    frame.attackBox = in.uint8();
  }
  for (ActorFile::Frame& frame : file.frames) frame.partCount = in.uint8();
  for (ActorFile::Frame& frame : file.frames) frame.firstPart = in.uint16();
  // One more first-part value follows the column, so a file with two frames holds three of them.
  // It is kept apart from the frames because it belongs to none.
  file.partEnd = in.uint16();

  file.parts.resize(size_t(in.count16("part")));
  for (ActorFile::Part& part : file.parts) {
    part.code = in.uint8();
    part.clip = in.int16();
    part.x = in.int16();
    part.y = in.int16();
    // The unused values do not lie together: two come before the style and the third after it. The
    // writer follows the same order, so change both or neither.
    part.unused[0] = in.int16();
    part.unused[1] = in.int16();
    part.style = in.int16();
    part.unused[2] = in.int16();
  }
}

// Actions are stored by column like frames, with the unused byte first, then the lengths, then the
// first entries. Here the first-entry values and the closing one are signed, where the first-part
// values are unsigned.
void readActionsAndEntries(DumpReader& in, ActorFile& file) {
  file.actions.resize(size_t(in.count16("action")));
  for (ActorFile::Action& action : file.actions) action.unused = in.int8();
  for (ActorFile::Action& action : file.actions) action.length = in.uint8();
  for (ActorFile::Action& action : file.actions) action.firstEntry = in.int16();
  file.entryEnd = in.int16();

  file.entries.resize(size_t(in.count16("entry")));
  for (ActorFile::Entry& entry : file.entries) {
    // The four base values come before the duration in the file, although the JSON form puts the
    // duration first.
    for (int& value : entry.base) value = in.int16();
    entry.duration = in.uint8();
    entry.frame = in.int16();
    entry.sound = in.int16();
    entry.unused[0] = in.int16();
    entry.unused[1] = in.int16();
    // Each entry carries its own custom and zone counts, so entries vary in size and one can be
    // reached only by reading all those before it.
    entry.custom.resize(size_t(in.count16("custom value")));
    for (auto& [id, value] : entry.custom) {
      id = in.int16();
      value = in.int16();
    }
    entry.zones.resize(size_t(in.count16("zone")));
    for (ActorFile::Zone& zone : entry.zones) {
      zone.id = in.int16();
      zone.x = in.int16();
      zone.y = in.int16();
      zone.width = in.int16();
      zone.height = in.int16();
    }
  }
}

void readBoxesAndStyles(DumpReader& in, ActorFile& file) {
  // Both counts stand before either list, so both vectors are sized before the first box is read.
  file.collisionBoxes.resize(size_t(in.count16("collision box")));
  file.attackBoxes.resize(size_t(in.count16("attack box")));
  for (ActorFile::Box& box : file.collisionBoxes) box = readBox(in);
  for (ActorFile::Box& box : file.attackBoxes) box = readBox(in);
  file.records.resize(size_t(in.count16("record")));
  for (auto& record : file.records) {
    // A record has a fixed length and no count, so the loop takes as many bytes as the array
    // holds.
    for (uint8_t& value : record) value = uint8_t(in.uint8());
  }
  file.styles.resize(size_t(in.count16("style")));
  for (ActorFile::Style& style : file.styles) {
    style.rotation = in.int16();
    style.scaleX = in.int32();
    style.scaleY = in.int32();
    // The four bytes are read as a signed number, and the cast keeps their bits: opaque white
    // arrives as -1 and becomes 0xFFFFFFFF.
    style.argb = uint32_t(in.int32());
  }
}

std::string colorText(uint32_t argb) {
  char text[16];
  // Eight padded digits keep leading zeros, so a fully transparent red gives #00FF0000 and the
  // text has the nine characters parseColor insists on.
  std::snprintf(text, sizeof text, "#%08X", unsigned(argb));
  return text;
}

// Reverses colorText, and also takes lower-case digits. The alpha digits cannot be left out.
uint32_t parseColor(const JsonIn& in) {
  const std::string text = in.string();
  uint32_t value = 0;
  // The length is tested first, so text[0] is not looked at in an empty string. Exactly eight
  // digits also means the shifts below fill 32 bits and push none out.
  if (text.size() != 9 || text[0] != '#') in.fail("expected a colour \"#AARRGGBB\"");
  for (size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) in.fail("expected a colour \"#AARRGGBB\"");
    // Each digit moves the earlier ones up by four bits. For a text ending in A5 after six zeros,
    // value goes from 0 to 10 and then to 10 * 16 + 5 = 165.
    value = value << 4 | uint32_t(digit);
  }
  return value;
}

// Members with their usual value stay out of the dump; build puts the same value back.
template <class T>
void addUnless(JsonOut& out, const char* key, T value, T usual) {
  // The usual value given here must equal the default that fromJson passes for the same key; if
  // only one of them changes, a dump that left the member out builds to different bytes.
  if (value != usual) out.add(key, value);
}

// The array is written whole or not at all. One value other than zero brings in all N, because
// readFixedArray refuses a shorter list.
template <size_t N>
void addArrayUnlessZero(JsonOut& out, const char* key, const std::array<int, N>& values) {
  if (values == std::array<int, N>{}) return;
  JsonOut array = out.array(key);
  for (int value : values) array.push(value);
}

void addBoxes(JsonOut& out, const char* key, const std::vector<ActorFile::Box>& boxes) {
  // An empty list can be left out because forEach treats a missing member as having no elements.
  if (boxes.empty()) return;
  JsonOut list = out.array(key);
  for (const ActorFile::Box& box : boxes) {
    list.pushObject().add("left", box.left).add("top", box.top).add("right", box.right).add("bottom", box.bottom);
  }
}

// Writes the members in the order of the form described at the top. The lists of images, clips,
// frames, parts, actions and entries appear even when empty; boxes, records and styles do not.
void toJson(const ActorFile& file, JsonOut out) {
  addUnless(out, "header", file.header, 0);
  JsonOut images = out.array("images");
  for (const ActorFile::Image& image : file.images) {
    JsonOut item = images.pushObject();
    item.add("file", image.file);
    if (!image.suits.empty()) {
      JsonOut suits = item.array("suits");
      for (const std::string& suit : image.suits) suits.push(suit);
    }
  }
  JsonOut clips = out.array("clips");
  for (const ActorFile::Clip& clip : file.clips) {
    clips.pushObject()
        .add("image", clip.image)
        .add("x", clip.x)
        .add("y", clip.y)
        .add("width", clip.width)
        .add("height", clip.height);
  }
  // The usual block is no bytes, a single zero short and no ints. Any other content, even one
  // short that is not zero, brings out all three lists, since their sizes depend on each other.
  if (!file.skippedBytes.empty() || file.skippedShorts != std::vector<int>{0} || !file.skippedInts.empty()) {
    JsonOut skipped = out.object("skipped");
    JsonOut bytes = skipped.array("bytes");
    for (int value : file.skippedBytes) bytes.push(value);
    JsonOut shorts = skipped.array("shorts");
    for (int value : file.skippedShorts) shorts.push(value);
    JsonOut ints = skipped.array("ints");
    for (int32_t value : file.skippedInts) ints.push(int64_t(value));
  }

  JsonOut frames = out.array("frames");
  // Holds the first part a frame would have if the parts were packed without gaps. With part
  // counts 3 and 2 the expected values are 0 and 3, and partEnd is expected to be 5.
  int nextPart = 0;
  for (const ActorFile::Frame& frame : file.frames) {
    JsonOut item = frames.pushObject();
    item.add("collisionBox", frame.collisionBox).add("attackBox", frame.attackBox).add("partCount", frame.partCount);
    addUnless(item, "firstPart", frame.firstPart, nextPart);
    // Continues from the stored value, not from the expected one, so a jump is written once. If
    // the second frame starts at 10 with 2 parts, the third is expected at 12.
    nextPart = frame.firstPart + frame.partCount;
  }
  addUnless(out, "partEnd", file.partEnd, nextPart);
  JsonOut parts = out.array("parts");
  for (const ActorFile::Part& part : file.parts) {
    JsonOut item = parts.pushObject();
    // Code 0 is the transform named none, which fromJson assumes when the member is missing.
    if (part.code != 0) transformCodeNames().add(item, "code", part.code);
    item.add("clip", part.clip).add("x", part.x).add("y", part.y);
    addUnless(item, "style", part.style, -1);
    addArrayUnlessZero(item, "unused", part.unused);
  }

  JsonOut actions = out.array("actions");
  int nextEntry = 0;
  for (const ActorFile::Action& action : file.actions) {
    JsonOut item = actions.pushObject();
    item.add("length", action.length);
    addUnless(item, "firstEntry", action.firstEntry, nextEntry);
    addUnless(item, "unused", action.unused, 0);
    // Works as nextPart does for frames: an action that starts at entry 4 with length 3 makes 7
    // the expected start of the next.
    nextEntry = action.firstEntry + action.length;
  }
  addUnless(out, "entryEnd", file.entryEnd, nextEntry);
  JsonOut entries = out.array("entries");
  for (const ActorFile::Entry& entry : file.entries) {
    JsonOut item = entries.pushObject();
    item.add("duration", entry.duration).add("frame", entry.frame);
    addUnless(item, "sound", entry.sound, -1);
    addArrayUnlessZero(item, "base", entry.base);
    addArrayUnlessZero(item, "unused", entry.unused);
    if (!entry.custom.empty()) {
      JsonOut custom = item.array("custom");
      for (const auto& [id, value] : entry.custom) custom.pushObject().add("id", id).add("value", value);
    }
    if (!entry.zones.empty()) {
      JsonOut zones = item.array("zones");
      for (const ActorFile::Zone& zone : entry.zones) {
        zones.pushObject()
            .add("id", zone.id)
            .add("x", zone.x)
            .add("y", zone.y)
            .add("width", zone.width)
            .add("height", zone.height);
      }
    }
  }

  addBoxes(out, "collisionBoxes", file.collisionBoxes);
  addBoxes(out, "attackBoxes", file.attackBoxes);
  if (!file.records.empty()) {
    JsonOut records = out.array("records");
    for (const auto& record : file.records) {
      JsonOut bytes = records.pushArray();
      for (uint8_t value : record) bytes.push(int(value));
    }
  }
  if (!file.styles.empty()) {
    JsonOut styles = out.array("styles");
    for (const ActorFile::Style& style : file.styles) {
      JsonOut item = styles.pushObject();
      addUnless(item, "rotation", style.rotation, 0);
      addUnless(item, "scaleX", style.scaleX, 100);
      addUnless(item, "scaleY", style.scaleY, 100);
      // The colour is written even when it is plain, because fromJson has no default for it.
      item.add("argb", colorText(style.argb));
    }
  }
}

// Calls `each` for every element of an optional array member.
template <class F>
void forEach(const JsonIn& in, const char* key, F&& each) {
  const std::optional<JsonIn> list = in.find(key);
  if (!list) return;
  for (size_t i = 0; i < list->size(); ++i) each(list->at(i));
}

// A missing member leaves the array as the caller made it, so a new element must start with zeros
// there to match what addArrayUnlessZero leaves out. A list that is present must have exactly N
// values.
template <size_t N>
void readFixedArray(const JsonIn& in, const char* key, std::array<int, N>& values) {
  const std::optional<JsonIn> list = in.find(key);
  if (!list) return;
  if (list->size() != N) list->fail("expected " + std::to_string(N) + " values");
  for (size_t i = 0; i < N; ++i) values[i] = list->at(i).int16();
}

ActorFile::Box boxFromJson(const JsonIn& in) {
  rejectUnknownMembers(in, {"left", "top", "right", "bottom"});
  // The values reach Box by position, so they must stay in the order of its fields.
  return {in["left"].int16(), in["top"].int16(), in["right"].int16(), in["bottom"].int16()};
}

// Rebuilds an ActorFile from the JSON form. Members read through [] have no default, while those
// read with integerOr, readOr or forEach may be missing. Every object is first tested for unknown
// members.
ActorFile fromJson(const JsonIn& in) {
  // A key added to toJson has to be added here too, or build refuses the tool's own dump. The list
  // also holds keys that this function does not read, such as trailingBytes, which build hands to
  // withTrailingBytes.
  rejectUnknownMembers(
      in, {"format", "header", "images", "clips", "skipped", "frames", "partEnd", "parts", "actions", "entryEnd",
           "entries", "collisionBoxes", "attackBoxes", "records", "styles", "trailingBytes"});
  ActorFile file;
  file.header = int(in.integerOr("header", 0, INT8_MIN, INT8_MAX));
  forEach(in, "images", [&](const JsonIn& item) {
    rejectUnknownMembers(item, {"file", "suits"});
    // The reference stays valid through the nested loop because that loop grows image.suits and
    // not file.images.
    ActorFile::Image& image = file.images.emplace_back();
    image.file = item["file"].string();
    forEach(item, "suits", [&](const JsonIn& suit) { image.suits.push_back(suit.string()); });
  });
  forEach(in, "clips", [&](const JsonIn& item) {
    rejectUnknownMembers(item, {"image", "x", "y", "width", "height"});
    file.clips.push_back(
        {item["image"].uint8(), item["x"].int16(), item["y"].int16(), item["width"].int16(), item["height"].int16()});
  });
  if (const std::optional<JsonIn> skipped = in.find("skipped")) {
    rejectUnknownMembers(*skipped, {"bytes", "shorts", "ints"});
    // The shorts a new ActorFile starts with stand for a missing block. Once the block is given
    // they must go, or the listed shorts would be added behind them and the size test below would
    // miscount.
    file.skippedShorts.clear();
    forEach(*skipped, "bytes", [&](const JsonIn& value) { file.skippedBytes.push_back(value.int8()); });
    forEach(*skipped, "shorts", [&](const JsonIn& value) { file.skippedShorts.push_back(value.int16()); });
    forEach(*skipped, "ints", [&](const JsonIn& value) { file.skippedInts.push_back(value.int32()); });
    // The reader derives the number of shorts from the bytes, so any other size would shift all
    // that follows. An empty skipped object fails here as well, having no shorts where one is
    // needed.
    if (file.skippedShorts.size() != file.skippedBytes.size() + 1) {
      skipped->fail("needs exactly one more short than bytes");
    }
  }

  // Must follow the same running sum as nextPart in toJson, since it supplies the values left out
  // there.
  int nextPart = 0;
  forEach(in, "frames", [&](const JsonIn& item) {
    rejectUnknownMembers(item, {"collisionBox", "attackBox", "partCount", "firstPart"});
    ActorFile::Frame& frame = file.frames.emplace_back();
    frame.collisionBox = item["collisionBox"].uint8();
    frame.attackBox = item["attackBox"].uint8();
    frame.partCount = item["partCount"].uint8();
    // A given firstPart replaces the running value, and the frames after it continue from there.
    frame.firstPart = int(item.integerOr("firstPart", nextPart, 0, UINT16_MAX));
    nextPart = frame.firstPart + frame.partCount;
  });
  file.partEnd = int(in.integerOr("partEnd", nextPart, 0, UINT16_MAX));
  forEach(in, "parts", [&](const JsonIn& item) {
    rejectUnknownMembers(item, {"code", "clip", "x", "y", "style", "unused"});
    ActorFile::Part& part = file.parts.emplace_back();
    // A number up to 255 is accepted, so an unusual code survives dump and build; check is what
    // reports codes above 7.
    part.code = transformCodeNames().readOr(item, "code", 0, 0, UINT8_MAX);
    part.clip = item["clip"].int16();
    part.x = item["x"].int16();
    part.y = item["y"].int16();
    part.style = int(item.integerOr("style", -1, INT16_MIN, INT16_MAX));
    readFixedArray(item, "unused", part.unused);
  });

  int nextEntry = 0;
  forEach(in, "actions", [&](const JsonIn& item) {
    rejectUnknownMembers(item, {"length", "firstEntry", "unused"});
    ActorFile::Action& action = file.actions.emplace_back();
    action.length = item["length"].uint8();
    // Negative values are allowed because the file stores a signed short; check reports them, so a
    // faulty file can still be dumped and rebuilt as it was.
    action.firstEntry = int(item.integerOr("firstEntry", nextEntry, INT16_MIN, INT16_MAX));
    action.unused = int(item.integerOr("unused", 0, INT8_MIN, INT8_MAX));
    nextEntry = action.firstEntry + action.length;
  });
  file.entryEnd = int(in.integerOr("entryEnd", nextEntry, INT16_MIN, INT16_MAX));
  forEach(in, "entries", [&](const JsonIn& item) {
    rejectUnknownMembers(item, {"duration", "frame", "sound", "base", "unused", "custom", "zones"});
    ActorFile::Entry& entry = file.entries.emplace_back();
    entry.duration = item["duration"].uint8();
    entry.frame = item["frame"].int16();
    entry.sound = int(item.integerOr("sound", -1, INT16_MIN, INT16_MAX));
    readFixedArray(item, "base", entry.base);
    readFixedArray(item, "unused", entry.unused);
    forEach(item, "custom", [&](const JsonIn& pair) {
      rejectUnknownMembers(pair, {"id", "value"});
      entry.custom.emplace_back(pair["id"].int16(), pair["value"].int16());
    });
    forEach(item, "zones", [&](const JsonIn& zone) {
      rejectUnknownMembers(zone, {"id", "x", "y", "width", "height"});
      entry.zones.push_back(
          {zone["id"].int16(), zone["x"].int16(), zone["y"].int16(), zone["width"].int16(), zone["height"].int16()});
    });
  });

  forEach(in, "collisionBoxes", [&](const JsonIn& item) { file.collisionBoxes.push_back(boxFromJson(item)); });
  forEach(in, "attackBoxes", [&](const JsonIn& item) { file.attackBoxes.push_back(boxFromJson(item)); });
  forEach(in, "records", [&](const JsonIn& item) {
    // The size is tested before the loop, which reads exactly five elements and would pass over a
    // sixth without a word.
    if (item.size() != 5) item.fail("expected 5 bytes");
    auto& record = file.records.emplace_back();
    for (size_t i = 0; i < 5; ++i) record[i] = uint8_t(item.at(i).uint8());
  });
  forEach(in, "styles", [&](const JsonIn& item) {
    rejectUnknownMembers(item, {"rotation", "scaleX", "scaleY", "argb"});
    ActorFile::Style& style = file.styles.emplace_back();
    style.rotation = int(item.integerOr("rotation", 0, INT16_MIN, INT16_MAX));
    style.scaleX = int32_t(item.integerOr("scaleX", 100, INT32_MIN, INT32_MAX));
    style.scaleY = int32_t(item.integerOr("scaleY", 100, INT32_MIN, INT32_MAX));
    style.argb = parseColor(item["argb"]);
  });
  return file;
}

// Walks the lists along their references: images to pictures, clips to images, frames to boxes and
// parts, parts to clips and styles, actions to entries, entries to frames. It goes on after a
// problem, so one run reports them all.
void checkData(const kx::AnimationData& data, const std::string& file, CheckReport& report) {
  const auto problem = [&](const std::string& reason) { report.problem(file, reason); };
  const auto place = [](const char* what, int index) { return std::string(what) + " " + std::to_string(index); };

  // Pictures are looked for where the clip player looks for them.
  const kx::GlobleConfig& config = kx::GlobleConfig::getInstance();
  for (int i = 0; i < data.getImageCount(); ++i) {
    const kx::AnimationData::Image& image = *data.getImage(i);
    const std::string where = "$.images[" + std::to_string(i) + "]";
    checkPictureReference(config.getAnimationImagePath(image.fileName), file, where + ".file", report);
    // Suits are stored without an extension, so .png is added here, while an image's file name is
    // used as it stands.
    for (size_t k = 0; k < image.suits.size(); ++k) {
      checkPictureReference(config.getAnimationImagePath(image.suits[k] + ".png"), file,
                            where + ".suits[" + std::to_string(k) + "]", report);
    }
  }
  for (int i = 0; i < data.getClipCount(); ++i) {
    // The getter gives null for an index outside the list, and the clip, style and frame tests
    // below rely on the same behaviour.
    if (!data.getImage(data.getClip(i)->imageIndex)) problem(place("clip", i) + ": image index out of range");
  }
  for (int i = 0; i < data.getFrameCount(); ++i) {
    const kx::AnimationData::Frame& frame = *data.getFrame(i);
    // An animation without boxes of a kind (an effect, a pick-up) names box 0 of the empty list.
    if (frame.collisionBoxIndex >= data.getCollisionBoxCount() && data.getCollisionBoxCount() > 0) {
      problem(place("frame", i) + ": collision box index out of range");
    }
    if (frame.attackBoxIndex >= data.getAttackBoxCount() && data.getAttackBoxCount() > 0) {
      problem(place("frame", i) + ": attack box index out of range");
    }
    // The sum may equal the count: in a list of 6 parts, a frame with 2 parts may start at 4 but
    // not at 5.
    if (frame.firstPart + frame.partCount > data.getPartCount())
      problem(place("frame", i) + ": parts run past the part list");
  }
  for (int i = 0; i < data.getPartCount(); ++i) {
    const kx::AnimationData::Part& part = *data.getPart(i);
    if (!data.getClip(part.clipIndex)) problem(place("part", i) + ": clip index out of range");
    // Style -1 means that the part has no style, so it is not looked up.
    if (part.style != -1 && !data.getStyle(part.style)) problem(place("part", i) + ": style index out of range");
    if (part.code > 7) problem(place("part", i) + ": transform code above 7");
  }
  for (int i = 0; i < data.getActionCount(); ++i) {
    const kx::AnimationData::Action& action = *data.getAction(i);
    // firstEntry is signed, so it needs a test of its own: -2 with length 3 gives an end of 1,
    // which the second test would let through.
    if (action.firstEntry < 0 || action.firstEntry + action.length > data.getEntryCount()) {
      problem(place("action", i) + ": entries run outside the entry list");
    }
  }
  for (int i = 0; i < data.getEntryCount(); ++i) {
    if (!data.getFrame(data.getEntry(i)->frameID)) problem(place("entry", i) + ": frame id out of range");
  }
}

// Ties the functions above to the tool's three operations. It has no fields, so nothing is carried
// from one file to the next.
class ActorFormat : public Format {
 public:
  std::string name() const override { return "actor"; }
  std::string description() const override { return "actor animation: pictures, clips, frames, actions, key frames"; }
  std::vector<std::string> patterns() const override { return {"ANIMATION/*.actor"}; }

  void dump(const engine::Bytes& bytes, JsonOut out) const override {
    DumpReader in(bytes);
    ActorFile file;
    // The layout has no offsets to jump by, so the four readers must run in this order.
    readImagesAndClips(in, file);
    readFramesAndParts(in, file);
    readActionsAndEntries(in, file);
    readBoxesAndStyles(in, file);
    toJson(file, out);
    // Comes after the last reader because it deals with whatever bytes they left;
    // withTrailingBytes in build is its counterpart.
    in.finish(out);
  }
  engine::Bytes build(const JsonIn& in) const override {
    return withTrailingBytes(ActorWriter::write(fromJson(in)), in);
  }

  // The loader's own complaints, then what it took but the game could not draw or find.
  void check(const std::string& root, const std::string& relativePath, CheckReport& report) const override {
    checkWithLoader(root, relativePath, 2, report, [&](const std::string& gamePath) {
      // Without a loaded animation there is nothing to walk, so checkData is skipped and only the
      // loader's complaints remain.
      if (const std::shared_ptr<kx::AnimationData> data = kx::AnimationData::createWithFileName(gamePath)) {
        checkData(*data, relativePath, report);
      }
    });
  }
};
RUCKWERK_CONTENT_FORMAT(ActorFormat);

}  // namespace

}  // namespace content
