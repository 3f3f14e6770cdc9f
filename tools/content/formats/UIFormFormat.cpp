// "UI/uiform.bin" in the content tool. Each form lists its blocks, block 0 being the form's own; a
// block names its father ("" for a top-level block) and gives its values by name, grouped where they
// belong together. A value left out has the value a new block has in the editor:
//
//   {"format": "ui-form",
//    "aniFiles": ["ui_title", "ui_buttons"],
//    "forms": [{"name": "fengmian", "blocks": [
//      {"name": "fengmian", "rect": [0, 0, 854, 480]},
//      {"name": "bt1", "zOrder": 2, "ani": [1, 0, -1], "altAni": [1, 1, -1], "rect": [327, 330, 200, 60]},
//      {"name": "tb1", "father": "bt1", "rect": [20, 10, 160, 40], "scale": [80, 80]},
//      {"name": "or9", "kind": "extended", "extra": [4, 0, 1]}]}]}
//
// Groups and defaults: "ani" and "altAni" [file, action, frame] = [-1, 0, -1]; "rect" [left, top, width,
// height] in editor pixels (y down) = [0, 0, 0, 0]; "scale" [x, y] percent = [100, 100]; "zOrder",
// "hidden" and the carried "value5", "value6", "value8", "value13", "value14", "value17", "value18" = 0.
// "kind" is a number, or "extended" for kind 3, the one kind whose blocks carry "extra" [a, b, c]
// (= [-1, -1, -1]). "secondNames" ([{"name": ..., "values": [...]}]) is kept in the file, unread.
#include <set>

#include "component/ui/UIManager.h"
#include "tools/content/ContentError.h"
#include "tools/content/formats/FormatSupport.h"
#include "tools/content/formats/UIFormWriter.h"

namespace content {

namespace {

using kx::FormDataType;
using Block = UIFormSource::Block;

constexpr const char* kExtendedKind = "extended";

// The JSON members of a block's values: a name, the first value and how many (1: a plain number).
struct ValueGroup {
  const char* key;
  int first;
  int count;
};
constexpr ValueGroup kGroups[] = {
    {"zOrder", 1, 1},   {"ani", 2, 3},      {"value5", 5, 1},   {"value6", 6, 1},   {"hidden", 7, 1},
    {"value8", 8, 1},   {"rect", 9, 4},     {"value13", 13, 1}, {"value14", 14, 1}, {"scale", 15, 2},
    {"value17", 17, 1}, {"value18", 18, 1}, {"altAni", 19, 3},  {"extra", 22, 3},
};

UIFormSource readSource(DumpReader& in) {
  UIFormSource data;
  data.aniFiles.resize(size_t(in.count16("animation file")));
  for (std::string& file : data.aniFiles) file = in.string();
  data.secondNames.resize(size_t(in.count16("second name")));
  for (UIFormSource::SecondName& entry : data.secondNames) {
    entry.values.resize(size_t(in.count16("second name value")));
    for (int16_t& value : entry.values) value = int16_t(in.int16());
    entry.name = in.string();
  }
  data.forms.resize(size_t(in.count16("form")));
  for (UIFormSource::Form& form : data.forms) {
    form.blocks.resize(size_t(in.count16("block")));
    form.name = in.string();
    for (Block& block : form.blocks) {
      block.name = in.string();
      block.father = in.string();
      for (int v = 0; v < kx::kFormDataStoredCount; ++v) block.values[size_t(v)] = in.int16();
      if (block[FormDataType::BlockKind] == kx::kBlockKindWithExtras) {
        for (int v = kx::kFormDataStoredCount; v < kx::kFormDataTypeCount; ++v) block.values[size_t(v)] = in.int16();
      }
    }
  }
  return data;
}

void blockToJson(const Block& block, JsonOut out) {
  const UIFormSource::Values defaults = UIFormSource::defaultValues();
  out.add("name", block.name);
  if (!block.father.empty()) out.add("father", block.father);
  const int kind = block[FormDataType::BlockKind];
  if (kind == kx::kBlockKindWithExtras) {
    out.add("kind", kExtendedKind);
  } else if (kind != 0) {
    out.add("kind", kind);
  }
  for (const ValueGroup& group : kGroups) {
    if (group.first >= kx::kFormDataStoredCount && kind != kx::kBlockKindWithExtras) continue;
    const auto begin = block.values.begin() + group.first;
    if (std::equal(begin, begin + group.count, defaults.begin() + group.first)) continue;
    if (group.count == 1) {
      out.add(group.key, *begin);
      continue;
    }
    JsonOut values = out.array(group.key);
    for (int i = 0; i < group.count; ++i) values.push(begin[i]);
  }
}

Block blockFromJson(const JsonIn& in) {
  rejectUnknownMembers(in, {"name", "father", "kind", "zOrder", "ani", "value5", "value6", "hidden", "value8", "rect",
                            "value13", "value14", "scale", "value17", "value18", "altAni", "extra"});
  Block block;
  block.name = in["name"].string();
  block.father = in.stringOr("father", "");
  if (const std::optional<JsonIn> kind = in.find("kind")) {
    if (kind->isString()) {
      if (kind->string() != kExtendedKind) kind->fail("expected a number or \"extended\"");
      block[FormDataType::BlockKind] = kx::kBlockKindWithExtras;
    } else {
      block[FormDataType::BlockKind] = kind->int16();
    }
  }
  const bool extended = block[FormDataType::BlockKind] == kx::kBlockKindWithExtras;
  for (const ValueGroup& group : kGroups) {
    const std::optional<JsonIn> member = in.find(group.key);
    if (!member) continue;
    if (group.first >= kx::kFormDataStoredCount && !extended) {
      member->fail("only blocks of kind 3 (\"extended\") carry extra values");
    }
    if (group.count == 1) {
      block.values[size_t(group.first)] = member->int16();
      continue;
    }
    if (!member->isArray() || member->size() != size_t(group.count)) {
      member->fail("expected " + std::to_string(group.count) + " numbers");
    }
    for (int i = 0; i < group.count; ++i) block.values[size_t(group.first + i)] = member->at(size_t(i)).int16();
  }
  return block;
}

// The blocks the game never builds although they are named: a father that is not a block of the form
// (the form's own block included), or a chain of fathers that never reaches the top.
void checkTrees(const UIFormSource& data, const std::string& file, CheckReport& report) {
  const kx::UIManager& ui = kx::UIManager::getInstance();
  std::set<std::string> seenForms, repeatedForms;
  for (const UIFormSource::Form& form : data.forms) {
    if (!seenForms.insert(form.name).second) repeatedForms.insert(form.name);
  }
  for (const UIFormSource::Form& form : data.forms) {
    // A repeated form answers with its last copy; the loader has said so already.
    if (repeatedForms.count(form.name)) continue;
    std::set<std::string> names;
    for (size_t b = 1; b < form.blocks.size(); ++b) names.insert(form.blocks[b].name);
    for (size_t b = 1; b < form.blocks.size(); ++b) {
      const Block& block = form.blocks[b];
      const std::string where = "form \"" + form.name + "\" block \"" + block.name + "\"";
      if (!block.father.empty() && !names.count(block.father)) {
        const bool own = !form.blocks.empty() && block.father == form.blocks[0].name;
        report.problem(
            file, where + ": its father \"" + block.father + "\" is " +
                      (own ? "the form's own block (top-level blocks have no father)" : "not a block of the form") +
                      ", so it is never built");
      } else if (!ui.getBlockTreeDataByName(form.name, block.name)) {
        bool last = true;
        for (size_t later = b + 1; later < form.blocks.size(); ++later)
          last = last && form.blocks[later].name != block.name;
        if (last) {
          report.problem(file, where +
                                   ": it is not in the form's tree (its fathers loop or nest too deep), so it is "
                                   "never built");
        }
      }
    }
  }
}

class UIFormFormat : public Format {
 public:
  std::string name() const override { return "ui-form"; }
  std::string description() const override { return "UI layout: forms and their blocks"; }
  std::vector<std::string> patterns() const override { return {"UI/uiform.bin"}; }

