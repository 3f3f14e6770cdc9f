// The language index "i18n/i18n.bin" in the content tool:
//
//   {"format": "i18n-index",
//    "languages": ["EN", "Scn"],         // index 0 is the source language
//    "texts": {"gameData": [{"text": "Knight", "id": 1}],
//              "ui": [{"text": "Start", "id": 1}],
//              "dialog": [], "extra": []},
//    "pairs": [{"key": "k", "value": "v"}],
//    "lists": [{"key": "k", "values": ["a", "b"]}]}
//
// Ids are counted per kind. "pairs" and "lists" are kept in the file but not read by the game; the
// members may be left out when empty.
#include <filesystem>
#include <set>

#include "component/editorData/MultiLanguageManager.h"
#include "tools/content/formats/FormatSupport.h"
#include "tools/content/formats/I18nIndexWriter.h"

namespace content {

namespace {

// dump() reads the bytes into an I18nIndexSource and writes JSON from it; build() fills the same
// struct from JSON and leaves the byte order to writeI18nIndex(). A change to the layout therefore
// has to be made in both dump() and that writer. check() uses neither: it loads the file through
// kx::MultiLanguageManager and looks at the languages it then holds.
class I18nIndexFormat : public Format {
 public:
  std::string name() const override { return "i18n-index"; }
  std::string description() const override {
    return "language index: language tags and the ids of the source texts of each kind";
  }
  std::vector<std::string> patterns() const override { return {"i18n/i18n.bin"}; }

  // The file stores pairs and lists before the languages, while the JSON starts with the
  // languages, so everything is read into the struct before the output begins.
  void dump(const engine::Bytes& bytes, JsonOut out) const override {
    DumpReader in(bytes);
    I18nIndexSource data;
    data.pairs.resize(size_t(in.count16("pair")));
    for (auto& [key, value] : data.pairs) {
      key = in.string();
      value = in.string();
    }
    data.lists.resize(size_t(in.count16("list")));
    for (auto& [key, values] : data.lists) {
      key = in.string();
      // Each list has its own 16-bit count after its key: a list "k" with the values "a" and "b"
      // is read as "k", 2, "a", "b".
      values.resize(size_t(in.count16("list value")));
      for (std::string& value : values) value = in.string();
    }
    data.languages.resize(size_t(in.count16("language")));
    for (std::string& tag : data.languages) tag = in.string();
    for (auto& section : data.texts) {
      // The count is 32 bits wide here and 16 bits above, as in writeI18nIndex(); a wrong width
      // would shift every later read.
      const int32_t count = in.count32("text");
      for (int32_t i = 0; i < count; ++i) {
        // The text comes before the id in this file, the reverse of a language's data.bin.
        std::string text = in.string();
        section.push_back({std::move(text), in.int32()});
      }
    }

    JsonOut languages = out.array("languages");
    for (const std::string& tag : data.languages) languages.push(tag);
    JsonOut texts = out.object("texts");
    // All four kinds are written, empty ones as empty arrays, whereas pairs and lists are left out
    // when empty.
    for (size_t kind = 0; kind < data.texts.size(); ++kind) {
      JsonOut section = texts.array(kTextKindNames[kind]);
      for (const auto& entry : data.texts[kind]) section.pushObject().add("text", entry.text).add("id", entry.id);
    }
    if (!data.pairs.empty()) {
      JsonOut pairs = out.array("pairs");
      for (const auto& [key, value] : data.pairs) pairs.pushObject().add("key", key).add("value", value);
    }
    if (!data.lists.empty()) {
      JsonOut lists = out.array("lists");
      for (const auto& [key, values] : data.lists) {
        JsonOut entry = lists.pushObject();
        entry.add("key", key);
        JsonOut list = entry.array("values");
        for (const std::string& value : values) list.push(value);
      }
    }
    in.finish(out);
  }

