// "teachData.bin" read from bytes written by hand from its layout: kinds that read nothing, values past a
// type's elements, pools shared across kinds and steps, the getters' neutral answers, and broken files.
#include "component/teach/TeachDataManager.h"

#include <gtest/gtest.h>

#include "component/editorData/InputStream.h"
#include "engine/core/Log.h"
#include "tests/support/HandBytes.h"

namespace {

using kx::TeachDataManager;
using testing_support::HandBytes;

class TeachDataManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { TeachDataManager::resetInstance(); }
  void TearDown() override { TeachDataManager::resetInstance(); }

  const TeachDataManager& load(const HandBytes& file) {
    kx::InputStream in(file.bytes);
    TeachDataManager::getInstance().initWithStream(in, "teachData.bin");
    return TeachDataManager::getInstance();
  }
};

// Source type 0 reads one value of each kind; type 1 has a rectangle, a code 0 and a code 9.
HandBytes sourceTypes() {
  HandBytes file;
  file.i16(2);
  file.str("all").i16(8).i16s({1, 8, 6, 3, 4, 7, 5, 2});
  file.str("odd").i16(3).i16s({3, 0, 9});
  return file;
}

HandBytes trapFile() {
  HandBytes file = sourceTypes();
  file.i16(2);  // tutorials
  file.i16(3);  // tutorial 0: three steps
  // Step 0: the integer 7 twice (as kind 1 and as a node action), the list choice 2, a rectangle, 150
  // hundredths, a point in hundredths, a pair of JInt16 and a string.
  file.i16(0).i16(8).i32(7).i16(7).i16(2).i32(10).i32(20).i32(30).i32(40).i32(150).i32(250).i32(-50);
  file.i16(3).i16(-4).str("hi");
  // Step 1: only two values: the integer 2 (the list choice's number) and the node action 9.
  file.i16(0).i16(2).i32(2).i16(9);
  // Step 2: the same rectangle, then four positions that read nothing: codes 0 and 9 and two past the
  // type's three elements.
  file.i16(1).i16(5).i32(10).i32(20).i32(30).i32(40);
  file.i16(0);  // tutorial 1: no steps
  return file;
}

TEST_F(TeachDataManagerTest, ReadsHandWrittenBytesIntoSharedPools) {
  const TeachDataManager& data = load(trapFile());
  ASSERT_EQ(data.getSourceTypeCount(), 2);
  EXPECT_EQ(data.getSourceType(1)->name, "odd");
  EXPECT_EQ(data.getSourceType(1)->elements.size(), 3u);
  ASSERT_EQ(data.getTeachDataCount(), 2);
  EXPECT_EQ(data.getTeachDataCountByIndex(0), 3);
  EXPECT_EQ(data.getTeachDataCountByIndex(1), 0);
  EXPECT_EQ(data.getTeachDataSourceTypeByIndex(0, 2), 1);

  EXPECT_EQ(data.getTeachIntDataBy(0, 0, 0), 7);
  EXPECT_EQ(data.getTeachActionDataBy(0, 0, 1), 7);
  EXPECT_EQ(data.getTeachListDataBy(0, 0, 2), 2);
  EXPECT_EQ(data.getTeachRectDataBy(0, 0, 3), engine::Rect(10, 20, 30, 40));  // not scaled
  EXPECT_FLOAT_EQ(data.getTeachFloatDataBy(0, 0, 4), 1.5f);
  EXPECT_EQ(data.getTeachVec2DataBy(0, 0, 5), engine::Vec2(2.5f, -0.5f));
  EXPECT_EQ(data.getTeachAniDataBy(0, 0, 6), (std::vector<int>{3, -4}));
  EXPECT_EQ(data.getTeachStringDataBy(0, 0, 7), "hi");

  // One integer pool for kinds 1, 6 and 8: 7 (twice), 2 (as a list choice, then as an integer), 9.
  const std::vector<int>& first = data.getTeachDataByIndex(0, 0).values;
  const std::vector<int>& second = data.getTeachDataByIndex(0, 1).values;
  EXPECT_EQ(first[0], first[1]);
  EXPECT_EQ(second[0], first[2]);
  EXPECT_EQ(data.getTeachActionDataBy(0, 1, 1), 9);
  EXPECT_EQ(data.intCounter(), 3);
  // The rectangle of step 2 is the one of step 0; the other four values read nothing and hold index 0.
  EXPECT_EQ(data.getTeachDataByIndex(0, 2).values, (std::vector<int>{first[3], 0, 0, 0, 0}));
  EXPECT_EQ(data.rectCounter(), 1);
  EXPECT_EQ(data.floatCounter(), 1);
  EXPECT_EQ(data.vec2Counter(), 1);
  EXPECT_EQ(data.aniCounter(), 1);
  EXPECT_EQ(data.stringCounter(), 1);
  // Index 0 is a real entry of every pool: a position without a kind reads the first value of the file.
  EXPECT_EQ(data.getTeachIntDataBy(0, 2, 1), 7);
  EXPECT_EQ(data.getTeachStringDataBy(0, 2, 4), "hi");
}

