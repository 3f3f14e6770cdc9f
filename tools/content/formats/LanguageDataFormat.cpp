// A language file "i18n/<tag>/data.bin" in the content tool: the translations of one language by the
// ids the index gives each source text, per kind of text.
//
//   {"format": "i18n-language",
//    "texts": {"gameData": [{"id": 1, "text": "Ritter"}], "ui": [{"id": 1, "text": "Los"}]}}
//
// Kinds are "gameData", "ui", "dialog" and "extra"; an empty kind may be left out.
#include "component/editorData/MultiLanguageManager.h"
#include "engine/core/Log.h"
#include "tools/content/formats/FormatSupport.h"
#include "tools/content/formats/I18nIndexWriter.h"
#include "tools/content/formats/LanguageDataWriter.h"

namespace content {

namespace {

class LanguageDataFormat : public Format {
 public:
  std::string name() const override { return "i18n-language"; }
  std::string description() const override { return "translations of one language by text id, per kind"; }
  std::vector<std::string> patterns() const override { return {"i18n/*/data.bin"}; }

  void dump(const engine::Bytes& bytes, JsonOut out) const override {
    DumpReader in(bytes);
    JsonOut texts = out.object("texts");
    for (const char* kindName : kTextKindNames) {
      JsonOut section = texts.array(kindName);
      const int32_t count = in.count32("translation");
      for (int32_t i = 0; i < count; ++i) {
        const int32_t id = in.int32();
        section.pushObject().add("id", id).add("text", in.string());
      }
    }
    in.finish(out);
  }

  engine::Bytes build(const JsonIn& in) const override {
    rejectUnknownMembers(in, {"format", "texts", "trailingBytes"});
    LanguageDataSource data;
    const JsonIn texts = in["texts"];
    rejectUnknownMembers(texts, {kTextKindNames[0], kTextKindNames[1], kTextKindNames[2], kTextKindNames[3]});
    for (size_t kind = 0; kind < data.texts.size(); ++kind) {
      const std::optional<JsonIn> section = texts.find(kTextKindNames[kind]);
      for (size_t i = 0; section && i < section->size(); ++i) {
        const JsonIn entry = section->at(i);
        rejectUnknownMembers(entry, {"id", "text"});
        data.texts[kind].push_back({entry["id"].int32(), entry["text"].string()});
      }
    }
    return withTrailingBytes(writeLanguageData(data), in);
  }

  void check(const std::string& root, const std::string& relativePath, CheckReport& report) const override {
    const FreshInstance<kx::MultiLanguageManager> fresh;
    checkWithLoader(root, relativePath, 3, report, [&](const std::string& path) {
      kx::MultiLanguageManager& texts = kx::MultiLanguageManager::getInstance();
      {
        // The index reports its own problems when it is checked.
        engine::LogCapture quiet;
        texts.initWithFile("i18n/i18n.bin");
      }
      const std::string tag = path.substr(5, path.size() - 5 - 9);  // between "i18n/" and "/data.bin"
      if (!texts.isLanguageExist(tag)) {
        report.problem(relativePath, "language \"" + tag + "\" is not listed in i18n/i18n.bin");
        return;
      }
      texts.initAnotherLanguageDataWithTag(tag);
    });
  }
};
RUCKWERK_CONTENT_FORMAT(LanguageDataFormat);

}  // namespace

}  // namespace content
