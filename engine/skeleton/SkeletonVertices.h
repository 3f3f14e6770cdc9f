// The world vertices of what a slot draws, shared by drawing, bounds and hit tests so that all three
// agree on what is shown: nothing for a slot on an inactive bone, an empty slot or a bounding box.
#pragma once

#include <cstddef>
#include <vector>

namespace engine::skeleton {

class Skeleton;
class Slot;

// Fills `out` with x, y pairs in skeleton space and answers how many floats it wrote (0: nothing drawn).
size_t drawnWorldVertices(const Skeleton& skeleton, const Slot& slot, std::vector<float>& out);

}  // namespace engine::skeleton
