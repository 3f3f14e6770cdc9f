// One form of the content on an empty scene, for content authors: `ruckwerk --view-form NAME` and the
// demo forms' tests show forms with it. The form is the main form of the scene's UI layers, so its
// buttons and node actions work as in the game (opening pop-ups, switching forms). Over the forms an
// outline of every block of each form on screen shows the layout: green where a control was built,
// amber where the block has none (no record, or a control type without a widget yet). O switches the
// outlines, back (Escape) quits.
#pragma once

#include <string>

#include "component/scene/BaseScene.h"
#include "engine/core/Input.h"
#include "engine/render/LineNode.h"

namespace moq {

class FormView : public kx::BaseScene {
 public:
  static constexpr int kOutlineZOrder = 1000;
  static constexpr engine::Color4B kBuiltColor{64, 255, 128, 255};
  static constexpr engine::Color4B kMissingColor{255, 176, 32, 255};

  // Reads what forms are built from: "UI/uiform.bin", "UI/uicontrol.bin" and, when the content has
  // it, "gameaction.bin" with the game's node-action types; registers the game's widgets. A file that
  // does not load is logged.
  static void loadUI();
  // Whether the UI data loaded has a form of that name to build (a layout and a group of records).
  static bool hasForm(const std::string& name);
  // A scene showing the form, after loadUI; null when there is no such form.
  static engine::RefPtr<FormView> create(const std::string& name);
  FormView() = default;
  ~FormView() override;

  void setOutlinesShown(bool shown);
  bool areOutlinesShown() const;
  void update(float dt) override;

 private:
  bool show(const std::string& name);
  void drawOutlines();

  engine::RefPtr<engine::LineNode> outlines_;
  engine::RefPtr<engine::KeyHandler> keys_;
};

}  // namespace moq
