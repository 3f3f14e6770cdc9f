// The sound table "Scene/music.bin" in the content tool. JSON form:
//   {"format": "music-table", "sounds": ["boom.wav", "hit.ogg"]}
// Sound id i is the i-th name; the game plays it from "sounds/" + name with the extension made "mp3".
#pragma once

#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "tools/content/Format.h"

namespace content {

// JInt16 count, then each name as a StringUTF8.
engine::Bytes writeMusicTable(const std::vector<std::string>& names);

class MusicTableFormat : public Format {
 public:
  std::string name() const override { return "music-table"; }
  std::string description() const override { return "sound table: effect file names by sound id"; }
  std::vector<std::string> patterns() const override { return {"Scene/music.bin"}; }

  void dump(const engine::Bytes& bytes, JsonOut out) const override;
  engine::Bytes build(const JsonIn& in) const override;
  // Reports a table the game cannot load, names without a three-character extension, and sounds the
  // table names that are not in the content folder.
  void check(const std::string& root, const std::string& relativePath, CheckReport& report) const override;
};

}  // namespace content
