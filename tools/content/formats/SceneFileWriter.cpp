/*
 * Turns a SceneFileSource into the bytes of a scene file, in the order SceneFileFormat::dump reads
 * them back.
 */
#include "tools/content/formats/SceneFileWriter.h"

#include "tools/content/OutputStream.h"

namespace content {

engine::Bytes writeSceneFile(const SceneFileSource& data) {
  OutputStream out;
  out.WriteStringUTF8(data.name);
  out.WriteJInt32(data.value);
  for (const std::string& text : data.strings) out.WriteStringUTF8(text);
  out.WriteCount16(data.classes.size());
  for (const SceneFileSource::Class& entry : data.classes) {
    out.WriteJInt16(entry.aiId);
    out.WriteInt8(entry.aiType);
    out.WriteInt8(entry.flag);
    out.WriteStringUTF8(entry.className);
  }
  out.WriteCount16(data.actors.size());
  for (const SceneFileSource::Actor& actor : data.actors) {
    for (const std::string& text : actor.droppedStrings) out.WriteStringUTF8(text);
    out.WriteJInt16(actor.droppedValue);
    // dump reads a count here and then that many 16-bit numbers; the length varies by actor, so
    // the count is what tells a reader where dataType begins.
    out.WriteArray1Int16(actor.baseInfo);
    out.WriteInt8(actor.dataType);
  }
  out.WriteJInt16(data.closing);
  return out.take();
}

}  // namespace content
