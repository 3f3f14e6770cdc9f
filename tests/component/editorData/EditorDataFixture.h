// A test base for the editor-data managers: a fresh manager, and a private folder that is the only
// search path, so relative paths such as "Scene/x.sc" resolve into it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "tests/support/TestFiles.h"

template <class Manager>
class ManagerTest : public ::testing::Test {
 protected:
  ManagerTest() {
    Manager::resetInstance();
    engine::Assets::shared().setSearchPaths({dir.str()});
  }
  ~ManagerTest() override {
    engine::Assets::shared().reset();
    Manager::resetInstance();
  }

  Manager& manager() { return Manager::getInstance(); }
  // Puts bytes at a path below the folder and returns the relative path.
  std::string put(const std::string& relative, const std::vector<uint8_t>& bytes) {
    dir.write(relative, bytes);
    return relative;
  }

  testing_support::TempDir dir;
};