  void dump(const engine::Bytes& bytes, JsonOut out) const override {
    DumpReader in(bytes);
    const UIFormSource data = readSource(in);
    JsonOut files = out.array("aniFiles");
    for (const std::string& file : data.aniFiles) files.push(file);
    if (!data.secondNames.empty()) {
      JsonOut names = out.array("secondNames");
      for (const UIFormSource::SecondName& entry : data.secondNames) {
        JsonOut name = names.pushObject();
        name.add("name", entry.name);
        if (entry.values.empty()) continue;
        JsonOut values = name.array("values");
        for (int16_t value : entry.values) values.push(int(value));
      }
    }
    JsonOut forms = out.array("forms");
    for (const UIFormSource::Form& form : data.forms) {
      JsonOut entry = forms.pushObject();
      entry.add("name", form.name);
      JsonOut blocks = entry.array("blocks");
      for (const Block& block : form.blocks) blockToJson(block, blocks.pushObject());
    }
    in.finish(out);
  }

  engine::Bytes build(const JsonIn& in) const override {
    rejectUnknownMembers(in, {"format", "aniFiles", "secondNames", "forms", "trailingBytes"});
    UIFormSource data;
    if (const std::optional<JsonIn> files = in.find("aniFiles")) {
      for (size_t i = 0; i < files->size(); ++i) data.aniFiles.push_back(files->at(i).string());
    }
    if (const std::optional<JsonIn> names = in.find("secondNames")) {
      for (size_t i = 0; i < names->size(); ++i) {
        const JsonIn entry = names->at(i);
        rejectUnknownMembers(entry, {"name", "values"});
        UIFormSource::SecondName name{{}, entry["name"].string()};
        if (const std::optional<JsonIn> values = entry.find("values")) {
          for (size_t v = 0; v < values->size(); ++v) name.values.push_back(int16_t(values->at(v).int16()));
        }
        data.secondNames.push_back(std::move(name));
      }
    }
    const JsonIn forms = in["forms"];
    for (size_t f = 0; f < forms.size(); ++f) {
      const JsonIn form = forms.at(f);
      rejectUnknownMembers(form, {"name", "blocks"});
      UIFormSource::Form entry{form["name"].string(), {}};
      const JsonIn blocks = form["blocks"];
      for (size_t b = 0; b < blocks.size(); ++b) entry.blocks.push_back(blockFromJson(blocks.at(b)));
      data.forms.push_back(std::move(entry));
    }
    return withTrailingBytes(writeUIForm(data), in);
  }

  void check(const std::string& root, const std::string& relativePath, CheckReport& report) const override {
    const FreshInstance<kx::UIManager> fresh;
    const bool loaded = checkWithLoader(root, relativePath, 2, report, [](const std::string& path) {
      kx::UIManager::getInstance().initUIDataWithFile(path);
    });
    if (!loaded) return;
    const std::optional<engine::Bytes> bytes = engine::Assets::readFileAt(root + "/" + relativePath);
    if (!bytes) return;
    try {
      DumpReader in(*bytes);
      checkTrees(readSource(in), relativePath, report);
    } catch (const ContentError&) {
      // The game reads what the tool refuses to list (a negative count is none); nothing more to say.
    }
  }
};
RUCKWERK_CONTENT_FORMAT(UIFormFormat);

}  // namespace

}  // namespace content
