// The cover ("fengmian"): the menu music, the fire particles, the skeletal hero in "or2", and the start
// button "bt1", which leads to the stage load once however often it is tapped. The banner is up already:
// the preload showed it on its way to the cover.
#pragma once

#include "component/ui/UICustomBase.h"

namespace moq {

class FormGameMainMenu : public kx::UICustomBase {
 public:
  static constexpr const char* kFormName = "fengmian";
  static constexpr const char* kMusic = "musics/readymenu.mp3";
  static constexpr const char* kParticle = "CodeUse/fire.plist";
  static constexpr int kParticleZOrder = 100;
  static constexpr const char* kSkeletonFile = "CodeUse/spine/ninjia.json";
  static constexpr const char* kSkeletonAtlas = "CodeUse/spine/ninjia.atlas";
  static constexpr const char* kSkeletonAnimation = "animation";
  static constexpr float kSkeletonScale = 0.5f;

  // The custom creator filed under ("fengmian", "fengmian").
  static void create(const kx::CustomControlCreateFuncParameters& parameters);

  bool initWith(const kx::CustomControlCreateFuncParameters& parameters) override;
  bool isStarting() const { return starting_; }

 private:
  void addSkeleton();
  void start();

  bool starting_ = false;
};

}  // namespace moq
