// The flyer sets of "Scene/flyer.bin", read once at preload. An attack frame that names a set launches
// every unit of it at once; each unit names an animation and carries 17 launch and flight values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "component/common/SingletonT.h"

namespace kx {

class InputStream;

class ParticleDataManager : public SingletonT<ParticleDataManager> {
 public:
  struct ParticleUnit {
    // What the flyer object reads from each value.
    enum Value : int {
      FlightKind = 0,      // 1 appears at the nearest opponent, 2 homes, other values fly straight
      ActionID = 1,        // action played by the flyer's animation
      Unused2 = 2,         // not read
      LaunchAngle = 3,     // degrees
      LaunchSpeed = 4,     // pixels per frame
      EndAction = 5,       // played once when the flyer ends; below 0 it vanishes at once
      AccelerationX = 6,   // added to the x velocity every frame
      OffsetX = 7,         // from the launching object
      OffsetDepth = 8,     // from the launching object
      Flags = 9,           // 0x02 outlives its clip, 0x04 follows its owner, 0x10 loops, 0x20 air state 2
      HiddenFrames = 10,   // hidden and inactive after launch
      HeightOffset = 11,   // added to the launching object's height
      AirFactor = 12,      // / 1000, applied to the air motion
      Replays = 13,        // times a clip played once starts again
      VerticalSpeed = 14,  // x 10; 0 means no launch
      HomingSpeed = 15,    // pixels per frame (kind 2)
      HomingTurn = 16,     // degrees per frame (kind 2)
    };
    static constexpr int kValueCount = 17;

    std::string name;             // the animation name
    std::vector<int16_t> values;  // kValueCount values
  };

  // A missing, empty, truncated or malformed file is logged and leaves no sets.
  void initWithFile(const std::string& path);
  // The same from a stream already open; `path` names it in the log.
  void initWithStream(InputStream& in, const std::string& path);

  int getSetCount() const { return setCount_; }
  // 0 for a set outside the data.
  int getUnitCount(int set) const;
  // Null for a set or unit outside the data: the caller launches nothing.
  const ParticleUnit* getUnit(int set, int unit) const;

 private:
  friend class SingletonT<ParticleDataManager>;
  ParticleDataManager() = default;

  int setCount_ = 0;
  std::vector<std::vector<ParticleUnit>> sets_;
};

}  // namespace kx