  engine::Bytes build(const JsonIn& in) const override {
    // Each member read below must be named here too. "trailingBytes" is in the list because
    // withTrailingBytes() is handed the whole object at the end.
    rejectUnknownMembers(in, {"format", "languages", "texts", "pairs", "lists", "trailingBytes"});
    I18nIndexSource data;
    const JsonIn languages = in["languages"];
    for (size_t i = 0; i < languages.size(); ++i) data.languages.push_back(languages.at(i).string());
    if (const std::optional<JsonIn> texts = in.find("texts")) {
      rejectUnknownMembers(*texts, {kTextKindNames[0], kTextKindNames[1], kTextKindNames[2], kTextKindNames[3]});
      for (size_t kind = 0; kind < data.texts.size(); ++kind) {
        const std::optional<JsonIn> section = texts->find(kTextKindNames[kind]);
        // A kind that is left out gives an empty optional; testing section first keeps the loop
        // from dereferencing it, and the kind stays empty.
        for (size_t i = 0; section && i < section->size(); ++i) {
          const JsonIn entry = section->at(i);
          rejectUnknownMembers(entry, {"text", "id"});
          data.texts[kind].push_back({entry["text"].string(), entry["id"].int32()});
        }
      }
    }
    if (const std::optional<JsonIn> pairs = in.find("pairs")) {
      for (size_t i = 0; i < pairs->size(); ++i) {
        const JsonIn entry = pairs->at(i);
        rejectUnknownMembers(entry, {"key", "value"});
        data.pairs.emplace_back(entry["key"].string(), entry["value"].string());
      }
    }
    if (const std::optional<JsonIn> lists = in.find("lists")) {
      for (size_t i = 0; i < lists->size(); ++i) {
        const JsonIn entry = lists->at(i);
        rejectUnknownMembers(entry, {"key", "values"});
        std::vector<std::string> values;
        const JsonIn list = entry["values"];
        for (size_t k = 0; k < list.size(); ++k) values.push_back(list.at(k).string());
        data.lists.emplace_back(entry["key"].string(), std::move(values));
      }
    }
    return withTrailingBytes(writeI18nIndex(data), in);
  }

  void check(const std::string& root, const std::string& relativePath, CheckReport& report) const override {
    // The manager is a singleton, so the instance must last through both the load and
    // checkLanguages(), which reads what the loader left in it.
    const FreshInstance<kx::MultiLanguageManager> fresh;
    const bool loaded = checkWithLoader(root, relativePath, 2, report, [](const std::string& path) {
      kx::MultiLanguageManager::getInstance().initWithFile(path);
    });
    if (loaded) checkLanguages(root, relativePath, report);
  }

 private:
  // A repeated tag can never be chosen at its second index, and a language other than the source
  // language without its data.bin shows the texts of whatever language was loaded before it.
  static void checkLanguages(const std::string& root, const std::string& relativePath, CheckReport& report) {
    const kx::MultiLanguageManager& texts = kx::MultiLanguageManager::getInstance();
    // Cutting 8 characters from "i18n/i18n.bin" leaves "i18n/" with its slash, so with root "data"
    // and tag "Scn" the path tested below is "data/i18n/Scn/data.bin".
    const std::string folder = root + "/" + relativePath.substr(0, relativePath.size() - 8);  // less "i18n.bin"
    std::set<std::string> seen;
    for (int32_t index = 0; index < texts.getLanguageCount(); ++index) {
      const std::string& tag = texts.getLanguageTag(index);
      // insert() gives false for a tag already seen: for EN, Scn, EN, index 2 is reported. The
      // file test is then skipped, so a repeat yields one problem, and index 0 needs no file.
      if (!seen.insert(tag).second) {
        report.problem(relativePath, "language \"" + tag + "\" is listed twice; index " + std::to_string(index) +
                                         " can never be chosen");
      } else if (index > 0 && !std::filesystem::is_regular_file(folder + tag + "/data.bin")) {
        report.problem(relativePath, "language \"" + tag + "\" has no i18n/" + tag + "/data.bin");
      }
    }
  }
};
RUCKWERK_CONTENT_FORMAT(I18nIndexFormat);

}  // namespace

}  // namespace content
