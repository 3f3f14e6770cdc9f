#include "tools/content/formats/MusicTableFormat.h"

#include "component/editorData/InputStream.h"
#include "component/editorData/SoundManager.h"
#include "tools/content/ContentError.h"
#include "tools/content/OutputStream.h"

namespace content {

engine::Bytes writeMusicTable(const std::vector<std::string>& names) {
  OutputStream out;
  out.WriteCount16(names.size());
  for (const std::string& name : names) out.WriteStringUTF8(name);
  return out.take();
}

void MusicTableFormat::dump(const engine::Bytes& bytes, JsonOut out) const {
  // Read here rather than through the game's loader, which takes a negative count or name length as
  // nothing: a dump of those would not build back the same bytes, so they are refused.
  kx::InputStream in(bytes);
  const int count = in.ReadJInt16();
  if (count < 0) throw ContentError("negative sound count");
  if (!in.checkCount(count, 2)) throw ContentError("truncated sound table");
  JsonOut sounds = out.array("sounds");
  for (int id = 0; id < count; ++id) {
    const int length = in.ReadJInt16();
    if (length < 0) throw ContentError("sound " + std::to_string(id) + ": negative name length");
    std::vector<uint8_t> name(static_cast<size_t>(length));
    in.ReadUInt8Array(name);
    if (in.failed()) throw ContentError("truncated sound table");
    sounds.push(std::string(name.begin(), name.end()));
  }
  // The game ignores what follows the table, but a dump that dropped it would not build back the same.
  if (in.remaining() != 0) throw ContentError(std::to_string(in.remaining()) + " bytes after the sound table");
}

engine::Bytes MusicTableFormat::build(const JsonIn& in) const {
  const JsonIn sounds = in["sounds"];
  if (!sounds.isArray()) sounds.fail("expected an array of file names");
  std::vector<std::string> names;
  for (size_t i = 0; i < sounds.size(); ++i) names.push_back(sounds.at(i).string());
  return writeMusicTable(names);
}

void MusicTableFormat::check(const std::string&, const std::string& relativePath, CheckReport& report) const {
  kx::InputStream in(relativePath);
  const std::optional<std::vector<std::string>> names =
      in.valid() ? kx::SoundManager::readSoundNames(in) : std::nullopt;
  if (!names) {
    report.problem(relativePath, "the game cannot load this sound table");
    return;
  }
  for (size_t id = 0; id < names->size(); ++id) {
    const std::string& name = (*names)[id];
    const std::string where = "sound " + std::to_string(id) + " \"" + name + "\"";
    if (name.size() < 4 || name[name.size() - 4] != '.') {
      report.problem(relativePath, where + " has no three-character extension");
    }
    const std::string path = kx::SoundManager::soundPath(name);
    if (!engine::Assets::shared().exists(path)) report.problem(relativePath, where + ": " + path + " is missing");
  }
}

RUCKWERK_CONTENT_FORMAT(MusicTableFormat);

}  // namespace content
