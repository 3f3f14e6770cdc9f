// A test base for the animation players: a private content folder that is the only search path, with
// animations, pictures, the scene table (class id to animation name, additive pictures) and the sound
// table written into it; fresh managers; a running scene on the recording renderer; and a stand-in audio
// player that writes down which sounds were started.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "component/common/GlobleConfig.h"
#include "component/editorData/BaseAniPlayer.h"
#include "component/editorData/EditorDataManager.h"
#include "component/editorData/SceneCommonDataManager.h"
#include "component/editorData/SoundManager.h"
#include "engine/audio/AudioOut.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/Scene.h"
#include "engine/core/TaskQueue.h"
#include "engine/render/Image.h"
#include "engine/render/TextureStore.h"
#include "tests/support/TestFiles.h"
#include "tools/content/formats/ActorWriter.h"
#include "tools/content/formats/MusicTableFormat.h"
#include "tools/content/formats/SceneConfigWriter.h"
#include "tools/content/formats/SkeletonCompanionWriter.h"

namespace ani_test {

// Remembers the path of every effect started.
class EffectLog : public engine::AudioOut {
 public:
  std::vector<std::string> effects;

  EffectId playEffect(const std::string& path, bool, float, float, float) override {
    effects.push_back(path);
    return EffectId(effects.size());
  }
  void stopEffect(EffectId) override {}
  void stopAllEffects() override {}
  void preloadEffect(const std::string&) override {}
  void unloadEffect(const std::string&) override {}
  void preloadMusic(const std::string&) override {}
  void playMusic(const std::string&, bool) override {}
  void pauseMusic() override {}
  void resumeMusic() override {}
  void stopMusic() override {}
  bool isMusicPlaying() const override { return false; }
  void update(float) override {}
};

// A content folder that is the only search path, fresh managers and a stand-in audio player, for as
// long as the object lives.
class AnimationContent {
 public:
  AnimationContent() {
    engine::AudioOut::install(effects_);
    resetManagers();
    engine::Assets::shared().setSearchPaths({dir_.str()});
  }
  ~AnimationContent() {
    engine::TaskQueue::main().clear();
    engine::TextureStore::shared().clear();
    resetManagers();
    engine::Assets::shared().reset();
    engine::AudioOut::install(nullptr);
  }
  AnimationContent(const AnimationContent&) = delete;
  AnimationContent& operator=(const AnimationContent&) = delete;

  void addAnimation(const std::string& name, const content::ActorFile& file) {
    dir_.write("ANIMATION/" + name + ".actor", content::ActorWriter::write(file));
  }
  void addAnimation(const std::string& name, const engine::Bytes& bytes) {
    dir_.write("ANIMATION/" + name + ".actor", bytes);
  }
  // A skeletal animation: its atlas and skeleton under EFFECT/, its companion file under ANIMATION/.
  void addSkeleton(const std::string& name, const std::string& atlas, const std::string& json,
                   const content::SkeletonCompanionFile& companion) {
    dir_.write("EFFECT/" + name + ".atlas", atlas);
    dir_.write("EFFECT/" + name + ".json", json);
    dir_.write("ANIMATION/" + name + ".sp", content::writeSkeletonCompanion(companion));
  }
  // A picture under vfs/, straight alpha, rows top to bottom.
  void addPicture(const std::string& file, const engine::Image& image) { dir_.write("vfs/" + file, image.encodePng()); }
  // A plain picture of one colour.
  void addPicture(const std::string& file, int width, int height, engine::Color4B color = {255, 255, 255, 255}) {
    engine::Image image;
    image.width = width;
    image.height = height;
    for (int i = 0; i < width * height; ++i) image.rgba.insert(image.rgba.end(), {color.r, color.g, color.b, color.a});
    addPicture(file, image);
  }
  // Class i shows animation names[i]; the listed pictures are drawn additively.
  void setScenes(const std::vector<std::string>& names, const std::vector<std::string>& additive = {}) {
    content::SceneConfigSource source;
    for (const std::string& name : names) source.classes.push_back({0, 0, 0, 0, name});
    for (const std::string& picture : additive) source.pictures.push_back({picture, 1});
    dir_.write("Scene/scene.config", content::writeSceneConfig(source));
    kx::SceneCommonDataManager::getInstance().initWithFile("Scene/scene.config");
  }
  // Sound id i is names[i].
  void setSounds(const std::vector<std::string>& names) {
    dir_.write("Scene/music.bin", content::writeMusicTable(names));
    kx::SoundManager::getInstance().initWithFile("Scene/music.bin");
  }
  const std::vector<std::string>& effects() const { return effects_->effects; }
  const testing_support::TempDir& dir() const { return dir_; }

 private:
  static void resetManagers() {
    kx::EditorDataManager::resetInstance();
    kx::SceneCommonDataManager::resetInstance();
    kx::SoundManager::resetInstance();
    kx::GlobleConfig::resetInstance();
    kx::BaseAniPlayer::clearPlayerTypeCache();
  }

  testing_support::TempDir dir_;
  std::shared_ptr<EffectLog> effects_ = std::make_shared<EffectLog>();
};

// The content folder and a running scene on the recording renderer.
class AniPlayerFixture : public ::testing::Test, public AnimationContent {
 protected:
  AniPlayerFixture() {
    app_.runWithScene(scene_);
    app_.step(1);
  }
  ~AniPlayerFixture() override { scene_->removeAllChildren(); }

  // One frame of the application: updates, tasks, then the visit.
  void frame() { app_.step(1); }
  engine::Scene& scene() { return *scene_; }

  engine::Application app_;
  engine::RefPtr<engine::Scene> scene_ = engine::Scene::create();
};

// An entry of the given duration showing a frame.
inline content::ActorFile::Entry entry(int duration, int frame = 0) {
  content::ActorFile::Entry e;
  e.duration = duration;
  e.frame = frame;
  return e;
}

}  // namespace ani_test
