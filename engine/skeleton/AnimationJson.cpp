/*
 * Turns the JSON of one animation into a list of timelines, which then moves into the new
 * Animation. Each known section goes to its own reader, which looks up the bones, slots, skins or
 * events it names in the skeleton data and appends one timeline per non-empty key list. A name the
 * data lacks stops the reading through fail, while an unknown kind of timeline is noted in
 * ignored_ and skipped. Timelines with curves are filled in two passes, frames first and curves
 * second, since a curve is placed between two keys that are already stored.
 */
#include "engine/skeleton/AnimationJson.h"

#include <algorithm>

#include "engine/skeleton/BoneTimeline.h"
#include "engine/skeleton/SkeletonTimelines.h"
#include "engine/skeleton/SlotTimelines.h"

namespace engine::skeleton {

namespace {

// The match is exact and case-sensitive. An empty result is no error: readBones notes the timeline
// as ignored and goes on.
std::optional<TimelineType> boneTimelineType(std::string_view name) {
  static const std::pair<std::string_view, TimelineType> kNames[] = {
      {"rotate", TimelineRotate},         {"translate", TimelineTranslate}, {"translatex", TimelineTranslateX},
      {"translatey", TimelineTranslateY}, {"scale", TimelineScale},         {"scalex", TimelineScaleX},
      {"scaley", TimelineScaleY},         {"shear", TimelineShear},         {"shearx", TimelineShearX},
      {"sheary", TimelineShearY},
  };
  for (const auto& [text, type] : kNames) {
    if (text == name) return type;
  }
  return std::nullopt;
}

}  // namespace

std::unique_ptr<Animation> AnimationJson::read(const std::string& name, const JsonCursor& json) {
  Timelines timelines;
  json.forEachMember([&](const std::string& section, const JsonCursor& content) {
    if (section == "bones") {
      readBones(content, timelines);
    } else if (section == "slots") {
      readSlots(content, timelines);
    } else if (section == "deform") {
      readDeforms(content, false, timelines);
    } else if (section == "attachments") {
      readDeforms(content, true, timelines);
    } else if (section == "events") {
      readEvents(content, timelines);
    } else if (section == "drawOrder" || section == "draworder") {
      readDrawOrder(content, timelines);
    } else {
      ignored_.push_back(content.path() + ": these timelines are not applied");
    }
  });
  float duration = 0;
  // This has to run before the list is moved into the Animation. Without timelines the duration
  // stays 0.
  for (const std::unique_ptr<Timeline>& timeline : timelines) duration = std::max(duration, timeline->lastKeyTime());
  return std::make_unique<Animation>(name, std::move(timelines), duration);
}

float AnimationJson::keyTime(const JsonCursor& key, float previous, size_t index) const {
  const float time = key.numberOr("time", 0);
  // Equal times pass, so two keys may share a moment. The first key has no predecessor and is not
  // compared, which lets it lie below 0.
  if (index > 0 && time < previous) key.fail("keys must come in time order");
  return time;
}

template <class Values>
void AnimationJson::readCurveKeys(CurveTimeline& timeline, const JsonCursor& keys, Values&& values) {
  float previous = 0;
  for (size_t i = 0; i < timeline.frameCount(); ++i) {
    const JsonCursor key = keys.at(i);
    // Four is the most that the `values` callbacks write: red, green, blue and alpha. The zeros
    // stand for channels a callback leaves alone.
    float numbers[4] = {0, 0, 0, 0};
    values(key, numbers);
    previous = keyTime(key, previous, i);
    timeline.setFrame(i, previous, numbers);
  }
  // A second pass, because readCurve reads the time and values of frame i + 1, which are not set
  // while the first pass is still at frame i.
  for (size_t i = 0; i < timeline.frameCount(); ++i) readCurve(timeline, i, keys.at(i), false);
}

void AnimationJson::readCurve(CurveTimeline& timeline, size_t frame, const JsonCursor& key, bool percent) {
  // Without a curve, or with a null one, the frame keeps whatever interpolation the timeline
  // starts with.
  const std::optional<JsonCursor> curve = key.find("curve");
  if (!curve || curve->isNull()) return;
  if (curve->isString()) {
    if (curve->string() != "stepped") curve->fail("expected \"stepped\" or a Bezier curve");
    // This comes before the test for the last key, so the last key can be stepped too.
    timeline.setStepped(frame);
    return;
  }
  if (frame + 1 >= timeline.frameCount()) return;  // the last key's curve leads nowhere
  // With `percent` a single curve serves the whole frame, however many values it holds; deform
  // keys are read this way.
  const size_t channels = percent ? 1 : timeline.channels();
  const float start = timeline.frameTime(frame), span = timeline.frameTime(frame + 1) - start;
  if (version4_) {
    // Four numbers per channel: two control points in seconds and in the channel's own units.
    if (curve->size() != channels * 4) {
      curve->fail("expected " + std::to_string(channels * 4) + " numbers (4 per channel)");
    }
    for (size_t c = 0; c < channels; ++c) {
      const float cx1 = curve->at(c * 4).number(), cy1 = curve->at(c * 4 + 1).number();
      const float cx2 = curve->at(c * 4 + 2).number(), cy2 = curve->at(c * 4 + 3).number();
      // For percent curves the y values pass through as written, as progress between the two keys
      // rather than a channel's value.
      if (percent) {
        timeline.setPercentBezier(frame, cx1, cy1, cx2, cy2);
      } else {
        timeline.setBezier(frame, c, cx1, cy1, cx2, cy2);
      }
    }
    return;
  }
  // One curve for all channels, its control points as fractions of the segment's time and change.
  float c[4];
  // The older form spreads the curve over four members: "curve" holds the first number and c2 to
  // c4 the rest. Left out, they become 0, 1 and 1, so "curve": 0.25 reads as 0.25, 0, 1, 1.
  if (curve->isNumber()) {
    c[0] = curve->number();
    c[1] = key.numberOr("c2", 0);
    c[2] = key.numberOr("c3", 1);
    c[3] = key.numberOr("c4", 1);
  } else {
    if (curve->size() != 4) curve->fail("expected 4 numbers");
    for (size_t i = 0; i < 4; ++i) c[i] = curve->at(i).number();
  }
  for (size_t ch = 0; ch < channels; ++ch) {
    if (percent) {
      // Only the x values become seconds here. The y values stay fractions, since a deform frame
      // has no single value to scale them by.
      timeline.setPercentBezier(frame, start + c[0] * span, c[1], start + c[2] * span, c[3]);
      continue;
    }
    const float from = timeline.frameValue(frame, ch), change = timeline.frameValue(frame + 1, ch) - from;
    // Fractions become absolute points. With keys at 1 s and 3 s, values 10 and 30 and the curve
    // 0.25, 0, 0.75, 1, span is 2 and change is 20, giving (1.5, 10) and (2.5, 30). This is the
    // form version 4 files already carry, so setBezier gets the same units from both.
    timeline.setBezier(frame, ch, start + c[0] * span, from + c[1] * change, start + c[2] * span, from + c[3] * change);
  }
}

void AnimationJson::readBones(const JsonCursor& bones, Timelines& out) {
  bones.forEachMember([&](const std::string& boneName, const JsonCursor& timelines) {
    const int bone = data_.findBoneIndex(boneName);
    if (bone < 0) timelines.fail("no bone named \"" + boneName + "\"");
    timelines.forEachMember([&](const std::string& typeName, const JsonCursor& keys) {
      const std::optional<TimelineType> type = boneTimelineType(typeName);
      if (!type) {
        ignored_.push_back(keys.path() + ": this timeline is not applied");
        return;
      }
      // Checked after the type, so an unknown timeline is noted even when it has no keys. From
      // here on there is at least one frame.
      if (keys.size() == 0) return;
      auto timeline = std::make_unique<BoneTimeline>(*type, keys.size(), bone);
      const bool scale = *type == TimelineScale || *type == TimelineScaleX || *type == TimelineScaleY;
      // A number the key leaves out means no change: factor 1 for scale, 0 for the others.
      const float fallback = scale ? 1.0f : 0.0f;
      readCurveKeys(*timeline, keys, [&](const JsonCursor& key, float* v) {
        if (timeline->channels() == 2) {
          v[0] = key.numberOr("x", fallback);
          v[1] = key.numberOr("y", fallback);
        } else if (*type == TimelineRotate) {
          // The inner numberOr is the default of the outer one, so both spellings are accepted and
          // the one that fits the file's version wins. In a version 4 file "value" is tried first,
          // then "angle", then 0.
          v[0] = key.numberOr(version4_ ? "value" : "angle", key.numberOr(version4_ ? "angle" : "value", 0));
        } else {
          v[0] = key.numberOr("value", fallback);
        }
      });
      out.push_back(std::move(timeline));
    });
  });
}

void AnimationJson::readSlots(const JsonCursor& slots, Timelines& out) {
  slots.forEachMember([&](const std::string& slotName, const JsonCursor& timelines) {
    const int slot = data_.findSlotIndex(slotName);
    if (slot < 0) timelines.fail("no slot named \"" + slotName + "\"");
    timelines.forEachMember([&](const std::string& typeName, const JsonCursor& keys) {
      // Empty lists are dropped before the kind is looked at, so an unknown kind without keys
      // leaves no note, unlike in readBones.
      if (keys.size() == 0) return;
      if (typeName == "attachment") {
        // Attachment names cannot be blended, so these keys get their times checked but no curves.
        auto timeline = std::make_unique<AttachmentTimeline>(keys.size(), slot);
        float previous = 0;
        for (size_t i = 0; i < keys.size(); ++i) {
          const JsonCursor key = keys.at(i);
          previous = keyTime(key, previous, i);
          timeline->setFrame(i, previous, key.stringOr("name", ""));
        }
        out.push_back(std::move(timeline));
        return;
      }
      TimelineType type;
      // Both spellings give the same four-channel timeline.
      if (typeName == "color" || typeName == "rgba") {
        type = TimelineColor;
      } else if (typeName == "rgb") {
        type = TimelineRgb;
      } else if (typeName == "alpha") {
        type = TimelineAlpha;
      } else {
        ignored_.push_back(keys.path() + ": this timeline is not applied");
        return;
      }
      auto timeline = std::make_unique<ColorTimeline>(type, keys.size(), slot);
      readCurveKeys(*timeline, keys, [&](const JsonCursor& key, float* v) {
        if (type == TimelineAlpha) {
          v[0] = key.numberOr("value", 1);
          return;
        }
        // All four components are written for "rgb" as well; readCurveKeys provides room for four
        // whatever the type.
        const Color4F color = key["color"].color();
        v[0] = color.r;
        v[1] = color.g;
        v[2] = color.b;
        v[3] = color.a;
      });
      out.push_back(std::move(timeline));
    });
  });
}

void AnimationJson::readDeforms(const JsonCursor& skins, bool nested, Timelines& out) {
  skins.forEachMember([&](const std::string& skinName, const JsonCursor& slots) {
    const Skin* skin = data_.findSkin(skinName);
    if (!skin) slots.fail("no skin named \"" + skinName + "\"");
    slots.forEachMember([&](const std::string& slotName, const JsonCursor& attachments) {
      const int slot = data_.findSlotIndex(slotName);
      if (slot < 0) attachments.fail("no slot named \"" + slotName + "\"");
      attachments.forEachMember([&](const std::string& key, const JsonCursor& content) {
        // In the flat form `content` is the key list itself. In the nested form it is an object of
        // timelines by kind, of which "deform" is read and the others are noted.
        if (!nested) {
          readDeform(*skin, slot, key, content, out);
          return;
        }
        content.forEachMember([&](const std::string& kind, const JsonCursor& keys) {
          if (kind == "deform") {
            readDeform(*skin, slot, key, keys, out);
          } else {
            ignored_.push_back(keys.path() + ": this timeline is not applied");
          }
        });
      });
    });
  });
}

void AnimationJson::readDeform(const Skin& skin, int slot, const std::string& key, const JsonCursor& keys,
                               Timelines& out) {
  const Attachment* attachment = skin.getAttachment(slot, key);
  // Regions are refused here because the cast below has no check of its own and needs an
  // attachment with vertices.
  if (!attachment || attachment->type() == AttachmentType::Region) {
    keys.fail("no mesh or bounding box \"" + key + "\" for this slot in that skin");
  }
  const auto& target = static_cast<const VertexAttachment&>(*attachment);
  // Tested after the attachment, so a wrong attachment name is reported even for an empty key
  // list.
  if (keys.size() == 0) return;
  const size_t length = target.deformLength();
  auto timeline = std::make_unique<DeformTimeline>(keys.size(), slot, target);
  float previous = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    const JsonCursor json = keys.at(i);
    previous = keyTime(json, previous, i);
    // Offsets added to the setup vertices; those the key leaves out are 0.
    std::vector<float> offsets(length, 0.0f);
    if (const std::optional<JsonCursor> vertices = json.find("vertices"); vertices && !vertices->isNull()) {
      // "offset" says where the listed numbers begin. With a length of 8, offset 4 and 3 numbers
      // fill places 4 to 6, while offset 6 with 3 numbers reaches 9 and fails.
      const int start = json.integerOr("offset", 0, 0, int(length));
      if (size_t(start) + vertices->size() > length) {
        vertices->fail("the offsets run past the attachment's " + std::to_string(length) + " values");
      }
      for (size_t v = 0; v < vertices->size(); ++v) offsets[size_t(start) + v] = vertices->at(v).number();
    }
    timeline->setFrame(i, previous, std::move(offsets));
  }
  // Curves wait until all frames have their times, as in readCurveKeys, and are read as percent
  // curves.
  for (size_t i = 0; i < keys.size(); ++i) readCurve(*timeline, i, keys.at(i), true);
  out.push_back(std::move(timeline));
}

