// A save must leave the file in the state before or after it, never in between, whenever the process
// dies. A child process saves generation after generation over three tables in single transactions and
// is killed with SIGKILL at a random moment; after every kill the file is opened again and checked.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "component/storage/KVStorage2D.h"
#include "tests/component/storage/StorageTestSupport.h"
#include "tests/support/TestFiles.h"

namespace {

using kx::KVStorage2D;

constexpr int kKills = 40;
constexpr int kMaxDelayMicros = 20000;
constexpr int kLevelKeys = 8;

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

[[noreturn]] void saveForever(const std::string& path, int readyFd) {
  auto db = std::make_shared<kx::SQLite>();
  if (!db->open(path)) _exit(2);
  std::vector<std::unique_ptr<KVStorage2D>> stores;
  for (const Shape& shape : kShapes) stores.push_back(std::make_unique<KVStorage2D>(db, shape.table));
  std::string first;
  stores[0]->get(0, 0, first);
  for (int generation = first.empty() ? 1 : generationOf(first) + 1;; ++generation) {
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
    if (!KVStorage2D::saveAll({stores[0].get(), stores[1].get(), stores[2].get()})) _exit(3);
    if (readyFd >= 0) {
      const char ready = 1;
      if (write(readyFd, &ready, 1) != 1) _exit(4);
      close(readyFd);
      readyFd = -1;
    }
  }
}

// The generation every stored pair agrees on; -1 with a message when they disagree.
int checkOneGeneration(const std::string& path, std::string& problem) {
  auto db = std::make_shared<kx::SQLite>();
  if (!db->open(path)) return problem = "cannot open", -1;
  std::vector<std::unique_ptr<KVStorage2D>> stores;
  for (const Shape& shape : kShapes) stores.push_back(std::make_unique<KVStorage2D>(db, shape.table));
  std::string first;
  if (!stores[0]->get(0, 0, first)) return 0;
  const int generation = generationOf(first);
  for (size_t t = 0; t < stores.size(); ++t) {
    const Shape& shape = kShapes[t];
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

TEST(KVStorageCrash, EveryKillLeavesTheOldOrTheNewStateOfEachSave) {
  testing_support::TempDir dir;
  const std::string path = dir.str() + "/crash.db";
  uint32_t seed = 0x9e3779b9u;
  int lastGeneration = 0;
  int killsInsideASave = 0;

  for (int kill = 0; kill < kKills; ++kill) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      saveForever(path, pipeFds[1]);
    }
    close(pipeFds[1]);
    pollfd ready{pipeFds[0], POLLIN, 0};
    ASSERT_EQ(poll(&ready, 1, 30000), 1) << "the child never finished its first save";
    close(pipeFds[0]);

    seed ^= seed << 13, seed ^= seed >> 17, seed ^= seed << 5;
    usleep(seed % kMaxDelayMicros);
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with status " << WEXITSTATUS(status);

    // A journal left behind means the kill landed inside a transaction; opening the file rolls it back.
    killsInsideASave += std::filesystem::exists(path + "-journal");
    std::string problem;
    const int generation = checkOneGeneration(path, problem);
    ASSERT_GE(generation, 0) << "after kill " << kill << ": " << problem;
    ASSERT_GE(generation, lastGeneration) << "a committed save was lost";
    lastGeneration = generation;
    storage_test::RawDB raw(path);
    ASSERT_EQ(raw.value("PRAGMA integrity_check;"), "ok");
  }
  RecordProperty("kills_inside_a_save", killsInsideASave);
  RecordProperty("generations", lastGeneration);
  EXPECT_GT(killsInsideASave, 0) << "no kill hit a save in progress; the test proved nothing";
  EXPECT_GT(lastGeneration, kKills) << "every child must have saved at least once";
}

}  // namespace
