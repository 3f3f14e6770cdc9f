/*
 * Builds the tables that pair numbers of the editor formats with names. Each accessor holds a
 * function-local static, built on the first call and shared by reference from then on, so callers
 * may keep the reference. The transform names are computed from the game's table, while the others
 * are listed by hand here, with the layer numbers taken from the game's constants.
 */
#include "tools/content/formats/FieldNames.h"

#include <cmath>

#include "component/common/TransformCode.h"
#include "component/map/MapData.h"

namespace content {

const NameTable& transformCodeNames() {
  static const NameTable table = [] {
    std::vector<NameTable::Entry> entries;
    for (int code = 0; code < 8; ++code) {
      const kx::TransformCode& transform = kx::transformCode(code);
      const int degrees = int(std::lround(transform.rotation));
      std::string name = transform.mirrored ? "mirror" : "";
      // With a mirror the rotation continues a camel-case name, without one it starts the name:
      // 270 degrees gives "mirrorRotate270" or "rotate270".
      if (degrees != 0) name += (name.empty() ? "rotate" : "Rotate") + std::to_string(degrees);
      // No mirror and no turn leave the name blank, which becomes "none".
      entries.push_back({code, name.empty() ? "none" : name});
    }
    return NameTable("transform code", std::move(entries));
  }();
  return table;
}

const NameTable& mapLayerKindNames() {
  static const NameTable table("layer kind",
                               {{kx::MulitLayerData::Ground, "ground"}, {kx::MulitLayerData::Build, "build"}});
  return table;
}

const NameTable& mapLayerPropertyNames() {
  static const NameTable table("layer property", {{kx::MulitLayerData::Fixed, "fixed"},
                                                  {kx::MulitLayerData::ParallaxX, "parallaxX"},
                                                  {kx::MulitLayerData::ParallaxY, "parallaxY"},
                                                  {kx::MulitLayerData::Front, "front"}});
  return table;
}

const NameTable& objectClassNames() {
  static const NameTable table("object class", {{0, "FightObject"},
                                                {1, "GameObject"},
                                                {2, "TransmitObject"},
                                                {3, "ControlFieldObject"},
                                                {200, "DeadBodyObject"}});
  return table;
}

const NameTable& placementFlagNames() {
  static const NameTable table("placement flag", {{0x02, "obstacle"}, {0x10, "visible"}, {0x20, "fixed"}});
  return table;
}

}  // namespace content
