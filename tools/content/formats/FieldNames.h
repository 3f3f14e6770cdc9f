// The names sources may give the numbers of the editor formats, shared by the formats that store them:
// transform codes (animation parts, ground tiles, build parts), map layer kinds and layer property
// keys, the object classes a scene class names by its AI id, and the bits of a placement's flags.
#pragma once

#include "tools/content/NameTable.h"

namespace content {

// 0 "none", 1 "rotate270", ..., 4 "mirror", ..., 7 "mirrorRotate270": worked out from the game's own
// transform-code table, so the names always say what the game draws.
const NameTable& transformCodeNames();
// 0 "ground", 1 "build".
const NameTable& mapLayerKindNames();
// 1 "fixed", 2 "parallaxX", 3 "parallaxY", 4 "front".
const NameTable& mapLayerPropertyNames();
// The class AI ids the game registers at start-up: 0 "FightObject", 1 "GameObject", 2 "TransmitObject",
// 3 "ControlFieldObject", 200 "DeadBodyObject".
const NameTable& objectClassNames();
// Placement flag bits: 0x02 "obstacle", 0x10 "visible", 0x20 "fixed".
const NameTable& placementFlagNames();

}  // namespace content
