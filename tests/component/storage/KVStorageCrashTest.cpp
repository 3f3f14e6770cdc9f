// Whenever the process dies, the save file holds the last save that was acknowledged to the game, or
// the one after it, whole. A child process opens the file as the game does (with its check and its
// good copy), saves generation after generation over three tables in grouped saves, renews the good
// copy every few saves, and reports every acknowledged save down a pipe. It is killed with SIGKILL at a
// random moment; after every kill the file must hold the last acknowledged generation or the next one,
// every key of it, pass SQLite's integrity check, and the good copy must still be sound and not newer.
//
// What SIGKILL proves: the process can stop between any two instructions (inside a statement, between
// the journal and the database writes, during the commit, halfway through the good copy) and the
// rollback journal and our rename still leave one whole generation. What it does not prove: losing
// power or the kernel. The kernel keeps the page cache of a killed process and writes it out later, so
// this cannot show that fsync was called where it must be, nor what a disk that reorders or drops its
// cache does.
//
// RUCKWERK_CRASH_KILLS sets the number of kills (`make crash-test` runs 1,000), RUCKWERK_CRASH_SEED
// repeats a run; the seed in use is printed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "component/storage/KVStorage2D.h"
#include "component/storage/SaveFile.h"
#include "tests/component/storage/StorageTestSupport.h"
#include "tests/support/KilledChild.h"
#include "tests/support/TestFiles.h"

