/*
 * Keeps a database table in memory as nested maps and writes changes back as a batch. Construction
 * checks the name, creates the table and loads it; after that, reads use data_ alone, while set
 * and remove change data_ and queue one operation per key pair in pending_. saveAll() turns the
 * queues of one or more stores into a single transaction and empties them only after the commit. A
 * store whose table could not be created or loaded is marked failed_, and canWrite() then keeps it
 * from touching the file, while its memory side goes on working.
 */
#include "component/storage/KVStorage2D.h"

#include <sqlite3.h>

#include <charconv>

#include "component/common/Tools.h"
#include "component/storage/SQLInstance.h"
#include "component/storage/SQLiteQuery.h"
#include "engine/core/Log.h"

namespace kx {

namespace {

// Key text of one key; fits any uint16_t.
struct KeyText {
  // std::to_chars writes no terminating zero, so the length is kept beside the text. The longest
  // key, 65535, takes 5 of the 8 bytes.
  explicit KeyText(uint16_t key) : size(size_t(std::to_chars(text, text + sizeof text, key).ptr - text)) {}
  std::string_view view() const { return {text, size}; }
  char text[8];
  size_t size;
};

}  // namespace

// One text per number, exactly as we write it: "007" is refused rather than read as 7, because a delete
// of key 7 would never reach that row and it would come back at the next start.
bool KVStorage2D::decodeKey(sqlite3_stmt* statement, int column, uint16_t& key) {
  // SQLite never treats a TEXT value as equal to a BLOB, so a key stored as TEXT "12" would not be
  // matched by the BLOB keys that deletes bind. The type is read first because the column
  // accessors may convert the value.
  if (sqlite3_column_type(statement, column) != SQLITE_BLOB) return false;
  const auto* text = static_cast<const unsigned char*>(sqlite3_column_blob(statement, column));
  const int size = sqlite3_column_bytes(statement, column);
  // Five digits at most keep the sum at 99999 or less, so it cannot overflow. A lone "0" passes,
  // "07" does not, and "70000" passes here but fails the UINT16_MAX check below.
  if (size < 1 || size > 5 || (size > 1 && text[0] == '0')) return false;
  unsigned value = 0;
  for (int i = 0; i < size; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + unsigned(text[i] - '0');
  }
  if (value > UINT16_MAX) return false;
  key = uint16_t(value);
  return true;
}

KVStorage2D::KVStorage2D(std::shared_ptr<SQLite> db, std::string tableName)
    : tableName_(std::move(tableName)), db_(std::move(db)) {
  if (!isValidTableName(tableName_)) {
    engine::log("KVStorage2D: refusing table name \"%s\"", tableName_.c_str());
    failed_ = true;
    return;
  }
  // When the table cannot be created, load() is skipped; tableCreateIf() has already marked the
  // store failed.
  if (tableCreateIf()) load();
}

KVStorage2D::KVStorage2D(std::string tableName)
    : KVStorage2D(SQLInstance::getInstance().getDB(), std::move(tableName)) {}

KVStorage2D::~KVStorage2D() {
  if (pending_.empty()) return;
  if (grouped_) {
    engine::log("KVStorage2D %s: %zu changes no grouped save committed are dropped", tableName_.c_str(),
                pending_.size());
    return;
  }
  save();
}

KVStorage2D::KVStorage2D(KVStorage2D&& other) noexcept
    : tableName_(std::move(other.tableName_)),
      db_(std::move(other.db_)),
      data_(std::move(other.data_)),
      pending_(std::move(other.pending_)),
      failed_(other.failed_),
      grouped_(other.grouped_) {
  // A moved-from map is only guaranteed to be valid, not empty. Clearing it makes the other
  // store's destructor return at once instead of trying to save through the database pointer it
  // gave away.
  other.pending_.clear();
}

bool KVStorage2D::isValidTableName(const std::string& name) {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

// The primary key over both columns is what lets INSERT OR REPLACE overwrite the row of a pair
// instead of adding a second one. A table that already exists is left as it is.
bool KVStorage2D::tableCreateIf() {
  // Even a new table would be written into a file already found damaged.
  if (!isValidTableName(tableName_) || !db_ || !db_->isOpen() || db_->isDamaged() ||
      !db_->execute("CREATE TABLE IF NOT EXISTS " + tableName_ +
                    "( key0 BLOB, key1 BLOB, value BLOB, PRIMARY KEY(key0, key1));")) {
    engine::log("KVStorage2D %s: cannot create the table; this store will not write", tableName_.c_str());
    failed_ = true;
    return false;
  }
  return true;
}

bool KVStorage2D::load() {
  data_.clear();
  if (!isValidTableName(tableName_) || !db_ || !db_->isOpen()) {
    failed_ = true;
    return false;
  }
  // A transaction the caller has open is used for reading but neither committed nor rolled back
  // here; only one started here is ended below.
  const bool ownTransaction = !db_->inTransaction();
  bool ok = !ownTransaction || db_->transactionStart();
  SQLiteQuery query;
  ok = ok && query.init(*db_, "SELECT key0, key1, value FROM " + tableName_ + ";");
  int undecodable = 0;
  if (ok) {
    sqlite3_stmt* statement = query.statement();
    Row* row = nullptr;
    uint16_t rowKey = 0;
    int result;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
      uint16_t key0 = 0, key1 = 0;
      if (!decodeKey(statement, 0, key0) || !decodeKey(statement, 1, key1)) {
        // The loop goes on after a bad key so that the log can give the full count, though one
        // such row is enough to fail the load.
        ++undecodable;
        continue;
      }
      const auto* value = static_cast<const char*>(sqlite3_column_blob(statement, 2));
      const size_t size = value ? size_t(sqlite3_column_bytes(statement, 2)) : 0;
      // Rows mostly come back in the order they were written, a key0 at a time, key1 rising.
      if (!row || rowKey != key0) row = &data_[rowKey = key0];
      // The end hint makes adding rising key1 values cheap, and keys out of order still land in
      // their place. The explicit size keeps zero bytes inside a value; a NULL value becomes an
      // empty string.
      row->insert_or_assign(row->end(), key1, std::string(value ? value : "", size));
    }
    db_->setLastResult(result == SQLITE_DONE ? SQLITE_OK : result);
    ok = result == SQLITE_DONE && undecodable == 0;
    if (result != SQLITE_DONE)
      engine::log("KVStorage2D %s: reading failed: %s", tableName_.c_str(), sqlite3_errstr(result));
    if (undecodable)
      engine::log("KVStorage2D %s: %d rows have keys that are not numbers 0-65535", tableName_.c_str(), undecodable);
  }
  // Saved before the transaction ends, because ending it runs further statements that may replace
  // the last result. A failed load puts it back so the caller sees the original cause.
  const int result = db_->lastResult();
  if (ownTransaction && db_->inTransaction()) ok ? db_->transactionCommit() : db_->transactionRollback();
  if (!ok) {
    db_->setLastResult(result);
    data_.clear();
    failed_ = true;
    engine::log("KVStorage2D %s: LOAD FAILED; running on defaults and never writing this table", tableName_.c_str());
    return false;
  }
  return true;
}

void KVStorage2D::set(uint16_t key0, uint16_t key1, const std::string& value) {
  setBytes(key0, key1, value);
}
// Without this overload a string literal would pick the bool one, since pointer to bool is a
// built-in conversion and is preferred over building a std::string. Null is stored as an empty
// string.
void KVStorage2D::set(uint16_t key0, uint16_t key1, const char* value) {
  setBytes(key0, key1, value ? value : "");
}
void KVStorage2D::set(uint16_t key0, uint16_t key1, int value) {
  setBytes(key0, key1, Tools::toString(value));
}
void KVStorage2D::set(uint16_t key0, uint16_t key1, unsigned value) {
  setBytes(key0, key1, Tools::toString(value));
}
void KVStorage2D::set(uint16_t key0, uint16_t key1, uint64_t value) {
  setBytes(key0, key1, Tools::toString(value));
}
void KVStorage2D::set(uint16_t key0, uint16_t key1, float value) {
  setBytes(key0, key1, Tools::toString(value));
}
void KVStorage2D::set(uint16_t key0, uint16_t key1, bool value) {
  setBytes(key0, key1, Tools::toString(value));
}

// Each set overload ends here with its value as text. Setting a value equal to the one in memory
// queues nothing: storing 5 over "5" leaves pending_ alone. A new value replaces any operation
// queued for the pair, including a delete.
void KVStorage2D::setBytes(uint16_t key0, uint16_t key1, std::string bytes) {
  Row& row = data_[key0];
  auto stored = row.find(key1);
  if (stored != row.end() && stored->second == bytes) return;
  if (stored == row.end()) {
    row.emplace(key1, bytes);
  } else {
    stored->second = bytes;
  }
  pending_[{key0, key1}] = OptBlock{kOptWrite, std::move(bytes)};
}

bool KVStorage2D::get(uint16_t key0, uint16_t key1, std::string& out) const {
  return read(key0, key1, out, [](const std::string& text) { return text; });
}
bool KVStorage2D::get(uint16_t key0, uint16_t key1, int& out) const {
  return read(key0, key1, out, Tools::toInt);
}
bool KVStorage2D::get(uint16_t key0, uint16_t key1, unsigned& out) const {
  return read(key0, key1, out, Tools::toUnsigned);
}
bool KVStorage2D::get(uint16_t key0, uint16_t key1, uint64_t& out) const {
  return read(key0, key1, out, Tools::toUInt64);
}
bool KVStorage2D::get(uint16_t key0, uint16_t key1, float& out) const {
  return read(key0, key1, out, Tools::toFloat);
}
bool KVStorage2D::get(uint16_t key0, uint16_t key1, bool& out) const {
  return read(key0, key1, out, Tools::toBool);
}

const std::string* KVStorage2D::find(uint16_t key0, uint16_t key1) const {
  auto row = data_.find(key0);
  if (row == data_.end()) return nullptr;
  auto value = row->second.find(key1);
  return value == row->second.end() ? nullptr : &value->second;
}

// An absent key0 gives one shared empty row, so begin() and end() come from the same map and a
// loop over them simply does not run.
const KVStorage2D::Row& KVStorage2D::row(uint16_t key0) const {
  static const Row kEmpty;
  auto found = data_.find(key0);
  return found == data_.end() ? kEmpty : found->second;
}

KVStorage2D::Row::const_iterator KVStorage2D::begin(uint16_t key0) const {
  return row(key0).begin();
}
KVStorage2D::Row::const_iterator KVStorage2D::end(uint16_t key0) const {
  return row(key0).end();
}

bool KVStorage2D::remove(uint16_t key0, uint16_t key1) {
  auto row = data_.find(key0);
  if (row == data_.end() || row->second.erase(key1) == 0) return false;
  // Rows left empty are dropped, so rows() does not list a key0 without entries.
  if (row->second.empty()) data_.erase(row);
  pending_[{key0, key1}] = OptBlock{kOptDelete, {}};
  return true;
}

bool KVStorage2D::remove(uint16_t key0) {
  auto row = data_.find(key0);
  if (row == data_.end()) return false;
  // The deletes are queued before the row is erased, since the loop reads its key1 values from
  // that row.
  for (const auto& entry : row->second) pending_[{key0, entry.first}] = OptBlock{kOptDelete, {}};
  data_.erase(row);
  return true;
}

bool KVStorage2D::removeAll() {
  for (const auto& row : data_)
    for (const auto& entry : row.second) pending_[{row.first, entry.first}] = OptBlock{kOptDelete, {}};
  data_.clear();
  return true;
}

// The queue has to go too, or the next save would write old values back into the emptied table.
bool KVStorage2D::reset() {
  data_.clear();
  pending_.clear();
  return writeNow("DELETE FROM " + tableName_ + ";");
}

bool KVStorage2D::tableClear() {
  return writeNow("delete from " + tableName_ + ";");
}

bool KVStorage2D::writeNow(const std::string& sql) {
  return canWrite() && db_->execute(sql);
}

bool KVStorage2D::import(uint16_t key0, uint16_t key1, const std::string& value) {
  data_[key0][key1] = value;
  // An older queued operation would otherwise run at the next save and undo the value written
  // here.
  pending_.erase({key0, key1});
  bool ok = canWrite();
  if (ok) {
    SQLiteQuery query;
    // The KeyText temporaries live until this whole expression ends, so the key bytes still exist
    // when the statement is stepped. Splitting the binds from the step would lose that.
    ok = query.init(*db_, "INSERT OR REPLACE INTO " + tableName_ + "(key0, key1, value) VALUES(:1, :2, :3);") &&
         query.bindBlob(1, KeyText(key0).view()) && query.bindBlob(2, KeyText(key1).view()) &&
         query.bindBlob(3, value) && db_->sqliteStep(query.statement());
  }
  // What could not be written now waits like any other write.
  if (!ok) pending_[{key0, key1}] = OptBlock{kOptWrite, value};
  return ok;
}

// The reason for refusing is logged once per store, so repeated saves do not fill the log. A
// missing or closed database also gives false, but without a log line.
bool KVStorage2D::canWrite() const {
  const bool damaged = db_ && db_->isDamaged();
  if (failed_ || damaged) {
    if (!refusalLogged_)
      engine::log("KVStorage2D %s: not writing, %s", tableName_.c_str(),
                  failed_ ? "the table could not be loaded" : "the file is damaged");
    refusalLogged_ = true;
    return false;
  }
  return db_ && db_->isOpen();
}

bool KVStorage2D::save() {
  // A list of one does not mark the store as grouped, so its destructor still saves what is
  // pending.
  return saveAll({this});
}

bool KVStorage2D::saveAll(std::initializer_list<KVStorage2D*> stores) {
  // Marked before any check can return, so a store belongs to grouped saves even when this save
  // fails or has nothing to write.
  if (stores.size() > 1)
    for (KVStorage2D* store : stores)
      if (store) store->grouped_ = true;
  SQLite* db = nullptr;
  for (KVStorage2D* store : stores) {
    // Stores without changes are passed over, so a failed store blocks the group only when it has
    // something to write. One that does stops the save before the transaction begins.
    if (!store || store->pending_.empty()) continue;
    if (!store->canWrite()) return false;
    if (db && db != store->db_.get()) {
      engine::log("KVStorage2D: tables of different databases cannot share a transaction");
      return false;
    }
    db = store->db_.get();
  }
  if (!db) return true;
  // A BEGIN inside an open transaction fails, and a COMMIT here would commit someone else's work.
  if (db->inTransaction()) {
    engine::log("KVStorage2D: not saving inside a transaction that is already open");
    db->setLastResult(SQLITE_MISUSE);
    return false;
  }
  bool ok = db->transactionStart();
  for (KVStorage2D* store : stores) {
    if (!ok) break;
    if (store && !store->pending_.empty()) ok = store->writePending();
  }
  ok = ok && db->transactionCommit();
  if (!ok) {
    // Read before the rollback, which may replace the last result, and set again afterwards so
    // that the caller gets the cause of the failure.
    const int failure = db->lastResult();
    // Some errors end the transaction by themselves; otherwise undo every statement of this save.
    if (db->inTransaction()) db->transactionRollback();
    db->setLastResult(failure);
    engine::log("KVStorage2D: save rolled back (%s); the changes stay pending", sqlite3_errstr(failure));
    return false;
  }
  // Cleared only after the commit succeeded; clearing earlier would lose the changes on a
  // rollback.
  for (KVStorage2D* store : stores)
    if (store) store->pending_.clear();
  db->notifySaved();
  return true;
}

// Each of the two statements is prepared when first needed and reused for the remaining
// operations, so a save with writes alone prepares no delete. It opens no transaction itself:
// saveAll() starts one before and commits or rolls back after, which is why stopping at the first
// failure leaves no half-written table.
bool KVStorage2D::writePending() {
  SQLiteQuery write, erase;
  for (const auto& [key, block] : pending_) {
    SQLiteQuery* query = nullptr;
    if (block.op == kOptWrite) {
      if (!write.statement() &&
          !write.init(*db_, "INSERT OR REPLACE INTO " + tableName_ + "(key0, key1, value) VALUES(:1, :2, :3);"))
        return false;
      if (!write.bindBlob(3, block.value)) return false;
      query = &write;
    } else if (block.op == kOptDelete) {
      if (!erase.statement() && !erase.init(*db_, "Delete From " + tableName_ + " where key0 = :1 and key1 = :2;"))
        return false;
      query = &erase;
    } else {
      continue;
    }
    if (!query->bindBlob(1, KeyText(key.key0).view()) || !query->bindBlob(2, KeyText(key.key1).view()) ||
        !db_->sqliteStep(query->statement()))
      return false;
  }
  return true;
}

}  // namespace kx
