// The slider: a bar picture, a progress picture filled from the left up to the value, and a thumb on the
// value, which a finger sets by touching or dragging along the bar. The value runs from 0 to the maximum
// percent over the bar's width (a volume 0..100, a level count 0..n); every change calls onValueChanged.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Input.h"
#include "engine/render/ImageNode.h"
#include "engine/widgets/LoadingBar.h"

namespace engine::ui {

class Slider : public Node {
 public:
  static RefPtr<Slider> create(const std::string& bar, const std::string& progress, const std::string& thumb);
  Slider();
  ~Slider() override;

  // Any picture may be missing; the bar's size is the slider's content size.
  void setBarTexture(RefPtr<Texture> texture);
  void setProgressTexture(RefPtr<Texture> texture);
  void setThumbTexture(RefPtr<Texture> texture);
  ImageNode* bar() const { return bar_.get(); }
  LoadingBar* progress() const { return progress_.get(); }
  ImageNode* thumb() const { return thumb_.get(); }

  // Clamped to 0..maximum. Setting the value from code does not call onValueChanged.
  void setPercent(int percent);
  int percent() const { return percent_; }
  // At least 1; the value is clamped into the new range.
  void setMaxPercent(int maximum);
  int maxPercent() const { return max_; }
  void setTouchEnabled(bool on) { touchEnabled_ = on; }
  bool isTouchEnabled() const { return touchEnabled_; }

  // The value a touch at this world point gives.
  int percentAt(Vec2 world) const;

  std::function<void(int percent)> onValueChanged;

 private:
  void layoutParts();
  void touchAt(Vec2 world);

  RefPtr<ImageNode> bar_;
  RefPtr<LoadingBar> progress_;
  RefPtr<ImageNode> thumb_;
  RefPtr<TouchOneByOneHandler> touch_;
  int percent_ = 0;
  int max_ = 100;
  bool touchEnabled_ = true;
};

}  // namespace engine::ui
