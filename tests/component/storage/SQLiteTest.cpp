/*
 * Exercises the SQLite connection wrapper and its prepared query against a real file in a
 * temporary directory. Statements go through execute, which hands result columns to a callback and
 * leaves its outcome in lastResult; the tests then look at the callback's arguments, the result
 * code or the file itself. The blob test reads back through a second connection, so it does not
 * depend on the wrapper's own reading. The last test has no fixture because its open must fail.
 */
#include "component/storage/SQLite.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "component/storage/SQLiteQuery.h"
#include "tests/component/storage/StorageTestSupport.h"
#include "tests/support/TestFiles.h"

namespace {

using kx::SQLite;
using kx::SQLiteQuery;

// The arguments of one callback. The null flag is kept apart because bytes is empty both for a
// null pointer and for a value of length 0.
struct Cell {
  int columns;
  int index;
  bool null;
  std::string bytes;
  bool operator==(const Cell&) const = default;
};

class SQLiteTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(db.open(dir.str() + "/t.db")); }
  testing_support::TempDir dir;
  SQLite db;
};

TEST_F(SQLiteTest, ExecuteCallsBackOncePerColumnWithTheRawBytes) {
  ASSERT_TRUE(db.execute("CREATE TABLE t(a BLOB, b BLOB);"));
  ASSERT_TRUE(db.execute("INSERT INTO t VALUES(X'610062', NULL), (X'', 'xyz');"));
  std::vector<Cell> cells;
  EXPECT_TRUE(db.execute("SELECT a, b FROM t ORDER BY rowid;", [&](int columns, int index, const char* bytes, int n) {
    // The pointer is tested first, since a std::string cannot be built from null. The length is
    // passed on because a blob may contain NUL bytes.
    cells.push_back({columns, index, bytes == nullptr, bytes ? std::string(bytes, size_t(n)) : std::string()});
  }));
  EXPECT_EQ(db.lastResult(), 0);
  // The NUL inside the first value stays; NULL comes as no bytes at all; an empty blob is also no bytes.
  const std::vector<Cell> expected = {
      {2, 0, false, std::string("a\0b", 3)}, {2, 1, true, ""}, {2, 0, true, ""}, {2, 1, false, "xyz"}};
  EXPECT_EQ(cells, expected);
}

TEST_F(SQLiteTest, FailuresLandInLastResult) {
  EXPECT_FALSE(db.execute("SELECT * FROM missing;"));
  EXPECT_EQ(db.lastResult(), SQLITE_ERROR);
  ASSERT_TRUE(db.execute("CREATE TABLE t(a PRIMARY KEY);"));
  ASSERT_TRUE(db.execute("INSERT INTO t VALUES(1);"));
  EXPECT_FALSE(db.execute("INSERT INTO t VALUES(1);"));
  // The low byte of an extended SQLite code is its primary code: 1555, a primary key conflict,
  // gives 19, which is SQLITE_CONSTRAINT. The check holds whether or not extended codes are on.
  EXPECT_EQ(db.lastResult() & 0xff, SQLITE_CONSTRAINT);
  // A success replaces the earlier error code, so lastResult speaks of the latest statement.
  EXPECT_TRUE(db.execute("SELECT 1;"));
  EXPECT_EQ(db.lastResult(), 0);
}

TEST_F(SQLiteTest, TableExistTakesTheNameAsAParameter) {
  ASSERT_TRUE(db.execute("CREATE TABLE Game(a);"));
  EXPECT_TRUE(db.tableExist("Game"));
  EXPECT_FALSE(db.tableExist("Hero"));
  // Pasted into the SQL text, these names would make the condition true, add rows to the result or
  // drop the table. As a bound parameter each is just a name no table has.
  for (const char* name :
       {"Game' OR '1'='1", "x' UNION SELECT name FROM sqlite_master --", "Game'; DROP TABLE Game; --"})
    EXPECT_FALSE(db.tableExist(name)) << name;
  EXPECT_TRUE(db.tableExist("Game"));
}

TEST_F(SQLiteTest, TransactionsOpenAndClose) {
  ASSERT_TRUE(db.execute("CREATE TABLE t(a);"));
  EXPECT_FALSE(db.inTransaction());
  ASSERT_TRUE(db.transactionStart());
  EXPECT_TRUE(db.inTransaction());
  ASSERT_TRUE(db.execute("INSERT INTO t VALUES(1);"));
  ASSERT_TRUE(db.transactionRollback());
  EXPECT_FALSE(db.inTransaction());
  ASSERT_TRUE(db.transactionStart());
  ASSERT_TRUE(db.execute("INSERT INTO t VALUES(2);"));
  ASSERT_TRUE(db.transactionCommit());
  std::vector<std::string> values;
  db.execute("SELECT a FROM t;", [&](int, int, const char* bytes, int n) { values.emplace_back(bytes, size_t(n)); });
  // The 1 went with the rollback; only the committed 2 is left.
  EXPECT_EQ(values, std::vector<std::string>{"2"});
}

TEST_F(SQLiteTest, BindBlobCopiesAndKeepsEmptyValuesApartFromNull) {
  ASSERT_TRUE(db.execute("CREATE TABLE t(a, b);"));
  SQLiteQuery query;
  ASSERT_TRUE(query.init(db, "INSERT INTO t VALUES(:1, :2);"));
  std::string buffer("x\0y", 3);
  ASSERT_TRUE(query.bindBlob(1, buffer));
  ASSERT_TRUE(query.bindBlob(2, std::string()));
  // Changed between bind and step: a query that kept a pointer to the buffer would now store other
  // bytes.
  buffer.assign("changed");
  ASSERT_TRUE(db.sqliteStep(query.statement()));
  storage_test::RawDB raw(dir.str() + "/t.db");
  // 780079 is x, NUL, y, the bytes as they were at bind time. The empty string is a blob of length
  // 0, where NULL would show type null and no length.
  EXPECT_EQ(raw.rows("SELECT hex(a), typeof(a), typeof(b), length(b) FROM t;"),
            (std::vector<std::vector<std::string>>{{"780079", "blob", "blob", "0"}}));
}

TEST(SQLiteOpen, AFileThatCannotBeOpenedLeavesNoConnection) {
  testing_support::TempDir dir;
  SQLite db;
  // SQLite creates a missing file but not missing folders, so this open fails.
  EXPECT_FALSE(db.open(dir.str() + "/no/such/folder/t.db"));
  EXPECT_FALSE(db.isOpen());
  EXPECT_NE(db.lastResult(), 0);
  EXPECT_FALSE(db.execute("SELECT 1;"));
  SQLiteQuery query;
  EXPECT_FALSE(query.init(db, "SELECT 1;"));
}

}  // namespace
