/*
 * Turns the four kinds of translations into bytes in array order, each with its 32-bit entry count
 * first, zero for an empty kind.
 */
#include "tools/content/formats/LanguageDataWriter.h"

#include "tools/content/OutputStream.h"

namespace content {

engine::Bytes writeLanguageData(const LanguageDataSource& data) {
  OutputStream out;
  for (const auto& section : data.texts) {
    out.WriteCount32(section.size());
    for (const LanguageDataSource::Translation& entry : section) {
      out.WriteJInt32(entry.id);
      out.WriteStringUTF8(entry.text);
    }
  }
  return out.take();
}

}  // namespace content
