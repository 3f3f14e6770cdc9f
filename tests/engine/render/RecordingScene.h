// A running scene on the recording renderer: tests add nodes, run a frame and read the commands drawn.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/TextureStore.h"

namespace recording {

class RecordingScene : public ::testing::Test {
 protected:
  void SetUp() override { app_.runWithScene(scene_); }
  void TearDown() override { engine::TextureStore::shared().clear(); }

  const std::vector<engine::RecordingRenderer::Draw>& frame() {
    app_.step(1);
    return recorder().draws();
  }
  engine::RecordingRenderer& recorder() { return static_cast<engine::RecordingRenderer&>(app_.renderer()); }
  engine::RefPtr<engine::Texture> texture(int w, int h) {
    return engine::Texture::create(app_.renderer(), w, h, nullptr);
  }

  engine::Application app_;
  engine::RefPtr<engine::Scene> scene_ = engine::Scene::create();
};

}  // namespace recording
