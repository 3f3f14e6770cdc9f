#include "component/common/Tools.h"

#include "engine/core/Random.h"

namespace kx {

namespace {
constexpr float kDesignHeight = 480.0f;
}

int Tools::Random(int a, int b) {
  if (static_cast<int64_t>(b) == static_cast<int64_t>(a) - 1) return 0;
  return engine::Random::game().uniformInt(a, b);
}

engine::Vec2 Tools::ConvertPointToGL(engine::Vec2 point) {
  return {point.x, kDesignHeight - point.y};
}

}  // namespace kx
