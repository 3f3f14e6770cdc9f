/*
 * Serializes the variates as a 16-bit count and two bytes per entry, an unsigned index and a
 * signed kind.
 */
#include "tools/content/formats/QuestVarWriter.h"

#include "tools/content/OutputStream.h"

namespace content {

engine::Bytes writeQuestVar(const QuestVarSource& data) {
  OutputStream out;
  out.WriteCount16(data.entries.size());
  for (const QuestVarSource::Entry& entry : data.entries) {
    out.WriteUInt8(entry.index);
    out.WriteInt8(entry.kind);
  }
  return out.take();
}

}  // namespace content
