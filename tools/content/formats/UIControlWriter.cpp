/*
 * Encodes a UIControlSource in one pass, catalogue before groups, in the order the reader needs to
 * decode the records. Fields are written without type marks: position i of a control takes the
 * encoding of element i of its type. The type index and the field count are therefore checked
 * before any field is encoded, and a bad one throws ContentError instead of returning bytes.
 */
#include "tools/content/formats/UIControlWriter.h"

#include <algorithm>

#include "component/ui/UIControlData.h"
#include "tools/content/ContentError.h"
#include "tools/content/OutputStream.h"

namespace content {

using Code = kx::UISourceControlType;

engine::Bytes writeUIControl(const UIControlSource& data) {
  OutputStream out;
  out.WriteCount16(data.types.size());
  for (const UIControlSource::Type& type : data.types) {
    out.WriteStringUTF8(type.name);
    out.WriteCount16(type.elements.size());
    for (int code : type.elements) out.WriteJInt16(code);
  }
  out.WriteCount16(data.groups.size());
  for (const UIControlSource::Group& group : data.groups) {
    out.WriteStringUTF8(group.name);
    out.WriteCount16(group.controls.size());
    for (const UIControlSource::Control& control : group.controls) {
      out.WriteStringUTF8(control.name);
      out.WriteJInt16(control.type);
      // Neither a count nor fields follow a negative type; any fields the control holds are left
      // out.
      if (control.type < 0) continue;
      const std::string where = "control \"" + control.name + "\" of group \"" + group.name + "\"";
      if (size_t(control.type) >= data.types.size()) {
        throw ContentError(where + ": type " + std::to_string(control.type) + " is not in the catalogue of " +
                           std::to_string(data.types.size()));
      }
      const UIControlSource::Type& type = data.types[size_t(control.type)];
      // Also keeps type.elements[i] in range in the loop below. Fewer fields than elements is
      // allowed.
      if (control.fields.size() > type.elements.size()) {
        throw ContentError(where + ": " + std::to_string(control.fields.size()) + " fields, but type \"" + type.name +
                           "\" has " + std::to_string(type.elements.size()) + " elements");
      }
      out.WriteCount16(control.fields.size());
      for (size_t i = 0; i < control.fields.size(); ++i) {
        const UIControlSource::Field& field = control.fields[i];
        switch (type.elements[i]) {
          case Code::Text:
            out.WriteStringUTF8(field.text);
            break;
          case Code::Int32:
          case Code::Fixed100:
            out.WriteJInt32(field.number);
            break;
          case Code::Int16:
          case Code::Int16B:
            // A plain cast to int could wrap: 4294967297 would become 1 and look like a valid
            // 16-bit value. Clamped, it becomes INT32_MAX and stays outside the 16-bit range.
            out.WriteJInt16(int(std::clamp<int64_t>(field.number, INT32_MIN, INT32_MAX)));
            break;
          case Code::UInt32:
            out.WriteJUInt32(field.number);
            break;
          default:
            // The field is part of the count but has no bytes, which matches the empty field that
            // reading such a code gives.
            break;
        }
      }
    }
  }
  return out.take();
}

}  // namespace content
