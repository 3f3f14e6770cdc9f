// After-images: fading copies of an object's current picture that dashes, skills and AI actions leave
// behind. An after-image is a scene node at the object's map position, one below it in draw order,
// holding a stopped copy of the object's animation frame drawn additively through the alpha-test program
// and tinted with the object's after-image colour; it fades out and removes itself.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Color.h"

namespace moq {

class GameObject;

class AfterImage {
 public:
  // The length a request of 0 (or less) stands for, in tenths of a second.
  static constexpr int kDefaultTenths = 20;

  // On the main thread's next turn, an after-image of the object as it is then, fading over `tenths`
  // tenths of a second. Nothing for an object without an animation player, or one gone by then.
  static void leave(GameObject& object, int tenths);
  // The fade of a request: tenths / 10 seconds, a request below 1 counting as kDefaultTenths.
  static float fadeSeconds(int tenths);
  // A colour written as a number in text, 0xAARRGGBB ("0x80FF0000" or its decimal form); none for text
  // that is not such a number.
  static std::optional<engine::Color4B> colourOfText(const std::string& text);
  // The after-image colour of the hero of row `row` of the hero table; none when the row names none.
  static std::optional<engine::Color4B> colourOfHero(int row);
};

}  // namespace moq
