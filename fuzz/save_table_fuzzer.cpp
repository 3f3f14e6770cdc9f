// fuzz: -max_len=16384
// Puts fuzz input into a save table as rows of any key and value (BLOBs, texts, numbers, NULLs), as a
// damaged or hand-edited save could hold them, and loads the table with KVStorage2D. The load must take
// the table exactly when every key is the BLOB of a number's one decimal text, then hold exactly those
// rows, and write them back byte for byte. Every value also goes through the integer codec and the
// packed pair lists of the run data: decoding stops at the last whole group and packs back to the same.
//
// Input: rows, each a byte of column types (two bits per key), then each key as a length byte and its
// bytes, then the value as a length byte and its bytes.
#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "component/common/Tools.h"
#include "component/storage/KVStorage2D.h"
#include "component/storage/RunDataBaseT.h"
#include "fuzz/support/QuietLog.h"

namespace {

constexpr const char* kCreate = "CREATE TABLE Game( key0 BLOB, key1 BLOB, value BLOB, PRIMARY KEY(key0, key1));";

struct Reader {
  const uint8_t* data;
  size_t size;
  size_t pos = 0;
  bool more() const { return pos < size; }
  uint8_t byte() { return pos < size ? data[pos++] : 0; }
  std::string bytes() {
    const size_t n = std::min<size_t>(byte(), size - pos);
    std::string out(reinterpret_cast<const char*>(data + pos), n);
    pos += n;
    return out;
  }
};

void bindAs(sqlite3_stmt* statement, int column, int type, const std::string& bytes) {
  switch (type) {
    case 0:
      sqlite3_bind_blob(statement, column, bytes.data(), int(bytes.size()), SQLITE_TRANSIENT);
      break;
    case 1:
      sqlite3_bind_text(statement, column, bytes.data(), int(bytes.size()), SQLITE_TRANSIENT);
      break;
    case 2:
      sqlite3_bind_int64(statement, column, std::atoll(bytes.c_str()));
      break;
    default:
      sqlite3_bind_null(statement, column);
  }
}

// The key a stored column stands for, worked out apart from the store's own decoder: a BLOB whose text
// is what std::to_string writes for a number up to 65535.
bool keyOf(sqlite3_stmt* statement, int column, uint16_t& key) {
  if (sqlite3_column_type(statement, column) != SQLITE_BLOB) return false;
  const std::string text(static_cast<const char*>(sqlite3_column_blob(statement, column)),
                         size_t(sqlite3_column_bytes(statement, column)));
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  const unsigned long number = std::stoul(text);
  if (number > UINT16_MAX || std::to_string(number) != text) return false;
  key = uint16_t(number);
  return true;
}

using Table = std::map<uint16_t, std::map<uint16_t, std::string>>;

// What the rows of the table say it holds; false when a key is not one the store writes.
bool expected(sqlite3* db, const char* table, Table& out) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, (std::string("SELECT key0, key1, value FROM ") + table + ";").c_str(), -1, &statement,
                     nullptr);
  bool ok = true;
  while (sqlite3_step(statement) == SQLITE_ROW) {
    uint16_t key0 = 0, key1 = 0;
    if (!keyOf(statement, 0, key0) || !keyOf(statement, 1, key1)) ok = false;
    const auto* value = static_cast<const char*>(sqlite3_column_blob(statement, 2));
    out[key0][key1] = std::string(value ? value : "", size_t(sqlite3_column_bytes(statement, 2)));
  }
  sqlite3_finalize(statement);
  return ok;
}

// Every row as the types and bytes of its keys and the bytes of its value, for comparing two tables.
std::multiset<std::string> rawRows(sqlite3* db, const char* table) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, (std::string("SELECT key0, key1, value FROM ") + table + ";").c_str(), -1, &statement,
                     nullptr);
  std::multiset<std::string> rows;
  while (sqlite3_step(statement) == SQLITE_ROW) {
    std::string row;
    for (int column = 0; column < 3; ++column) {
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
      if (column < 2) row += std::to_string(sqlite3_column_type(statement, column)) + ":";
      row += std::string(bytes ? bytes : "", size_t(sqlite3_column_bytes(statement, column))) + "|";
    }
    rows.insert(row);
  }
  sqlite3_finalize(statement);
  return rows;
}

void checkCodecs(const std::string& value) {
  size_t pos = 0;
  int32_t one = 0;
  size_t read = 0;
  while (kx::Tools::IntCode::decode(pos, value, one)) ++read;
  if (read != value.size() / 4 || pos != read * 4) std::abort();
  pos = 0;
  int a = 0, b = 0, c = 0;
  size_t groups = 0;
  while (kx::Tools::decode(pos, value, a, b, c)) ++groups;
  if (groups != value.size() / 12 || pos != groups * 12) std::abort();

  const std::map<int, int> pairs = kx::RunMemberCodec::unpack(value);
  if (pairs.size() > value.size() / 8) std::abort();
  const std::string packed = kx::RunMemberCodec::pack(pairs);
  if (packed.size() != pairs.size() * 8 || kx::RunMemberCodec::unpack(packed) != pairs) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::silenceLog();
  auto db = std::make_shared<kx::SQLite>();
  if (!db->open(":memory:") || !db->execute(kCreate)) std::abort();
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db->handle(), "INSERT OR REPLACE INTO Game(key0, key1, value) VALUES(?1, ?2, ?3);", -1, &insert,
                     nullptr);
  Reader in{data, size};
  while (in.more()) {
    const uint8_t types = in.byte();
    const std::string key0 = in.bytes(), key1 = in.bytes(), value = in.bytes();
    bindAs(insert, 1, types & 3, key0);
    bindAs(insert, 2, (types >> 2) & 3, key1);
    bindAs(insert, 3, (types >> 4) & 1, value);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);

  Table wanted;
  const bool decodable = expected(db->handle(), "Game", wanted);
  kx::KVStorage2D store(db, "Game");
  if (store.isFailed() == decodable) std::abort();
  if (!decodable) {
    if (!store.rows().empty()) std::abort();
    return 0;
  }
  if (store.rows() != wanted) std::abort();
  for (const auto& [key0, row] : store.rows())
    for (const auto& [key1, value] : row) checkCodecs(value);

  // Written back through a second store, the rows are the same bytes.
  {
    kx::KVStorage2D copy(db, "Copy");
    for (const auto& [key0, row] : store.rows())
      for (const auto& [key1, value] : row) copy.set(key0, key1, value);
    if (!copy.save()) std::abort();
  }
  if (rawRows(db->handle(), "Copy") != rawRows(db->handle(), "Game")) std::abort();
  return 0;
}
