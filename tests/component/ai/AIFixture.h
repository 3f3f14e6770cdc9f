// Shared by the AI tests: a fresh AIDataManager and report-once log for every test, loading from bytes,
// and a byte builder for files written by hand from the layout (big-endian, as the files are).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "component/ai/AIDataManager.h"
#include "component/ai/AIReportOnce.h"
#include "component/editorData/InputStream.h"

namespace ai_test {

class HandBytes {
 public:
  HandBytes& i8(int value) {
    bytes.push_back(uint8_t(value));
    return *this;
  }
  HandBytes& i16(int value) { return i8(value >> 8).i8(value); }
  HandBytes& i32(int64_t value) { return i16(int(value >> 16)).i16(int(value)); }
  HandBytes& str(const std::string& text) {
    i16(int(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
    return *this;
  }

  std::vector<uint8_t> bytes;
};

class AITest : public ::testing::Test {
 protected:
  AITest() { reset(); }
  ~AITest() override { reset(); }

  static void reset() {
    kx::AIDataManager::resetInstance();
    kx::AIReportOnce::resetInstance();
  }
  static kx::AIDataManager& data() { return kx::AIDataManager::getInstance(); }
  static void load(std::vector<uint8_t> bytes) {
    kx::InputStream in(std::move(bytes));
    data().initWithStream(in, "AIData.bin");
  }
};

}  // namespace ai_test
