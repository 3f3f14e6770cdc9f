// The skeleton sections of the JSON file: skeleton, bones, slots, skins with their attachments, events;
// the animations are read by AnimationJson.
#include "engine/skeleton/SkeletonJson.h"

#include <rapidjson/error/en.h>

#include <algorithm>
#include <unordered_map>

#include "engine/core/Assets.h"
#include "engine/skeleton/AnimationJson.h"
#include "engine/skeleton/JsonCursor.h"

namespace engine::skeleton {

namespace {

// Vertex indices are 16-bit in the renderer.
constexpr int kMaxMeshVertices = 65535;

// Names are matched exactly, case included. No value means an unknown name, which lets the caller
// fail with the path of the member.
std::optional<Inherit> inheritByName(std::string_view name) {
  if (name == "normal") return Inherit::Normal;
  if (name == "onlyTranslation") return Inherit::OnlyTranslation;
  if (name == "noRotationOrReflection") return Inherit::NoRotationOrReflection;
  if (name == "noScale") return Inherit::NoScale;
  if (name == "noScaleOrReflection") return Inherit::NoScaleOrReflection;
  return std::nullopt;
}

std::optional<BlendMode> blendByName(std::string_view name) {
  if (name == "normal") return BlendMode::Normal;
  if (name == "additive") return BlendMode::Additive;
  if (name == "multiply") return BlendMode::Multiply;
  if (name == "screen") return BlendMode::Screen;
  return std::nullopt;
}

// "line 3, column 7" of a byte offset, for syntax errors.
std::string placeOf(std::string_view text, size_t offset) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Builds one SkeletonData from a parsed document. Later sections refer to earlier ones by name, so
// each step relies on what the steps before it left in data_. The version flag and the list of
// linked meshes carry over between steps too, so a reader serves a single read.
class SkeletonReader {
 public:
  // Both references are kept, so the atlas and the list must outlive the reader.
  SkeletonReader(const Atlas& atlas, std::vector<std::string>& ignored) : atlas_(atlas), ignored_(ignored) {}

  std::shared_ptr<SkeletonData> read(const JsonCursor& root) {
    if (!root.isObject()) root.fail("expected an object");
    data_ = std::make_shared<SkeletonData>();
    readHeader(root);
    // Bones come first because slots, skins and weighted vertices refer to them; slots come before
    // skins because attachments are filed by slot index.
    readBones(root["bones"]);
    if (const std::optional<JsonCursor> slots = root.find("slots")) readSlots(*slots);
    for (const char* constraints : {"ik", "transform", "path", "physics", "constraints"}) {
      const std::optional<JsonCursor> section = root.find(constraints);
      // An empty array says nothing worth reporting, while an object is reported even when it has
      // no members.
      if (section && ((section->isArray() && section->size() > 0) || section->isObject())) {
        ignored_.push_back(section->path() + ": constraints are not applied");
      }
    }
    if (const std::optional<JsonCursor> skins = root.find("skins")) readSkins(*skins);
    // This waits until every skin is read, since a linked mesh may name a skin that comes later in
    // the file.
    resolveLinkedMeshes();
    if (const std::optional<JsonCursor> events = root.find("events")) readEvents(*events);
    if (const std::optional<JsonCursor> animations = root.find("animations")) {
      // The animations come last, so the reader is given data that already holds bones, slots,
      // skins and events.
      AnimationJson reader(*data_, version4_, ignored_);
      animations->forEachMember([&](const std::string& name, const JsonCursor& animation) {
        data_->animations.push_back(reader.read(name, animation));
      });
    }
    return data_;
  }

 private:
  // A linked mesh whose geometry is still to be copied from its parent. The mesh pointer does not
  // own: it relies on the skin keeping the attachment alive until resolveLinkedMeshes has run.
  struct LinkedMesh {
    MeshAttachment* mesh;
    int slot;
    std::string parent;
    std::string skin;
    bool inheritDeform;
    std::string path;  // where it was read, for messages
  };

