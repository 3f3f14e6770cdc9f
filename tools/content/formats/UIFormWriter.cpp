/*
 * Serialises a form description into one byte buffer in a single forward pass. The bytes carry no
 * offsets or tags, so a reader has to consume the fields in exactly this order, and any change
 * here needs the same change there.
 */
#include "tools/content/formats/UIFormWriter.h"

#include "tools/content/OutputStream.h"

namespace content {

using kx::FormDataType;

UIFormSource::Values UIFormSource::defaultValues() {
  Values values{};
  // Values not named in this function stay 0 from the value-initialisation above.
  for (FormDataType type :
       {FormDataType::AniFile, FormDataType::AniFrame, FormDataType::AltAniFile, FormDataType::AltAniFrame,
        FormDataType::Extra0, FormDataType::Extra1, FormDataType::Extra2}) {
    values[size_t(type)] = -1;
  }
  values[size_t(FormDataType::ScaleXPercent)] = 100;
  values[size_t(FormDataType::ScaleYPercent)] = 100;
  return values;
}

engine::Bytes writeUIForm(const UIFormSource& data) {
  OutputStream out;
  out.WriteCount16(data.aniFiles.size());
  for (const std::string& file : data.aniFiles) out.WriteStringUTF8(file);
  out.WriteCount16(data.secondNames.size());
  for (const UIFormSource::SecondName& entry : data.secondNames) {
    out.WriteArray1Int16(entry.values);
    out.WriteStringUTF8(entry.name);
  }
  out.WriteCount16(data.forms.size());
  for (const UIFormSource::Form& form : data.forms) {
    out.WriteCount16(form.blocks.size());
    out.WriteStringUTF8(form.name);
    for (const UIFormSource::Block& block : form.blocks) {
      out.WriteStringUTF8(block.name);
      out.WriteStringUTF8(block.father);
      // For any other kind the loop stops after 22 of the 25 values, so extras set on such a block
      // are left out without notice.
      const bool extras = block[FormDataType::BlockKind] == kx::kBlockKindWithExtras;
      const size_t count = extras ? kx::kFormDataTypeCount : kx::kFormDataStoredCount;
      for (size_t v = 0; v < count; ++v) out.WriteJInt16(block.values[v]);
    }
  }
  return out.take();
}

}  // namespace content