void AnimationJson::readEvents(const JsonCursor& keys, Timelines& out) {
  if (keys.size() == 0) return;
  auto timeline = std::make_unique<EventTimeline>(keys.size());
  float previous = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    const JsonCursor key = keys.at(i);
    previous = keyTime(key, previous, i);
    const JsonCursor name = key["name"];
    // The event keeps this pointer, so the skeleton data must outlive the animation.
    const EventData* data = data_.findEvent(name.string());
    if (!data) name.fail("no event named \"" + name.string() + "\"");
    Event event;
    event.data = data;
    event.time = previous;
    // Whatever the key leaves out comes from the event's own definition, one member at a time; a
    // key can override the volume alone.
    event.intValue = key.integerOr("int", data->intValue, INT32_MIN, INT32_MAX);
    event.floatValue = key.numberOr("float", data->floatValue);
    event.stringValue = key.stringOr("string", data->stringValue);
    event.volume = key.numberOr("volume", data->volume);
    event.balance = key.numberOr("balance", data->balance);
    timeline->setFrame(i, std::move(event));
  }
  out.push_back(std::move(timeline));
}

void AnimationJson::readDrawOrder(const JsonCursor& keys, Timelines& out) {
  if (keys.size() == 0) return;
  const int slotCount = int(data_.slots.size());
  auto timeline = std::make_unique<DrawOrderTimeline>(keys.size());
  float previous = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    const JsonCursor key = keys.at(i);
    previous = keyTime(key, previous, i);
    const std::optional<JsonCursor> offsets = key.find("offsets");
    if (!offsets || offsets->isNull() || offsets->size() == 0) {
      // A key without offsets stores an empty list, not a written-out order.
      timeline->setFrame(i, previous, {});
      continue;
    }
    // Each listed slot moves to its setup place plus its offset; the others keep their setup order in
    // the places left.
    std::vector<int> order(size_t(slotCount), -1);
    // Slots that no entry moves, in setup order. With 4 slots and slot 0 moved by 2, order starts
    // as -1, -1, 0, -1 and unchanged becomes 1, 2, 3; filling the gaps gives 1, 2, 0, 3.
    std::vector<int> unchanged;
    int original = 0;
    for (size_t j = 0; j < offsets->size(); ++j) {
      const JsonCursor entry = offsets->at(j);
      const JsonCursor slotName = entry["slot"];
      const int slot = data_.findSlotIndex(slotName.string());
      if (slot < 0) slotName.fail("no slot named \"" + slotName.string() + "\"");
      // `original` is the first slot not yet dealt with, so a smaller index is out of order or
      // repeated. The loop below needs this test: it counts upwards until it equals slot and would
      // never meet a smaller one.
      if (slot < original) slotName.fail("offsets must list slots in setup order, each once");
      while (original != slot) unchanged.push_back(original++);
      const int target = original + entry["offset"].integer(-slotCount, slotCount);
      if (target < 0 || target >= slotCount || order[size_t(target)] != -1) {
        entry["offset"].fail("moves the slot outside the draw order or onto another moved slot");
      }
      // Stores the slot and steps past it, which is how a second entry for the same slot gets
      // caught.
      order[size_t(target)] = original++;
    }
    while (original < slotCount) unchanged.push_back(original++);
    size_t next = 0;
    for (int& place : order) {
      // Every slot is by now either placed in order or listed in unchanged, so there are exactly
      // as many gaps as entries left and next cannot run past the end.
      if (place == -1) place = unchanged[next++];
    }
    timeline->setFrame(i, previous, std::move(order));
  }
  out.push_back(std::move(timeline));
}

}  // namespace engine::skeleton
