// A two-key key/value table of the save database. The whole table lives in memory: reads come from there,
// writes and deletions wait as pending operations (at most one per key pair, the later replacing the
// earlier) until save() writes them in one transaction. Every key and value is stored as a BLOB; the
// keys as their decimal text ("12" for key 12), the typed values in the text form of Tools.
#pragma once

#include <compare>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>

#include "component/storage/SQLite.h"

namespace kx {

class KVStorage2D {
 public:
  struct OptBlockKey {
    uint16_t key0 = 0;
    uint16_t key1 = 0;
    auto operator<=>(const OptBlockKey&) const = default;
  };
  static constexpr int8_t kOptWrite = 0;
  static constexpr int8_t kOptDelete = 1;
  struct OptBlock {
    int8_t op = kOptWrite;
    std::string value;  // empty for a delete
  };
  using Row = std::map<uint16_t, std::string>;

  // Both create the table when it is missing and load it. The second uses the game database.
  KVStorage2D(std::shared_ptr<SQLite> db, std::string tableName);
  explicit KVStorage2D(std::string tableName);
  // Writes what is still pending, unless the store takes part in grouped saves: what a grouped save
  // owns is never committed table by table, so it is dropped with a log line instead (the tables on disk
  // then still agree with each other, as of the last grouped save).
  ~KVStorage2D();
  // A copy destroyed later would write its stale pending values over newer ones: stores only move.
  KVStorage2D(KVStorage2D&& other) noexcept;
  KVStorage2D(const KVStorage2D&) = delete;
  KVStorage2D& operator=(const KVStorage2D&) = delete;
  KVStorage2D& operator=(KVStorage2D&&) = delete;

  // Table names are pasted into SQL, so only names made of letters, digits and '_' (not starting with a
  // digit) are accepted; a store with any other name is failed from the start.
  static bool isValidTableName(const std::string& name);

  bool tableCreateIf();
  // Reads the whole table into memory. A row whose keys are not the decimal text of a number from 0 to
  // 65535, stored as a BLOB, fails the load like an unreadable table does: the table is not what we
  // wrote. A failed store keeps working in memory but never writes, so the file survives for recovery.
  bool load();
  bool isFailed() const { return failed_; }

  void set(uint16_t key0, uint16_t key1, const std::string& value);
  void set(uint16_t key0, uint16_t key1, const char* value);
  void set(uint16_t key0, uint16_t key1, int value);
  void set(uint16_t key0, uint16_t key1, unsigned value);
  void set(uint16_t key0, uint16_t key1, uint64_t value);
  void set(uint16_t key0, uint16_t key1, float value);
  void set(uint16_t key0, uint16_t key1, bool value);

  // True and the value when the pair exists; false and the output untouched when it does not.
  bool get(uint16_t key0, uint16_t key1, std::string& out) const;
  bool get(uint16_t key0, uint16_t key1, int& out) const;
  bool get(uint16_t key0, uint16_t key1, unsigned& out) const;
  bool get(uint16_t key0, uint16_t key1, uint64_t& out) const;
  bool get(uint16_t key0, uint16_t key1, float& out) const;
  bool get(uint16_t key0, uint16_t key1, bool& out) const;
  bool has(uint16_t key0, uint16_t key1) const { return find(key0, key1) != nullptr; }

  // Deletions wait for save() like writes do.
  bool remove(uint16_t key0, uint16_t key1);
  bool remove(uint16_t key0);
  bool removeAll();
  // Immediate: empties memory and pending and deletes every row now.
  bool reset();
  // Immediate: deletes every row now and leaves memory as it is.
  bool tableClear();
  // Immediate: stores the value in memory and writes it now, dropping any pending operation on the pair.
  bool import(uint16_t key0, uint16_t key1, const std::string& value);

  // Writes every pending operation in key order in one transaction. Nothing pending: no transaction.
  // When any statement or the commit fails, everything is rolled back, the pending operations stay for
  // the next save and the answer is false (the database's lastResult says why).
  bool save();
  // The same for several tables of one database in a single transaction: all of them or none. Every
  // store named here belongs to grouped saves from then on (see the destructor). When the save fails the
  // changes stay pending for the next one.
  static bool saveAll(std::initializer_list<KVStorage2D*> stores);
  bool isGrouped() const { return grouped_; }

  // One key column of a row as we write it: the BLOB of the key's decimal text, one text per number.
  static bool decodeKey(sqlite3_stmt* statement, int column, uint16_t& key);

  // The key1 entries of one key0, in key order.
  Row::const_iterator begin(uint16_t key0) const;
  Row::const_iterator end(uint16_t key0) const;

  // Everything in memory, by key0 then key1.
  const std::map<uint16_t, Row>& rows() const { return data_; }
  const std::string& getTableName() const { return tableName_; }
  const std::shared_ptr<SQLite>& getDB() const { return db_; }
  size_t pendingCount() const { return pending_.size(); }

 private:
  const std::string* find(uint16_t key0, uint16_t key1) const;
  template <class T, class Convert>
  bool read(uint16_t key0, uint16_t key1, T& out, Convert convert) const {
    const std::string* value = find(key0, key1);
    if (value) out = convert(*value);
    return value != nullptr;
  }
  const Row& row(uint16_t key0) const;
  void setBytes(uint16_t key0, uint16_t key1, std::string bytes);
  bool canWrite() const;
  bool writePending();
  bool writeNow(const std::string& sql);

  std::string tableName_;
  std::shared_ptr<SQLite> db_;
  std::map<uint16_t, Row> data_;
  std::map<OptBlockKey, OptBlock> pending_;
  bool failed_ = false;
  bool grouped_ = false;
  mutable bool refusalLogged_ = false;
};

}  // namespace kx
