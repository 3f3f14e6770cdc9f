// Reads "gamedata.bin" into fresh tables and pools for EditorDataManager, which takes them only when the
// whole file was complete and well formed.
//
// The loader is the one hot path among the editor files (a large game data file holds millions of
// values), so a record's values are not read one call at a time: the fields between two texts have fixed
// widths, and each such run is taken from the stream as one bounds-checked span and decoded where it lies.
// Texts are interned from their bytes in the stream, so only a text seen for the first time is copied.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "component/editorData/EditorDataManager.h"
#include "component/editorData/GameDataPoolBuilder.h"

namespace kx {

class InputStream;

class GameDataReader {
 public:
  GameDataReader(InputStream& in, const std::string& path);

  // False when the file is truncated or malformed; the stream then says where it stopped.
  bool read();

  std::vector<EditorDataManager::TypeTable>& tables() { return tables_; }
  GameDataPoolBuilder& pools() { return pools_; }
  // Whether the reader already logged why the file failed.
  bool reported() const { return reported_; }

 private:
  // A field of a run: where its value starts in the run's bytes, and its place in the record.
  struct Slot {
    uint32_t byteOffset = 0;
    uint32_t field = 0;
  };
  // A text field, or a run of fixed-width fields read together. A run's fields are decoded kind by kind,
  // each kind in its own loop, so the decoding does not branch on every field's kind.
  struct Segment {
    uint32_t field = 0;  // the text field
    uint32_t bytes = 0;  // 0 for a text
    std::vector<Slot> int16s, int32s, pairs;
  };

  bool readTypeDefinition(int t);
  void readRecords(int t, EditorDataManager::TypeTable& table);
  static std::vector<Segment> segmentsOf(const std::vector<uint8_t>& kinds);

  InputStream& in_;
  const std::string& path_;
  std::vector<EditorDataManager::TypeTable> tables_;
  GameDataPoolBuilder pools_;
  bool reported_ = false;
};

}  // namespace kx
