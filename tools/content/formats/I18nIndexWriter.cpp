#include "tools/content/formats/I18nIndexWriter.h"

#include "tools/content/OutputStream.h"

namespace content {

engine::Bytes writeI18nIndex(const I18nIndexSource& data) {
  OutputStream out;
  out.WriteCount16(data.pairs.size());
  for (const auto& [key, value] : data.pairs) {
    out.WriteStringUTF8(key);
    out.WriteStringUTF8(value);
  }
  out.WriteCount16(data.lists.size());
  for (const auto& [key, values] : data.lists) {
    out.WriteStringUTF8(key);
    out.WriteCount16(values.size());
    for (const std::string& value : values) out.WriteStringUTF8(value);
  }
  out.WriteCount16(data.languages.size());
  for (const std::string& tag : data.languages) out.WriteStringUTF8(tag);
  // The text sections are the one place with JInt32 counts; each entry is the text, then its id.
  for (const auto& section : data.texts) {
    out.WriteCount32(section.size());
    for (const I18nIndexSource::Text& entry : section) {
      out.WriteStringUTF8(entry.text);
      out.WriteJInt32(entry.id);
    }
  }
  return out.take();
}

}  // namespace content