  // Without a header the defaults stay, and the file is then read with the older syntax for keys
  // and curves.
  void readHeader(const JsonCursor& root) {
    const std::optional<JsonCursor> skeleton = root.find("skeleton");
    if (!skeleton || skeleton->isNull()) return;
    data_->hash = skeleton->stringOr("hash", "");
    // Only the first character decides the syntax: "3.8.99" gives the older one and "4.1.0" the
    // newer. The string is tested for being empty before that character is read.
    data_->version = skeleton->stringOr("spine", "");
    // Editors from version 4 on write another syntax for keys and curves.
    version4_ = !data_->version.empty() && data_->version[0] >= '4' && data_->version[0] <= '9';
    data_->x = skeleton->numberOr("x", 0);
    data_->y = skeleton->numberOr("y", 0);
    data_->width = skeleton->numberOr("width", 0);
    data_->height = skeleton->numberOr("height", 0);
    data_->fps = skeleton->numberOr("fps", 30);
  }

  // Works in three steps: read the bones and their names, resolve the parents by name, then sort
  // by depth. Parents need a pass of their own because a bone may name one that is listed after
  // it.
  void readBones(const JsonCursor& bones) {
    const size_t count = bones.size();
    if (count == 0) bones.fail("a skeleton needs at least one bone");
    std::unordered_map<std::string, int> byName;
    for (size_t i = 0; i < count; ++i) {
      const JsonCursor json = bones.at(i);
      BoneData bone;
      bone.index = int(i);
      bone.name = json["name"].string();
      // emplace adds nothing when the name is already there, and its flag then reports the
      // duplicate.
      if (!byName.emplace(bone.name, int(i)).second) json["name"].fail("another bone has this name");
      bone.length = json.numberOr("length", 0);
      bone.x = json.numberOr("x", 0);
      bone.y = json.numberOr("y", 0);
      bone.rotation = json.numberOr("rotation", 0);
      bone.scaleX = json.numberOr("scaleX", 1);
      bone.scaleY = json.numberOr("scaleY", 1);
      bone.shearX = json.numberOr("shearX", 0);
      bone.shearY = json.numberOr("shearY", 0);
      // The mode is accepted under either key; if both are present, "inherit" is read last and
      // wins.
      for (const char* key : {"transform", "inherit"}) {
        if (const std::optional<JsonCursor> mode = json.find(key)) {
          const std::optional<Inherit> inherit = inheritByName(mode->string());
          if (!inherit) mode->fail("unknown inherit mode \"" + mode->string() + "\"");
          bone.inherit = *inherit;
        }
      }
      bone.skinRequired = json.booleanOr("skin", false);
      data_->bones.push_back(std::move(bone));
    }
    // Parents by name; a parent may be listed after its child, but the parents may not form a cycle.
    for (size_t i = 0; i < count; ++i) {
      const std::optional<JsonCursor> parent = bones.at(i).find("parent");
      if (!parent || parent->isNull()) continue;
      const auto found = byName.find(parent->string());
      if (found == byName.end()) parent->fail("no bone named \"" + parent->string() + "\"");
      data_->bones[i].parent = found->second;
    }
    // A bone's depth is its number of ancestors, and sorting by it puts every parent before its
    // children.
    std::vector<int> depth(count, -1);
    for (size_t i = 0; i < count; ++i) {
      int steps = 0;
      for (int b = int(i); data_->bones[size_t(b)].parent >= 0; b = data_->bones[size_t(b)].parent) {
        // Without a cycle a chain has at most count - 1 steps, so going past count proves that the
        // walk goes round. With two bones that are each other's parent, the third step fails. This
        // check also keeps the loop from running for ever.
        if (++steps > int(count)) bones.at(i)["parent"].fail("the parents of this bone form a cycle");
      }
      depth[i] = steps;
    }
    data_->updateOrder.resize(count);
    for (size_t i = 0; i < count; ++i) data_->updateOrder[i] = int(i);
    // With a hand under an arm under a root, listed as hand, root, arm, the depths are 2, 0, 1 and
    // the order becomes 1, 2, 0. The stable sort keeps bones of equal depth in file order.
    std::stable_sort(data_->updateOrder.begin(), data_->updateOrder.end(),
                     [&](int a, int b) { return depth[size_t(a)] < depth[size_t(b)]; });
  }

