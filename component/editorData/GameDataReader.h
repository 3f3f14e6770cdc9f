// Reads "gamedata.bin" into fresh tables for EditorDataManager, which takes them only when the whole
// file was complete and well formed.
//
// The loader is the one hot path among the editor files (a large game data file holds millions of
// values), so a record's values are not read one call at a time: the fields between two texts have fixed
// widths, and each such run is bounds-checked once and decoded where it lies. Integers and pairs are
// stored in the record's cells as they are decoded. A text is not copied at all: its reference cell holds
// where the text lies in the file, whose bytes the manager keeps.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "component/editorData/EditorDataManager.h"

namespace kx {

class InputStream;

class GameDataReader {
 public:
  GameDataReader(InputStream& in, const std::string& path);

  // False when the file is truncated or malformed; the stream then says where it stopped.
  bool read();

  std::vector<EditorDataManager::TypeTable>& tables() { return tables_; }
  // Whether the reader already logged why the file failed.
  bool reported() const { return reported_; }

  // The text whose count lies at `place` (a text field's reference cell) in the bytes of the file it
  // was read from.
  static std::string_view textAt(const uint8_t* file, uint32_t place);

 private:
  // A field: where its value starts in its run's bytes, its place in the record, and its column among
  // the record's reference cells (texts and pairs).
  struct Slot {
    uint32_t byteOffset = 0;
    uint32_t field = 0;
    uint32_t column = 0;
  };
  // A text field, or a run of fixed-width fields read together. A run's fields are decoded kind by kind,
  // each in its own loop, so the decoding does not branch on every field's kind. A pair's two JInt16
  // read as one JInt32 are already its packed form.
  struct Segment {
    Slot text;           // of a text
    uint32_t bytes = 0;  // 0 for a text
    std::vector<Slot> int16s, int32s, pairs;
  };

  bool readTypeDefinition(int t);
  void readRecords(int t, EditorDataManager::TypeTable& table);
  // Also gives the table its reference columns.
  static std::vector<Segment> segmentsOf(EditorDataManager::TypeTable& table);

  InputStream& in_;
  const std::string& path_;
  std::vector<EditorDataManager::TypeTable> tables_;
  bool reported_ = false;
};

}  // namespace kx
