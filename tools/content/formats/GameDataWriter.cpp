/*
 * Turns a GameDataSource into the bytes of the table file in two passes over the types. The first
 * writes every type's name and field list, the second every type's records, with one reserved
 * number between them. Values are stored without a tag, so a record can only be decoded with the
 * field kinds written earlier. A ContentError abandons the local stream, and the caller gets no
 * partial output.
 */
#include "tools/content/formats/GameDataWriter.h"

#include "tools/content/ContentError.h"
#include "tools/content/OutputStream.h"

namespace content {

engine::Bytes writeGameData(const GameDataSource& data) {
  OutputStream out;
  out.WriteCount16(data.types.size());
  for (size_t t = 0; t < data.types.size(); ++t) {
    const GameDataSource::Type& type = data.types[t];
    out.WriteStringUTF8(type.name);
    out.WriteCount16(type.fields.size());
    for (size_t f = 0; f < type.fields.size(); ++f) {
      const GameDataSource::Field& field = type.fields[f];
      // Checked here as well because a caller can fill the struct directly, and the switch below
      // would write any stray kind as an int16.
      if (field.kind < 0 || field.kind > 6) {
        throw ContentError("type " + std::to_string(t) + " field " + std::to_string(f) + ": kind " +
                           std::to_string(field.kind) + " is not 0..6");
      }
      out.WriteJInt16(field.kind);
      out.WriteJInt16(field.reserved);
    }
  }
  out.WriteJInt16(data.reserved);
  for (size_t t = 0; t < data.types.size(); ++t) {
    const GameDataSource::Type& type = data.types[t];
    out.WriteCount16(type.records.size());
    for (size_t r = 0; r < type.records.size(); ++r) {
      const GameDataSource::Record& record = type.records[r];
      // values is indexed by field position below, so a shorter list would be read past its end
      // and a longer one would lose values silently.
      if (record.values.size() != type.fields.size()) {
        throw ContentError("type " + std::to_string(t) + " record " + std::to_string(r) + ": " +
                           std::to_string(record.values.size()) + " values for " + std::to_string(type.fields.size()) +
                           " fields");
      }
      out.WriteCount16(record.links.size());
      for (const GameDataSource::Link& link : record.links) {
        out.WriteJInt16(link.type);
        out.WriteJInt16(link.index);
        out.WriteJInt16(link.value1);
        out.WriteJInt16(link.value2);
      }
      // An unset valueCount means the field count, so a type with four fields writes 4; a set one
      // is written as it stands.
      out.WriteJInt16(record.valueCount.value_or(int(type.fields.size())));
      for (size_t f = 0; f < type.fields.size(); ++f) {
        const GameDataSource::Value& value = record.values[f];
        switch (type.fields[f].kind) {
          case 0:
            out.WriteStringUTF8(value.text);
            break;
          case 1:
            out.WriteJInt32(value.a);
            break;
          case 2:
          case 3:
            out.WriteJInt16(value.a);
            out.WriteJInt16(value.b);
            break;
          // Kinds 4, 5 and 6 share this encoding.
          default:
            out.WriteJInt16(value.a);
            break;
        }
      }
    }
  }
  return out.take();
}

}  // namespace content
