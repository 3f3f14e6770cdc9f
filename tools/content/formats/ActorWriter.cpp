// Writes an ".actor" document in the layout the game reads: images, clips, the skipped block, frames,
// parts, actions, entries with their key-frame data, boxes, the 5-byte records and the styles.
#include "tools/content/formats/ActorWriter.h"

#include <string>

#include "tools/content/ContentError.h"
#include "tools/content/OutputStream.h"

namespace content {

// Fills an ActorFile from code and writes one out as bytes. Each add method appends to its list
// and returns the new element's index, which later calls take as a reference: images come before
// the clips that use them, and clips, styles and boxes before the frames. addFrame and addAction
// also keep the first indices and the closing values in step with the lists. ActorWriter::write
// then sends four section writers over one stream, in the same order in which the dump reads the
// sections, and element adds the place to any ContentError.
int ActorFile::addImage(std::string file, std::vector<std::string> suits) {
  images.push_back({std::move(file), std::move(suits)});
  return int(images.size()) - 1;
}

int ActorFile::addClip(int image, int x, int y, int width, int height) {
  clips.push_back({image, x, y, width, height});
  return int(clips.size()) - 1;
}

// Copies the parts to the end of the shared list and records where they start. With 4 parts
// present, a frame of 3 gets firstPart 4 and partCount 3, and partEnd becomes 7.
int ActorFile::addFrame(const std::vector<Part>& frameParts, int collisionBox, int attackBox) {
  // The frame is pushed before its parts because parts.size() is its start only until the insert
  // below.
  frames.push_back({collisionBox, attackBox, int(frameParts.size()), int(parts.size())});
  parts.insert(parts.end(), frameParts.begin(), frameParts.end());
  partEnd = int(parts.size());
  return int(frames.size()) - 1;
}

int ActorFile::addAction(const std::vector<Entry>& actionEntries) {
  // The values are the unused byte, the length and the first entry. As in addFrame, the start has
  // to be taken before the entries are inserted.
  actions.push_back({0, int(actionEntries.size()), int(entries.size())});
  entries.insert(entries.end(), actionEntries.begin(), actionEntries.end());
  entryEnd = int(entries.size());
  return int(actions.size()) - 1;
}

int ActorFile::addCollisionBox(int left, int top, int right, int bottom) {
  collisionBoxes.push_back({left, top, right, bottom});
  return int(collisionBoxes.size()) - 1;
}

int ActorFile::addAttackBox(int left, int top, int right, int bottom) {
  attackBoxes.push_back({left, top, right, bottom});
  return int(attackBoxes.size()) - 1;
}

// Both scales are in hundredths, so 100 keeps the size and 50 halves it. The returned index is
// what a part's style takes, where -1 stands for none.
int ActorFile::addStyle(int rotation, int32_t scaleX, int32_t scaleY, uint32_t argb) {
  styles.push_back({rotation, scaleX, scaleY, argb});
  return int(styles.size()) - 1;
}

namespace {

// Runs one element's writes, putting the element's name in front of any error.
template <class F>
void element(const std::string& name, size_t index, F&& write) {
  // Only a ContentError gets the prefix; other exceptions pass through unchanged. A bad value in
  // the fourth clip is reported as clips[3] followed by the reason.
  try {
    write();
  } catch (const ContentError& error) {
    throw ContentError(name + "[" + std::to_string(index) + "]: " + error.what());
  }
}

void writeBox(OutputStream& out, const ActorFile::Box& box) {
  out.WriteJInt16(box.left);
  out.WriteJInt16(box.top);
  out.WriteJInt16(box.right);
  out.WriteJInt16(box.bottom);
}

void writeImagesAndClips(OutputStream& out, const ActorFile& file) {
  out.WriteInt8(file.header);
  // The count is stored in one unsigned byte, so 255 is the most it can hold. The suit count below
  // is a signed byte and stops at 127.
  if (file.images.size() > 255) throw ContentError("images: at most 255");
  out.WriteUInt8(int(file.images.size()));
  for (size_t i = 0; i < file.images.size(); ++i) {
    element("images", i, [&] {
      const ActorFile::Image& image = file.images[i];
      out.WriteStringUTF8(image.file);
      if (image.suits.size() > 127) throw ContentError("suits: at most 127");
      out.WriteInt8(int(image.suits.size()));
      for (const std::string& suit : image.suits) out.WriteStringUTF8(suit);
    });
  }
  if (file.clips.size() > 65535) throw ContentError("clips: at most 65535");
  out.WriteJUInt16(int(file.clips.size()));
  for (size_t i = 0; i < file.clips.size(); ++i) {
    element("clips", i, [&] {
      const ActorFile::Clip& clip = file.clips[i];
      out.WriteUInt8(clip.image);
      out.WriteJInt16(clip.x);
      out.WriteJInt16(clip.y);
      out.WriteJInt16(clip.width);
      out.WriteJInt16(clip.height);
    });
  }
  // The shorts are written without a count, and a reader works out their number from the bytes.
  // fromJson makes the same test, but an ActorFile filled by code does not pass through it.
  if (file.skippedShorts.size() != file.skippedBytes.size() + 1) {
    throw ContentError("skipped block: needs one more short than bytes");
  }
  out.WriteCount16(file.skippedBytes.size());
  for (int value : file.skippedBytes) out.WriteInt8(value);
  for (int value : file.skippedShorts) out.WriteJInt16(value);
  out.WriteCount16(file.skippedInts.size());
  for (int32_t value : file.skippedInts) out.WriteJInt32(value);
}

// Writes frames column by column, as the layout has them: all box pairs, then all part counts,
// then all first parts. Each pass wraps its writes in element, so an error names the frame
// whichever column it is in.
void writeFramesAndParts(OutputStream& out, const ActorFile& file) {
  out.WriteCount16(file.frames.size());
  for (size_t i = 0; i < file.frames.size(); ++i) {
    element("frames", i, [&] {
      out.WriteUInt8(file.frames[i].collisionBox);
      out.WriteUInt8(file.frames[i].attackBox);
    });
  }
  for (size_t i = 0; i < file.frames.size(); ++i) {
    element("frames", i, [&] { out.WriteUInt8(file.frames[i].partCount); });
  }
  for (size_t i = 0; i < file.frames.size(); ++i) {
    element("frames", i, [&] { out.WriteJUInt16(file.frames[i].firstPart); });
  }
  // The closing value has no frame of its own, so it takes the index after the last one: with two
  // frames an error here reads frames[2].
  element("frames", file.frames.size(), [&] { out.WriteJUInt16(file.partEnd); });

  out.WriteCount16(file.parts.size());
  for (size_t i = 0; i < file.parts.size(); ++i) {
    element("parts", i, [&] {
      const ActorFile::Part& part = file.parts[i];
      out.WriteUInt8(part.code);
      out.WriteJInt16(part.clip);
      out.WriteJInt16(part.x);
      out.WriteJInt16(part.y);
      out.WriteJInt16(part.unused[0]);
      out.WriteJInt16(part.unused[1]);
      // The style stands between the second and third unused values, just as readFramesAndParts
      // expects.
      out.WriteJInt16(part.style);
      out.WriteJInt16(part.unused[2]);
    });
  }
}

// Actions go out by column with a closing first-entry value, as frames do, but entries are written
// whole, one after another, with their custom values and zones inside.
void writeActionsAndEntries(OutputStream& out, const ActorFile& file) {
  out.WriteCount16(file.actions.size());
  for (size_t i = 0; i < file.actions.size(); ++i) {
    element("actions", i, [&] { out.WriteInt8(file.actions[i].unused); });
  }
  for (size_t i = 0; i < file.actions.size(); ++i) {
    element("actions", i, [&] { out.WriteUInt8(file.actions[i].length); });
  }
  for (size_t i = 0; i < file.actions.size(); ++i) {
    element("actions", i, [&] { out.WriteJInt16(file.actions[i].firstEntry); });
  }
  element("actions", file.actions.size(), [&] { out.WriteJInt16(file.entryEnd); });

  out.WriteCount16(file.entries.size());
  for (size_t i = 0; i < file.entries.size(); ++i) {
    element("entries", i, [&] {
      const ActorFile::Entry& entry = file.entries[i];
      for (int value : entry.base) out.WriteJInt16(value);
      out.WriteUInt8(entry.duration);
      out.WriteJInt16(entry.frame);
      out.WriteJInt16(entry.sound);
      out.WriteJInt16(entry.unused[0]);
      out.WriteJInt16(entry.unused[1]);
      out.WriteCount16(entry.custom.size());
      for (const auto& [id, value] : entry.custom) {
        out.WriteJInt16(id);
        out.WriteJInt16(value);
      }
      out.WriteCount16(entry.zones.size());
      for (const ActorFile::Zone& zone : entry.zones) {
        out.WriteJInt16(zone.id);
        out.WriteJInt16(zone.x);
        out.WriteJInt16(zone.y);
        out.WriteJInt16(zone.width);
        out.WriteJInt16(zone.height);
      }
    });
  }
}

void writeBoxesAndStyles(OutputStream& out, const ActorFile& file) {
  // Both counts come before the first box, so neither list can be written together with its own
  // count.
  out.WriteCount16(file.collisionBoxes.size());
  out.WriteCount16(file.attackBoxes.size());
  for (size_t i = 0; i < file.collisionBoxes.size(); ++i) {
    element("collisionBoxes", i, [&] { writeBox(out, file.collisionBoxes[i]); });
  }
  for (size_t i = 0; i < file.attackBoxes.size(); ++i) {
    element("attackBoxes", i, [&] { writeBox(out, file.attackBoxes[i]); });
  }
  out.WriteCount16(file.records.size());
  // The bytes are copied as they are, without element, since a uint8_t already fits its place in
  // the file.
  for (const auto& record : file.records) out.WriteBytes(record.data(), record.size());
  out.WriteCount16(file.styles.size());
  for (size_t i = 0; i < file.styles.size(); ++i) {
    element("styles", i, [&] {
      const ActorFile::Style& style = file.styles[i];
      out.WriteJInt16(style.rotation);
      out.WriteJInt32(style.scaleX);
      out.WriteJInt32(style.scaleY);
      out.WriteJUInt32(style.argb);
    });
  }
}

}  // namespace

engine::Bytes ActorWriter::write(const ActorFile& file) {
  // The sections carry no markers, so their order is the format itself. The stream is local, so
  // when a section throws, the caller gets the error and no partial bytes.
  OutputStream out;
  writeImagesAndClips(out, file);
  writeFramesAndParts(out, file);
  writeActionsAndEntries(out, file);
  writeBoxesAndStyles(out, file);
  return out.take();
}

}  // namespace content