TEST_F(TeachDataManagerTest, OutsideTheDataEveryQueryAnswersItsNeutralValue) {
  const TeachDataManager& data = load(trapFile());
  EXPECT_EQ(data.getTeachDataCountByIndex(-1), -1);
  EXPECT_EQ(data.getTeachDataCountByIndex(2), -1);
  EXPECT_EQ(data.getTeachDataSourceTypeByIndex(0, 3), -1);
  EXPECT_EQ(data.getTeachDataSourceTypeByIndex(1, 0), -1);
  EXPECT_EQ(&data.getTeachDataByIndex(0, -1), &data.getTeachDataByIndex(5, 0));  // one shared empty record
  EXPECT_EQ(data.getTeachDataByIndex(0, -1).sourceType, -1);
  EXPECT_TRUE(data.getTeachDataByIndex(0, -1).values.empty());
  EXPECT_EQ((*data.getSourceType(1))[2], 9);
  EXPECT_EQ((*data.getSourceType(1))[3], -1);
  EXPECT_EQ((*data.getSourceType(1))[-1], -1);

  const struct {
    int teach, step, element;
    bool valid;
  } indices[] = {{0, 0, 7, true}, {0, 0, 8, false}, {0, 1, 1, true},   {0, 1, 2, false},
                 {0, 2, 4, true}, {0, 3, 0, false}, {-1, 0, 0, false}, {0, 0, -1, false}};
  for (const auto& at : indices) {
    SCOPED_TRACE(testing::Message() << at.teach << "/" << at.step << "/" << at.element);
    EXPECT_EQ(data.checkIndexVaild(at.teach, at.step, at.element), at.valid);
    if (at.valid) continue;
    EXPECT_EQ(data.getTeachIntDataBy(at.teach, at.step, at.element), 0);
    EXPECT_EQ(data.getTeachStringDataBy(at.teach, at.step, at.element), "");
    EXPECT_EQ(data.getTeachFloatDataBy(at.teach, at.step, at.element), 0.0f);
    EXPECT_EQ(data.getTeachRectDataBy(at.teach, at.step, at.element), engine::Rect());
    EXPECT_EQ(data.getTeachVec2DataBy(at.teach, at.step, at.element), engine::Vec2());
    EXPECT_EQ(data.getTeachListDataBy(at.teach, at.step, at.element), -1);
    EXPECT_EQ(data.getTeachActionDataBy(at.teach, at.step, at.element), -1);
    EXPECT_EQ(data.getTeachAniDataBy(at.teach, at.step, at.element), (std::vector<int>{-1, -1}));
  }
  // A valid position whose value index its pool lacks: a step of a pair and a code 0, in a file without
  // integers.
  HandBytes file;
  file.i16(1).str("t").i16(2).i16s({5, 0}).i16(1).i16(1).i16(0).i16(2).i16(1).i16(2);
  const TeachDataManager& noPairs = load(file);
  ASSERT_TRUE(noPairs.checkIndexVaild(0, 0, 1));
  EXPECT_EQ(noPairs.getTeachAniDataBy(0, 0, 0), (std::vector<int>{1, 2}));
  EXPECT_EQ(noPairs.getTeachListDataBy(0, 0, 1), -1);  // the integer pool is empty
}

TEST_F(TeachDataManagerTest, BrokenFilesLoadNothingOrStopAtTheStepThatCannotBeRead) {
  const auto loadLogged = [&](const HandBytes& file, engine::LogCapture& log) -> const TeachDataManager& {
    log.clear();
    return load(file);
  };
  engine::LogCapture log;

  EXPECT_EQ(loadLogged(HandBytes(), log).getTeachDataCount(), 0);
  EXPECT_TRUE(log.contains("LoadFile :teachData.bin Failed!"));

  // A value count larger than the data: the reader runs out and the whole file is dropped.
  HandBytes truncated = sourceTypes();
  truncated.i16(1).i16(1).i16(0).i16(8).i32(7).i16(7);
  EXPECT_EQ(loadLogged(truncated, log).getTeachDataCount(), 0);
  EXPECT_EQ(TeachDataManager::getInstance().getSourceTypeCount(), 0);
  EXPECT_TRUE(log.contains("LoadFile :teachData.bin Failed!"));

  // Negative counts read as 0.
  HandBytes negative;
  negative.i16(1).str("t").i16(-3).i16(2).i16(-1).i16(1).i16(0).i16(-7);
  const TeachDataManager& counts = loadLogged(negative, log);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_TRUE(counts.getSourceType(0)->elements.empty());
  ASSERT_EQ(counts.getTeachDataCount(), 2);
  EXPECT_EQ(counts.getTeachDataCountByIndex(0), 0);
  EXPECT_TRUE(counts.getTeachDataByIndex(1, 0).values.empty());

  // Tutorial 1 has a step of source type 5 of 2: its values cannot be sized, so loading stops there and
  // keeps tutorial 0.
  HandBytes undeclared = sourceTypes();
  undeclared.i16(3);
  undeclared.i16(1).i16(1).i16(1).i32(1).i32(2).i32(3).i32(4);
  undeclared.i16(2).i16(1).i16(0).i16(5).i16(1).i32(0);
  undeclared.i16(0);
  const TeachDataManager& kept = loadLogged(undeclared, log);
  ASSERT_EQ(kept.getTeachDataCount(), 1);
  EXPECT_EQ(kept.getTeachRectDataBy(0, 0, 0), engine::Rect(1, 2, 3, 4));
  EXPECT_TRUE(log.contains("tutorial 1 step 1 names source type 5 of 2")) << testing::PrintToString(log.lines());

  // Values of no kind cost no bytes, so their number is bounded.
  HandBytes empty;
  empty.i16(1).str("t").i16(0).i16(1).i16(3);
  for (int s = 0; s < 3; ++s) empty.i16(0).i16(0x7FFF);
  EXPECT_EQ(loadLogged(empty, log).getTeachDataCount(), 0);
  EXPECT_TRUE(log.contains("positions their source type gives no kind"));
}

}  // namespace
