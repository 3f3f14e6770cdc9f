// The demo's forms as built into the build's assets folder, shown one at a time by the form view through
// the real loaders and drawn headless by the GLES2 renderer at half size.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "component/editorData/MultiLanguageManager.h"
#include "component/editorData/NodeActionDataManager.h"
#include "component/ui/UIManager.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/InputRouter.h"
#include "engine/core/TaskQueue.h"
#include "engine/render/TextureStore.h"
#include "engine/text/FontLibrary.h"
#include "game/ui/FormView.h"
#include "tests/support/GoldenScene.h"
#include "tests/support/TestFiles.h"

namespace form_test {

class DemoFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    using testing_support::builtAssets;
    ASSERT_TRUE(std::filesystem::is_regular_file(builtAssets() / "UI" / "uiform.bin")) << builtAssets();
    engine::Assets::shared().setSearchPaths({builtAssets().string()});
    resetManagers();
    ASSERT_TRUE(screen_.open());
    app_ = &screen_.app();
    moq::FormView::loadUI();
  }
  void TearDown() override {
    view_.reset();
    screen_.close();
    engine::TaskQueue::main().clear();
    resetManagers();
    engine::TextureStore::shared().clear();
    engine::Assets::shared().reset();
    engine::InputRouter::shared().reset();
  }
  static void resetManagers() {
    kx::UIManager::resetInstance();
    kx::NodeActionDataManager::resetInstance();
    kx::MultiLanguageManager::resetInstance();
    engine::FontLibrary::shared().setLanguage("");
  }

  void show(const std::string& form) {
    view_ = moq::FormView::create(form);
    ASSERT_TRUE(view_);
    app_->runWithScene(view_);
  }
  engine::Image frame() { return screen_.frame(); }

  golden::DemoScreen screen_;
  engine::Application* app_ = nullptr;
  engine::RefPtr<moq::FormView> view_;
};

}  // namespace form_test