  void readSlots(const JsonCursor& slots) {
    for (size_t i = 0; i < slots.size(); ++i) {
      const JsonCursor json = slots.at(i);
      SlotData slot;
      slot.index = int(i);
      slot.name = json["name"].string();
      // The slot is not in the list yet, so any match is an earlier slot with the same name.
      if (data_->findSlotIndex(slot.name) >= 0) json["name"].fail("another slot has this name");
      const JsonCursor bone = json["bone"];
      slot.bone = data_->findBoneIndex(bone.string());
      if (slot.bone < 0) bone.fail("no bone named \"" + bone.string() + "\"");
      slot.color = json.colorOr("color", Color4F());
      if (const std::optional<JsonCursor> dark = json.find("dark"); dark && !dark->isNull()) {
        slot.hasDarkColor = true;
        slot.darkColor = dark->color();
        // The alpha is fixed at 1 whatever the file gives in an eight-digit colour.
        slot.darkColor.a = 1;
        ignored_.push_back(dark->path() + ": two-colour tint is drawn with the light colour only");
      }
      // Only the key is stored. It is not checked against the skins, which have not been read at
      // this point.
      slot.attachmentName = json.stringOr("attachment", "");
      if (const std::optional<JsonCursor> blend = json.find("blend"); blend && !blend->isNull()) {
        const std::optional<BlendMode> mode = blendByName(blend->string());
        if (!mode) blend->fail("unknown blend mode \"" + blend->string() + "\"");
        slot.blend = *mode;
      }
      data_->slots.push_back(std::move(slot));
    }
  }

  // Accepts both layouts of the section, an array of skin objects or a single object. Only the
  // array form can list bones for a skin.
  void readSkins(const JsonCursor& skins) {
    if (skins.isArray()) {
      for (size_t i = 0; i < skins.size(); ++i) {
        const JsonCursor json = skins.at(i);
        Skin& skin = addSkin(json["name"].string(), json["name"]);
        if (const std::optional<JsonCursor> attachments = json.find("attachments"))
          readSkinAttachments(skin, *attachments);
        if (const std::optional<JsonCursor> bones = json.find("bones")) {
          for (size_t b = 0; b < bones->size(); ++b) {
            const JsonCursor name = bones->at(b);
            const int index = data_->findBoneIndex(name.string());
            if (index < 0) name.fail("no bone named \"" + name.string() + "\"");
            skin.bones.push_back(index);
          }
          // Skeleton::updateActiveBones searches this list by halving, so it must be in ascending
          // order.
          std::sort(skin.bones.begin(), skin.bones.end());
        }
      }
    } else {
      // Editors before 3.8 wrote the skins as one object, skin name to attachments.
      skins.forEachMember([&](const std::string& name, const JsonCursor& attachments) {
        readSkinAttachments(addSkin(name, attachments), attachments);
      });
    }
    // Set before the linked meshes are resolved, because a link without a skin name looks in the
    // default skin. It stays null when no skin has that name.
    data_->defaultSkin = data_->findSkin("default");
  }

  // The reference stays valid when more skins are added, because the vector holds pointers and the
  // skins themselves do not move. `where` only supplies the path for the message.
  Skin& addSkin(const std::string& name, const JsonCursor& where) {
    if (data_->findSkin(name)) where.fail("another skin has this name");
    data_->skins.push_back(std::make_unique<Skin>(name));
    return *data_->skins.back();
  }

  void readSkinAttachments(Skin& skin, const JsonCursor& attachments) {
    attachments.forEachMember([&](const std::string& slotName, const JsonCursor& entries) {
      const int slot = data_->findSlotIndex(slotName);
      if (slot < 0) entries.fail("no slot named \"" + slotName + "\"");
      entries.forEachMember([&](const std::string& key, const JsonCursor& json) {
        // A null answer means a type that is noted and left out, so the skin gets no entry for
        // that key.
        if (std::shared_ptr<Attachment> attachment = readAttachment(key, slot, json)) {
          skin.setAttachment(slot, key, std::move(attachment));
        }
      });
    });
  }

