// The hub: the menu forms ("mainmenu", "stage") over the menu level (level 0), whose map and objects
// exist and run but are not drawn. Its first form follows system variate 11 and, when that leaves it
// open, the menu the way back from a stage asked for. Each frame, after the objects, it runs the camera,
// the map layers, the fight driver and the account, as the fight does.
#pragma once

#include "component/common/CreateT.h"
#include "component/scene/BaseScene.h"
#include "engine/core/Input.h"

namespace moq {

class GameUIScene : public kx::CreateT<GameUIScene, kx::BaseScene> {
 public:
  static constexpr const char* kMusic = "musics/readymenu.mp3";
  static constexpr const char* kMainMenuForm = "mainmenu";
  static constexpr const char* kStageForm = "stage";
  // The system variate that picks the first form: 0 the stage selection, 1 the main menu, any other
  // value the menu the way back asked for.
  static constexpr int kFirstFormVariate = 11;
  // The hub tab the main menu opens on when the way back asked for it.
  static constexpr int kReturnHubTab = 3;

  ~GameUIScene() override;

  bool init() override;
  void update(float dt) override;

  engine::Node* getRootNode() const { return root_.get(); }

 private:
  void runFirstForm();

  engine::RefPtr<engine::Node> root_;
  engine::RefPtr<engine::KeyHandler> keys_;
};

}  // namespace moq
