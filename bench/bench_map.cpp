// The map's hot paths. Drawing: a ground layer 2,000 tiles wide while the camera scrolls along it,
// next to a map 30 tiles wide drawn the same way; a frame must cost the same for both, since only the
// columns on screen are drawn. Loading: making the 2,000 placed objects of a scene file (each with its
// animation player), next to adding 2,000 bare nodes to a root.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "bench/support/BenchMain.h"
#include "component/camera/CameraManager.h"
#include "component/editorData/InputStream.h"
#include "component/editorData/SceneDataManager.h"
#include "component/map/MapManager.h"
#include "component/object/GameObjectManager.h"
#include "engine/core/Assets.h"
#include "engine/core/Mat4.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/Texture.h"
#include "game/object/GameObject.h"
#include "tools/content/formats/ActorWriter.h"
#include "tools/content/formats/MapWriter.h"
#include "tools/content/formats/SceneFileWriter.h"

namespace {

// Takes every command and keeps nothing, so the measurement is the scene's own work.
class NullRenderer : public engine::RecordingRenderer {
 public:
  void draw(const engine::DrawCommand& command) override { vertices += command.vertices.size(); }
  size_t vertices = 0;
};

NullRenderer& renderer() {
  static NullRenderer instance;
  return instance;
}

// A map `width` tiles wide and 15 high, every cell a tile of one picture, loaded into the manager.
void loadMap(int width) {
  content::MapSource source;
  source.mapItems = "tiles";
  source.buildItems = "builds";
  source.width = width;
  source.height = 15;
  content::MapLayerSource ground;
  ground.tiles = content::filledGrid(width, 15, 0);
  for (int row = 0; row < 15; ++row) {
    for (int column = row % 2; column < width; column += 2)
      ground.tiles[static_cast<size_t>(row)][static_cast<size_t>(column)] = 1;
  }
  source.layers = {ground};
  content::MapItemSource items;
  items.pictures = {"tiles"};
  items.modules = {{0, 0, 0, 32, 32}, {0, 32, 0, 32, 32}};
  items.tiles = {{0, 0}, {1, 4}};
  kx::MapManager::resetInstance();
  kx::MapManager& map = kx::MapManager::getInstance();
  kx::InputStream mapBytes(content::writeMap(source));
  kx::InputStream itemBytes(content::writeMapItems(items));
  kx::InputStream buildBytes(content::writeBuildItems({}));
  map.readMapFile(mapBytes);
  map.readMapItemFile(itemBytes);
  map.readBuildItemFile(buildBytes);
  map.textures["tiles"] = engine::Texture::create(renderer(), 64, 32, nullptr);
  map.createMapLayer();
}

void BM_DrawScrollingMap(benchmark::State& state, int width) {
  loadMap(width);
  kx::MapManager& map = kx::MapManager::getInstance();
  kx::CameraManager::resetInstance();
  kx::CameraManager& camera = kx::CameraManager::getInstance();
  engine::RefPtr<engine::Node> world = kx::CameraManager::createWorldNode();
  world->addChild(map.getBackRoot());
  engine::DrawContext context(renderer());
  const float span = static_cast<float>(map.getMapWidthByPixel()) - 854.0f;
  float offset = 0.0f;
  renderer().vertices = 0;
  for (auto _ : state) {
    // Back and forth across the map, 8 pixels a frame.
    offset += 8.0f;
    if (offset > span) offset = 0.0f;
    camera.offsetX = offset;
    map.doLogic();
    world->visit(context, engine::Mat4());
  }
  state.counters["vertices/frame"] =
      benchmark::Counter(static_cast<double>(renderer().vertices) / static_cast<double>(state.iterations()));
  world->removeAllChildren();
  kx::MapManager::resetInstance();
}
BENCHMARK_CAPTURE(BM_DrawScrollingMap, 2000_tiles_wide, 2000);
BENCHMARK_CAPTURE(BM_DrawScrollingMap, 30_tiles_wide, 30);

constexpr int kPlacedObjects = 2000;

// The scene file of 2,000 placed objects of one animated class, and its animation in a content folder.
void loadScene() {
  static const std::filesystem::path folder = [] {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "ruckwerk_bench_map";
    std::filesystem::create_directories(path / "ANIMATION");
    content::ActorFile file;
    file.addImage("bench_object.png");
    file.addClip(0, 0, 0, 16, 16);
    content::ActorFile::Part part;
    file.addFrame({part, part}, file.addCollisionBox(-8, -16, 8, 0), file.addAttackBox(0, 0, -1, 0));
    content::ActorFile::Entry entry;
    entry.duration = 4;
    file.addAction({entry, entry});
    const engine::Bytes bytes = content::ActorWriter::write(file);
    std::ofstream(path / "ANIMATION" / "bench_object.actor", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }();
  engine::Assets::shared().setSearchPaths({folder.string()});
  content::SceneFileSource scene;
  scene.classes = {{1, 0, 0, "bench_object"}};
  for (int i = 0; i < kPlacedObjects; ++i) {
    std::vector<int16_t> info(14, 0);
    info[2] = 0x10;
    info[7] = static_cast<int16_t>(i * 3);
    info[8] = static_cast<int16_t>(300 + i % 150);
    info[9] = static_cast<int16_t>(i * 3 - 100);
    info[11] = static_cast<int16_t>(i * 3 + 100);
    scene.actors.push_back({{}, 0, info, 0});
  }
  kx::InputStream in(content::writeSceneFile(scene));
  kx::SceneDataManager::getInstance().initWithSceneStream(in, "Scene/bench.sc");
}

void BM_CreatePlacedObjects(benchmark::State& state) {
  loadScene();
  kx::GameObjectManager& objects = kx::GameObjectManager::getInstance();
  for (auto _ : state) {
    engine::RefPtr<engine::Node> root = engine::Node::create();
    objects.clear();
    moq::GameObject::registerObjectClasses(objects);
    objects.setRootNode(root.get());
    objects.createAndAddAllSceneGameObejctToSceneNode();
    benchmark::DoNotOptimize(objects.allObjects.size());
    state.PauseTiming();
    objects.clear();
    root.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CreatePlacedObjects);

void BM_AddBareNodes(benchmark::State& state) {
  for (auto _ : state) {
    engine::RefPtr<engine::Node> root = engine::Node::create();
    for (int i = 0; i < kPlacedObjects; ++i) {
      engine::RefPtr<engine::Node> node = engine::Node::create();
      node->setPosition(static_cast<float>(i * 3), 180.0f);
      root->addChild(node);
    }
    benchmark::DoNotOptimize(root->children().size());
    state.PauseTiming();
    root.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AddBareNodes);

}  // namespace

RUCKWERK_BENCH_MAIN({"BM_DrawScrollingMap/2000_tiles_wide", "BM_DrawScrollingMap/30_tiles_wide", false},
                    {"BM_CreatePlacedObjects", "BM_AddBareNodes", false})