  const AtlasRegion& region(const JsonCursor& json, const std::string& path) {
    if (const std::optional<JsonCursor> sequence = json.find("sequence")) {
      ignored_.push_back(sequence->path() + ": frame sequences show their first region's name only");
    }
    // Callers store the address of this region in the attachment, so the atlas must outlive the
    // skeleton data and keep its regions in place.
    const AtlasRegion* found = atlas_.findRegion(path);
    if (!found) json.fail("the atlas has no region \"" + path + "\"");
    return *found;
  }

  std::shared_ptr<Attachment> readAttachment(const std::string& key, int slot, const JsonCursor& json) {
    const std::string type = json.stringOr("type", "region");
    // Each default builds on the one before: the name falls back to the key and the path to the
    // name. An entry under "head" with the name "head-2" and no path therefore looks for the
    // region "head-2".
    const std::string name = json.stringOr("name", key);
    const std::string path = json.stringOr("path", name);
    if (type == "region") {
      auto attachment = std::make_shared<RegionAttachment>(name);
      attachment->path = path;
      attachment->x = json.numberOr("x", 0);
      attachment->y = json.numberOr("y", 0);
      attachment->rotation = json.numberOr("rotation", 0);
      attachment->scaleX = json.numberOr("scaleX", 1);
      attachment->scaleY = json.numberOr("scaleY", 1);
      // A region must state its size, unlike a mesh, where a missing size is read as 0.
      attachment->width = json["width"].number();
      attachment->height = json["height"].number();
      attachment->color = json.colorOr("color", Color4F());
      attachment->region = &region(json, path);
      // This comes after the fields and the atlas region are set.
      attachment->update();
      return attachment;
    }
    if (type == "mesh" || type == "linkedmesh") {
      auto mesh = std::make_shared<MeshAttachment>(name);
      mesh->path = path;
      mesh->color = json.colorOr("color", Color4F());
      mesh->width = json.numberOr("width", 0);
      mesh->height = json.numberOr("height", 0);
      mesh->region = &region(json, path);
      if (type == "linkedmesh") {
        // "deform" wins over "timelines", and with neither the link inherits. The inner read runs
        // first, so a wrong type under "timelines" is refused even when "deform" is given.
        const bool inherit = json.booleanOr("deform", json.booleanOr("timelines", true));
        // The geometry is filled in later, so the mesh goes into the skin without vertices for
        // now. The path is copied because the cursor is gone by the time the link is resolved.
        linked_.push_back({mesh.get(), slot, json["parent"].string(), json.stringOr("skin", ""), inherit, json.path()});
        return mesh;
      }
      readMesh(*mesh, json);
      return mesh;
    }
    if (type == "boundingbox") {
      auto box = std::make_shared<BoundingBoxAttachment>(name);
      const int count = json["vertexCount"].integer(0, kMaxMeshVertices);
      readVertices(*box, json["vertices"], count);
      return box;
    }
    if (type == "point" || type == "path" || type == "clipping") {
      ignored_.push_back(json.path() + ": " + type + " attachments are not drawn");
      return nullptr;
    }
    // The member is sure to exist, since a missing or null type was read as "region". fail() does
    // not return, so no value is needed after it.
    json["type"].fail("unknown attachment type \"" + type + "\"");
  }

  // The texture coordinates come first because their count gives the number of vertices, which
  // both the vertex list and the triangle indices are checked against.
  void readMesh(MeshAttachment& mesh, const JsonCursor& json) {
    const JsonCursor uvs = json["uvs"];
    const size_t uvCount = uvs.size();
    if (uvCount % 2 != 0) uvs.fail("expected pairs of numbers");
    // Checked on the full size before it is narrowed to int.
    if (uvCount / 2 > size_t(kMaxMeshVertices)) uvs.fail("a mesh may have at most 65535 vertices");
    const int vertexCount = int(uvCount / 2);
    mesh.regionUVs.resize(uvCount);
    for (size_t i = 0; i < uvCount; ++i) mesh.regionUVs[i] = uvs.at(i).number();
    readVertices(mesh, json["vertices"], vertexCount);
    const JsonCursor triangles = json["triangles"];
    if (triangles.size() % 3 != 0) triangles.fail("expected vertex indices in threes");
    mesh.triangles.resize(triangles.size());
    for (size_t i = 0; i < triangles.size(); ++i) {
      // With no vertices the range for an index would be empty, so this gives a clearer message.
      if (vertexCount == 0) triangles.fail("the mesh has no vertices");
      // The range keeps each index on an existing vertex and at most 65534, so it fits 16 bits.
      mesh.triangles[i] = uint16_t(triangles.at(i).integer(0, vertexCount - 1));
    }
    // The file counts hull vertices and the mesh counts floats, so 4 becomes 8.
    mesh.hullLength = json.integerOr("hull", 0, 0, vertexCount) * 2;
    // Needs regionUVs filled in and the atlas region set, which readAttachment did before calling
    // here.
    mesh.updateUVs();
  }

