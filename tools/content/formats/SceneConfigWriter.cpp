/*
 * Turns a SceneConfigSource into the bytes of the scene table, in the order
 * SceneConfigFormat::dump reads them back: the header, then classes, scenes and pictures, each
 * list behind its count.
 */
#include "tools/content/formats/SceneConfigWriter.h"

#include "tools/content/ContentError.h"
#include "tools/content/OutputStream.h"

namespace content {

engine::Bytes writeSceneConfig(const SceneConfigSource& data) {
  OutputStream out;
  for (int value : data.header) out.WriteJInt16(value);
  // 65536 needs a seventeenth bit and would look like 0 in a 16-bit field, so a list that long is
  // refused before its count is written.
  if (data.classes.size() > 65535) {
    throw ContentError(std::to_string(data.classes.size()) + " classes do not fit (at most 65535)");
  }
  out.WriteJUInt16(int(data.classes.size()));
  for (const SceneConfigSource::Class& entry : data.classes) {
    out.WriteUInt8(entry.hasAnimationNumber);
    out.WriteInt8(entry.resType);
    out.WriteInt8(entry.unused1);
    out.WriteInt8(entry.unused2);
    out.WriteStringUTF8(entry.aniFileName);
  }
  out.WriteCount16(data.scenes.size());
  for (const SceneConfigSource::Scene& scene : data.scenes) {
    out.WriteStringUTF8(scene.sceneFileName);
    for (const std::string& kept : scene.kept) out.WriteStringUTF8(kept);
  }
  out.WriteCount16(data.pictures.size());
  for (const SceneConfigSource::Picture& picture : data.pictures) {
    out.WriteStringUTF8(picture.name);
    out.WriteUInt8(picture.additive);
  }
  return out.take();
}

}  // namespace content
