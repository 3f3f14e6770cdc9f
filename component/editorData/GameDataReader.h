// Reads "gamedata.bin" into fresh tables and a text pool for EditorDataManager, which takes them only
// when the whole file was complete and well formed.
//
// The loader is the one hot path among the editor files (a large game data file holds millions of
// values), so a record's values are not read one call at a time: the fields between two texts have fixed
// widths, and each such run is taken from the stream as one bounds-checked span and decoded where it lies.
// Integers and pairs are stored in the record cells as they are decoded; texts are interned from their
// bytes in the stream, so only a text seen for the first time is copied.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "component/editorData/EditorDataManager.h"
#include "component/editorData/GameDataTextPool.h"

namespace kx {

class InputStream;

class GameDataReader {
 public:
  GameDataReader(InputStream& in, const std::string& path);

  // False when the file is truncated or malformed; the stream then says where it stopped.
  bool read();

  std::vector<EditorDataManager::TypeTable>& tables() { return tables_; }
  GameDataTextPool& texts() { return texts_; }
  // Whether the reader already logged why the file failed.
  bool reported() const { return reported_; }

 private:
  // A field of a run: where its value starts in the run's bytes, and its place in the record.
  struct Slot {
    uint32_t byteOffset = 0;
    uint32_t field = 0;
  };
  // A text field, or a run of fixed-width fields read together. A run's fields are decoded by width,
  // each width in its own loop, so the decoding does not branch on every field's kind. A pair's two
  // JInt16 read as one JInt32 are already the cell's packed form.
  struct Segment {
    uint32_t field = 0;  // the text field
    uint32_t bytes = 0;  // 0 for a text
    std::vector<Slot> int16s, int32s;
  };

  bool readTypeDefinition(int t);
  void readRecords(int t, EditorDataManager::TypeTable& table);
  static std::vector<Segment> segmentsOf(const std::vector<uint8_t>& kinds);

  InputStream& in_;
  const std::string& path_;
  std::vector<EditorDataManager::TypeTable> tables_;
  GameDataTextPool texts_;
  bool reported_ = false;
};

}  // namespace kx