  // Unweighted when there are two numbers per vertex; otherwise weighted: per vertex a bone count, then
  // per bone its index, a bind position and a weight.
  void readVertices(VertexAttachment& attachment, const JsonCursor& vertices, int vertexCount) {
    const size_t size = vertices.size();
    // Counts floats, an x and a y per vertex, whichever layout the file uses.
    attachment.worldVerticesLength = vertexCount * 2;
    // The size alone tells the layouts apart: a weighted vertex takes at least five numbers (a
    // count, then four for one bone), so a weighted list is longer than two per vertex. With no
    // vertices and an empty list, this branch leaves everything empty.
    if (size == size_t(vertexCount) * 2) {
      attachment.vertices.resize(size);
      for (size_t i = 0; i < size; ++i) attachment.vertices[i] = vertices.at(i).number();
      return;
    }
    const int boneCount = int(data_->bones.size());
    size_t i = 0;
    for (int v = 0; v < vertexCount; ++v) {
      if (i >= size) vertices.fail("the weighted vertices end before vertex " + std::to_string(v));
      // Counts and bone indices go into `bones`, positions and weights into `vertices`. The nine
      // numbers 2, 0, 5, 0, 0.75, 1, -3, 2, 0.25 describe one vertex on bones 0 and 1, and give
      // bones 2, 0, 1 and vertices 5, 0, 0.75, -3, 2, 0.25.
      const int influences = vertices.at(i++).integer(1, boneCount);
      attachment.bones.push_back(influences);
      for (int n = 0; n < influences; ++n, i += 4) {
        // Checks the whole group of four at once, so the message names the vertex and not just an
        // index beyond the array.
        if (i + 4 > size) vertices.fail("the weighted vertices end inside vertex " + std::to_string(v));
        attachment.bones.push_back(vertices.at(i).integer(0, boneCount - 1));
        attachment.vertices.push_back(vertices.at(i + 1).number());
        attachment.vertices.push_back(vertices.at(i + 2).number());
        attachment.vertices.push_back(vertices.at(i + 3).number());
      }
    }
    if (i != size) vertices.fail("expected " + std::to_string(vertexCount) + " vertices, found more numbers");
  }

