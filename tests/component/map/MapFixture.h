// Maps for the map manager and ground layer tests: a map written with the content tool's writers and
// loaded through the real loaders, with textures made on the recording renderer of a running scene.
#pragma once

#include <gtest/gtest.h>

#include "component/camera/CameraManager.h"
#include "component/map/MapManager.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureStore.h"
#include "tests/support/TestFiles.h"
#include "tools/content/formats/MapWriter.h"

namespace map_fixture {

class MapFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    kx::MapManager::resetInstance();
    kx::CameraManager::resetInstance();
    engine::Assets::shared().setSearchPaths({dir.str()});
    app.runWithScene(scene);
    source.mapItems = "gr";
    source.buildItems = "bi";
    source.width = 100;
    source.height = 15;
    items.pictures = {"tiles", "rocks"};
    items.modules = {{0, 0, 0, 32, 32}, {0, 32, 0, 32, 32}, {1, 0, 0, 32, 32}};
    items.tiles = {{0, 0}, {1, 0}, {2, 0}};
    builds.pictures = {"house"};
    builds.modules = {{0, 0, 0, 40, 60}, {0, 40, 0, 20, 10}};
    builds.builds = {{{}, {{0, 0, -60, 0}}}, {{}, {{1, 5, -10, 1}, {0, 30, -60, 4}}}};
  }
  void TearDown() override {
    kx::MapManager::resetInstance();
    kx::CameraManager::resetInstance();
    engine::TextureStore::shared().clear();
    engine::Assets::shared().reset();
  }

  // Writes the three files and loads them through the manager; every picture gets a texture of the
  // given size unless a test leaves it out.
  kx::MapManager& load(int textureWidth = 64, int textureHeight = 64) {
    dir.write("MAP/level.map", content::writeMap(source));
    dir.write("MAP/gr.mitem", content::writeMapItems(items));
    dir.write("MAP/bi.bitem", content::writeBuildItems(builds));
    kx::MapManager& map = kx::MapManager::getInstance();
    map.MapData::initWithFile("MAP/level.map");
    map.initMapItemDataWithFile("MAP/gr.mitem");
    map.initBuildItemDataWithFile("MAP/bi.bitem");
    for (const auto* names : {&map.mapItemPictures, &map.buildItemPictures}) {
      for (const std::string& name : *names) {
        if (!missing.count(name)) map.textures[name] = texture(textureWidth, textureHeight);
      }
    }
    return map;
  }

  engine::RefPtr<engine::Texture> texture(int w, int h) {
    return engine::Texture::create(app.renderer(), w, h, nullptr);
  }
  engine::RecordingRenderer& recorder() { return static_cast<engine::RecordingRenderer&>(app.renderer()); }
  // Places the roots under the scene and runs one frame.
  const std::vector<engine::RecordingRenderer::Draw>& frame() {
    app.step(1);
    return recorder().draws();
  }
  static content::MapLayerSource groundLayer(int width, int height, int value) {
    content::MapLayerSource layer;
    layer.tiles = content::filledGrid(width, height, value);
    return layer;
  }

  testing_support::TempDir dir;
  engine::Application app;
  engine::RefPtr<engine::Scene> scene = engine::Scene::create();
  content::MapSource source;
  content::MapItemSource items;
  content::BuildItemSource builds;
  std::set<std::string> missing;
};

}  // namespace map_fixture
