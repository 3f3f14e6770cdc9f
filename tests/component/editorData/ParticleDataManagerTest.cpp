/*
 * Checks what ParticleDataManager answers after it loads a flyer file. Three of the tests write a
 * sample through content::writeFlyer, store it with put, hand the result to initWithFile and then
 * query sets and units by index. One test spells the bytes out, so that reader and writer can't
 * agree on a wrong layout unnoticed. A failed load has to drop the sets an earlier load left.
 */
#include "component/editorData/ParticleDataManager.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/component/editorData/EditorDataFixture.h"
#include "tools/content/formats/FlyerWriter.h"

namespace {

using content::FlyerSource;
using kx::ParticleDataManager;
using testing_support::bytes;
using Unit = ParticleDataManager::ParticleUnit;

FlyerSource sampleFlyers() {
  FlyerSource flyers;
  // The leading table is filled so that the reader has to step over it to reach the sets.
  flyers.leadingTable = {{{1, 2, 3}}, {{4, 5, 6}}};
  FlyerSource::Unit knife{"knife", {}};
  for (int v = 0; v < 17; ++v) knife.values[size_t(v)] = 100 + v;
  FlyerSource::Unit fire{"fire", {}};
  fire.values[Unit::LaunchSpeed] = 10;
  fire.values[Unit::EndAction] = -1;
  // The empty middle set checks that set 2 is still found after a set with no units.
  flyers.sets = {{knife, fire}, {}, {fire}};
  return flyers;
}

class ParticleDataManagerTest : public ManagerTest<ParticleDataManager> {};

TEST_F(ParticleDataManagerTest, FindsTheSetsPastTheLeadingTable) {
  manager().initWithFile(put("Scene/flyer.bin", content::writeFlyer(sampleFlyers())));
  const ParticleDataManager& flyers = manager();
  EXPECT_EQ(flyers.getSetCount(), 3);
  EXPECT_EQ(flyers.getUnitCount(0), 2);
  EXPECT_EQ(flyers.getUnitCount(1), 0);
  const Unit* knife = flyers.getUnit(0, 0);
  ASSERT_NE(knife, nullptr);
  EXPECT_EQ(knife->name, "knife");
  ASSERT_EQ(knife->values.size(), 17u);
  for (int v = 0; v < 17; ++v) EXPECT_EQ(knife->values[size_t(v)], 100 + v) << v;
  EXPECT_EQ(flyers.getUnit(2, 0)->values[Unit::LaunchSpeed], 10);
  EXPECT_EQ(flyers.getUnit(2, 0)->values[Unit::EndAction], -1);
}

TEST_F(ParticleDataManagerTest, OutOfRangeSetsAndUnitsGiveNothing) {
  manager().initWithFile(put("Scene/flyer.bin", content::writeFlyer(sampleFlyers())));
  const ParticleDataManager& flyers = manager();
  for (int set : {-1, 3}) EXPECT_EQ(flyers.getUnitCount(set), 0);
  struct Case {
    int set, unit;
  };
  // The sets hold 2, 0 and 1 units, so {3, 0} and {0, 2} are each one past the end and {1, 0} asks
  // an empty set.
  for (Case c : {Case{-1, 0}, {3, 0}, {0, -1}, {0, 2}, {1, 0}}) EXPECT_EQ(flyers.getUnit(c.set, c.unit), nullptr);
}

TEST_F(ParticleDataManagerTest, ReadsBytesWrittenByHandWithValueZeroBeforeTheName) {
  engine::Bytes file = bytes({0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03,  // one entry, one triple
                              0x00, 0x01, 0x00, 0x01,                                      // one set, one unit
                              0x00, 0x02, 0x00, 0x02, 'f',  'x'});                         // value 0 = 2, "fx"
  // Big-endian two's complement: v = 1 gives FF FF, which is -1, and v = 16 gives FF F0, which is
  // -16.
  for (int v = 1; v < 17; ++v) file.insert(file.end(), {0xFF, uint8_t(256 - v)});          // values -1 .. -16
  manager().initWithFile(put("Scene/flyer.bin", file));
  const Unit* unit = manager().getUnit(0, 0);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->name, "fx");
  EXPECT_EQ(unit->values[Unit::FlightKind], 2);
  EXPECT_EQ(unit->values[Unit::ActionID], -1);
  EXPECT_EQ(unit->values[Unit::HomingTurn], -16);
}

TEST_F(ParticleDataManagerTest, MissingEmptyAndTruncatedFilesGiveNoSets) {
  const engine::Bytes good = content::writeFlyer(sampleFlyers());
  for (size_t size = 0; size < good.size(); ++size) {
    SCOPED_TRACE(size);
    // The good file is loaded first on each pass, so a set count of 0 shows that the failed load
    // cleared it. Sizes run from 0 to one byte short, so even a cut in the last value must be
    // refused.
    manager().initWithFile(put("Scene/flyer.bin", good));
    engine::LogCapture log;
    manager().initWithFile(put("Scene/flyer.bin", engine::Bytes(good.begin(), good.begin() + long(size))));
    EXPECT_TRUE(log.contains("LoadFile :Scene/flyer.bin Failed!"));
    EXPECT_EQ(manager().getSetCount(), 0);
    EXPECT_EQ(manager().getUnit(0, 0), nullptr);
  }
  manager().initWithFile("Scene/none.bin");
  EXPECT_EQ(manager().getSetCount(), 0);
}

}  // namespace