  void resolveLinkedMeshes() {
    // A linked mesh may take after another linked mesh: resolve those whose source is complete until
    // nothing is left or no progress is made.
    std::vector<const MeshAttachment*> pending;
    // `pending` holds the meshes that have no geometry yet, so a source found in it cannot be
    // copied from. It shrinks together with linked_.
    for (const LinkedMesh& link : linked_) pending.push_back(link.mesh);
    bool progress = true;
    // If C takes after B and B after the plain mesh A, with C listed first, the first pass skips C
    // and resolves B, and the second resolves C. If two meshes take after each other, a pass
    // changes nothing and the loop ends with both left over.
    while (!linked_.empty() && progress) {
      progress = false;
      for (size_t i = 0; i < linked_.size();) {
        const LinkedMesh& link = linked_[i];
        const Skin* skin = link.skin.empty() ? data_->defaultSkin : data_->findSkin(link.skin);
        if (!skin) throw JsonCursorError(link.path + ": no skin named \"" + link.skin + "\"");
        const Attachment* parent = skin->getAttachment(link.slot, link.parent);
        // The type must be checked before the cast below, as the key may belong to another kind of
        // attachment.
        if (!parent || parent->type() != AttachmentType::Mesh) {
          throw JsonCursorError(link.path + ": no mesh \"" + link.parent + "\" for this slot in that skin");
        }
        const auto& source = static_cast<const MeshAttachment&>(*parent);
        if (std::find(pending.begin(), pending.end(), &source) != pending.end()) {
          ++i;
          continue;
        }
        // Taken through the pointer, so it outlasts the erase below, which invalidates `link`.
        MeshAttachment& mesh = *link.mesh;
        mesh.bones = source.bones;
        mesh.vertices = source.vertices;
        mesh.worldVerticesLength = source.worldVerticesLength;
        mesh.regionUVs = source.regionUVs;
        mesh.triangles = source.triangles;
        mesh.hullLength = source.hullLength;
        // Inheriting takes the source's own deform target, so a chain of inheriting links ends at
        // the same mesh as its source. Otherwise the mesh answers only to deforms made for itself.
        mesh.deformAttachment = link.inheritDeform ? source.deformAttachment : &mesh;
        // The texture coordinates are worked out anew because the linked mesh may use another
        // atlas region than its source.
        mesh.updateUVs();
        pending.erase(std::find(pending.begin(), pending.end(), &mesh));
        // The next link moves into position i, so i is not advanced.
        linked_.erase(linked_.begin() + ptrdiff_t(i));
        progress = true;
      }
    }
    if (!linked_.empty()) throw JsonCursorError(linked_.front().path + ": the linked meshes form a cycle");
  }

  // These are the defaults of an event, kept in file order.
  void readEvents(const JsonCursor& events) {
    events.forEachMember([&](const std::string& name, const JsonCursor& json) {
      EventData event;
      event.name = name;
      // The limits are those of int, so only fractions and larger numbers are refused.
      event.intValue = json.integerOr("int", 0, INT32_MIN, INT32_MAX);
      event.floatValue = json.numberOr("float", 0);
      event.stringValue = json.stringOr("string", "");
      event.audioPath = json.stringOr("audio", "");
      event.volume = json.numberOr("volume", 1);
      event.balance = json.numberOr("balance", 0);
      data_->events.push_back(std::move(event));
    });
  }

  const Atlas& atlas_;
  std::vector<std::string>& ignored_;
  // Shared only once read() returns it; when a section fails, the half-built data goes away with
  // the reader.
  std::shared_ptr<SkeletonData> data_;
  bool version4_ = false;
  std::vector<LinkedMesh> linked_;
};

}  // namespace

// `error` is written only on failure, while the list of ignored features starts afresh with each
// call. The cursors point into `document`, which therefore lives until the reader is done; the
// result keeps its own copies of the strings.
std::shared_ptr<SkeletonData> SkeletonJson::read(std::string_view json, std::string& error) {
  ignored_.clear();
  rapidjson::Document document;
  // The length is passed along, so the text needs no terminating zero.
  document.Parse(json.data(), json.size());
  if (document.HasParseError()) {
    error = placeOf(json, document.GetErrorOffset()) + ": " + rapidjson::GetParseError_En(document.GetParseError());
    return nullptr;
  }
  try {
    return SkeletonReader(atlas_, ignored_).read(JsonCursor(document, "$"));
  } catch (const JsonCursorError& refused) {
    // Only refusals raised by the cursors and the reader are turned into an error text here;
    // another exception, such as running out of memory, passes through.
    error = refused.what();
    return nullptr;
  }
}

std::shared_ptr<SkeletonData> SkeletonJson::readFile(const std::string& path, std::string& error) {
  const std::optional<Bytes> bytes = Assets::shared().readFile(path);
  if (!bytes) {
    error = "the file cannot be read";
    return nullptr;
  }
  std::shared_ptr<SkeletonData> data =
      read(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), error);
  if (data) {
    const size_t slash = path.rfind('/'), dot = path.rfind('.');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    // The name is the file name without folder and last extension: "ui/hero.json" gives "hero". A
    // dot before the last slash belongs to a folder, so "v1.2/hero" gives "hero" as well.
    data->name = path.substr(start, dot == std::string::npos || dot < start ? std::string::npos : dot - start);
  }
  return data;
}

}  // namespace engine::skeleton