namespace {

using kx::KVStorage2D;
using kx::SaveFile;

constexpr int kDefaultKills = 25;
constexpr int kMaxDelayMicros = 20000;
constexpr int kLevelKeys = 8;
constexpr int kBackupEvery = 7;

struct Shape {
  const char* table;
  int key0s;
  int key1s;
};
constexpr Shape kShapes[] = {{"Game", 1, 50}, {"Hero", 10, 20}, {"Level", 20, kLevelKeys}};

// The "Level" table loses and regains pairs between generations, so deletions are part of each save.
int levelKeysOf(int generation) {
  return 5 + generation % 4;
}
bool present(const Shape& shape, int generation, int key1) {
  return std::string(shape.table) != "Level" || key1 < levelKeysOf(generation);
}

std::string valueOf(int generation, int key0, int key1) {
  std::string value = "g" + std::to_string(generation);
  value.push_back('\0');
  value.append(size_t((generation * 7 + key0 * 3 + key1) % 40), char('a' + (key0 + key1) % 26));
  return value;
}

int generationOf(const std::string& value) {
  return std::atoi(value.c_str() + 1);
}

using Stores = std::vector<std::unique_ptr<KVStorage2D>>;

Stores openStores(const std::shared_ptr<kx::SQLite>& db) {
  Stores stores;
  for (const Shape& shape : kShapes) stores.push_back(std::make_unique<KVStorage2D>(db, shape.table));
  return stores;
}

// The generation the stores hold, 0 for an empty file; -1 with a message when any pair disagrees.
int generationIn(const Stores& stores, std::string& problem) {
  std::string first;
  if (!stores[0]->get(0, 0, first)) return 0;
  const int generation = generationOf(first);
  for (size_t t = 0; t < stores.size(); ++t) {
    const Shape& shape = kShapes[t];
    if (stores[t]->isFailed()) return problem = std::string(shape.table) + " does not load", -1;
    for (int k0 = 0; k0 < shape.key0s; ++k0) {
      for (int k1 = 0; k1 < shape.key1s; ++k1) {
        std::string value;
        const bool found = stores[t]->get(uint16_t(k0), uint16_t(k1), value);
        const bool wanted = present(shape, generation, k1);
        if (found != wanted || (found && value != valueOf(generation, k0, k1))) {
          problem = std::string(shape.table) + " (" + std::to_string(k0) + ", " + std::to_string(k1) +
                    ") is not from generation " + std::to_string(generation) + ": " +
                    (found ? "g" + std::to_string(generationOf(value)) : std::string("missing"));
          return -1;
        }
      }
    }
  }
  return generation;
}

int generationOfFile(const std::string& path, std::string& problem) {
  auto db = std::make_shared<kx::SQLite>();
  if (!db->open(path, true)) return problem = "cannot open " + path, -1;
  return generationIn(openStores(db), problem);
}

// Saves forever; writes each generation to `acks` once its save has committed.
[[noreturn]] void saveForever(const std::string& path, int acks) {
  SaveFile file(path);
  SaveFile::Report report;
  auto db = std::make_shared<kx::SQLite>();
  if (!file.open(*db, report) || report.recovered()) _exit(2);
  Stores stores = openStores(db);
  std::string problem;
  const int start = generationIn(stores, problem);
  if (start < 0) _exit(3);
  for (int generation = start + 1;; ++generation) {
    for (size_t t = 0; t < stores.size(); ++t) {
      const Shape& shape = kShapes[t];
      for (int k0 = 0; k0 < shape.key0s; ++k0) {
        for (int k1 = 0; k1 < shape.key1s; ++k1) {
          if (present(shape, generation, k1)) {
            stores[t]->set(uint16_t(k0), uint16_t(k1), valueOf(generation, k0, k1));
          } else {
            stores[t]->remove(uint16_t(k0), uint16_t(k1));
          }
        }
      }
    }
    if (!KVStorage2D::saveAll({stores[0].get(), stores[1].get(), stores[2].get()})) _exit(4);
    if (write(acks, &generation, sizeof generation) != sizeof generation) _exit(5);
    if (generation % kBackupEvery == 0 && !file.backup(*db)) _exit(6);
  }
}

struct Figures {
  int kills = 0;
  int insideATransaction = 0;  // a journal was left behind: the next open rolled it back
  int committedNotAcknowledged = 0;
  int duringTheGoodCopy = 0;  // its temporary was left behind
  int generations = 0;
};

TEST(KVStorageCrash, EveryKillLeavesTheLastAcknowledgedSaveOrTheNextWhole) {
  testing_support::CrashPlan plan("crash test", kDefaultKills, kMaxDelayMicros);
  const int kills = plan.kills();
  const uint32_t seed = plan.seed();

  testing_support::TempDir dir;
  const std::string path = dir.str() + "/crash.db";
  const std::string backup = path + SaveFile::kBackupSuffix;
  Figures figures;
  int acknowledged = 0;
  std::filesystem::file_time_type lastTemporary{};

  for (; figures.kills < kills; ++figures.kills) {
    SCOPED_TRACE("kill " + std::to_string(figures.kills) + ", seed " + std::to_string(seed));
    const testing_support::KilledChild child =
        testing_support::runAndKill([&path](int acks) { saveForever(path, acks); }, plan.nextDelayMicros(), 30000);
    ASSERT_EQ(child.problem, "") << "(the first report is the first save)";

    // Every acknowledgement, in order, each the one after the last.
    for (int generation : child.reports) {
      ASSERT_EQ(generation, acknowledged + 1) << "an acknowledged save was lost before the next start";
      acknowledged = generation;
    }

    figures.insideATransaction += std::filesystem::exists(path + "-journal");
    // A temporary left by an earlier kill stays until the next renewal: only a new one counts.
    std::error_code noFile;
    const auto written = std::filesystem::last_write_time(backup + ".tmp", noFile);
    if (!noFile && written != lastTemporary) ++figures.duringTheGoodCopy, lastTemporary = written;
    {
      storage_test::RawDB raw(path);  // the first open rolls a left journal back
      ASSERT_EQ(raw.value("PRAGMA integrity_check;"), "ok");
    }
    std::string problem;
    const int found = generationOfFile(path, problem);
    ASSERT_GE(found, 0) << problem;
    ASSERT_TRUE(found == acknowledged || found == acknowledged + 1)
        << "the file holds generation " << found << " after generation " << acknowledged << " was acknowledged";
    figures.committedNotAcknowledged += found == acknowledged + 1;
    acknowledged = found;

    if (std::filesystem::exists(backup)) {
      ASSERT_EQ(SaveFile::checkFile(backup), "") << "the good copy is damaged";
      const int copied = generationOfFile(backup, problem);
      ASSERT_GE(copied, 0) << "the good copy: " << problem;
      ASSERT_LE(copied, found) << "the good copy is newer than the file";
    }
  }
  figures.generations = acknowledged;

  std::printf(
      "crash test: %d kills, %d inside a transaction, %d between a commit and its acknowledgement, %d while the "
      "good copy was written, %d generations\n",
      figures.kills, figures.insideATransaction, figures.committedNotAcknowledged, figures.duringTheGoodCopy,
      figures.generations);
  RecordProperty("kills_inside_a_transaction", figures.insideATransaction);
  RecordProperty("generations", figures.generations);
  // About three kills in four land inside a transaction; a run of a few kills may by chance miss them all.
  if (kills >= kDefaultKills) {
    EXPECT_GT(figures.insideATransaction, 0) << "no kill hit a save in progress; the run proved nothing";
  }
  EXPECT_GE(figures.generations, kills) << "every child must have saved at least once";
}

}  // namespace
