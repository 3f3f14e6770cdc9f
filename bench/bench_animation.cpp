// Animation costs. 1,000 clip players advancing one tick per frame (rebuilding their sprites only when the
// shown entry changes), next to a bare loop that only advances the same counters by the same rule: the
// cost per player per frame. And loading 200 ".actor" files of a fighter's size, next to only reading
// the same files. A third loop shows the floor under any player whose parts are sprite nodes: only the
// writes a rebuild cannot avoid, one per cache line of each part sprite.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/BenchMain.h"
#include "component/common/GlobleConfig.h"
#include "component/editorData/AnimationData.h"
#include "component/editorData/ClipAniPlayer.h"
#include "component/editorData/EditorDataManager.h"
#include "engine/core/Assets.h"
#include "engine/core/Random.h"
#include "engine/render/ActiveRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/RecordingRenderer.h"
#include "tools/content/formats/ActorWriter.h"

namespace {

constexpr int kFileCount = 200;
constexpr int kPlayerCount = 1000;
constexpr int kPlayerAnimations = 10;  // the players share the first files' animations, as a fight's fighters do

// About what a fighter carries: a few pictures (two with suits), a hundred clips, forty actions of about
// eight entries, two hundred frames of about eight parts, key-frame data on one entry in six.
content::ActorFile realisticActor(uint64_t seed) {
  engine::Random random(seed);
  content::ActorFile file;
  for (int i = 0; i < 6; ++i) {
    std::vector<std::string> suits;
    if (i < 2) suits = {"suit_" + std::to_string(i) + "_a", "suit_" + std::to_string(i) + "_b"};
    file.addImage("fighter_" + std::to_string(seed) + "_" + std::to_string(i) + ".png", suits);
  }
  for (int i = 0; i < 120; ++i) {
    file.addClip(random.uniformInt(0, 5), random.uniformInt(0, 480), random.uniformInt(0, 480),
                 random.uniformInt(8, 96), random.uniformInt(8, 96));
  }
  for (int i = 0; i < 200; ++i) {
    file.addCollisionBox(-20, -90, 20, 0);
    file.addAttackBox(0, -70, random.uniformInt(10, 80), -30);
  }
  for (int i = 0; i < 10; ++i) file.addStyle(random.uniformInt(0, 359), 100, random.uniformInt(50, 150), 0xC0FFFFFFu);
  for (int frame = 0; frame < 200; ++frame) {
    std::vector<content::ActorFile::Part> parts(size_t(random.uniformInt(4, 12)));
    for (content::ActorFile::Part& part : parts) {
      part.code = random.uniformInt(0, 7);
      part.clip = random.uniformInt(0, 119);
      part.x = random.uniformInt(-60, 60);
      part.y = random.uniformInt(-120, 0);
      part.style = random.uniformInt(0, 9) == 0 ? random.uniformInt(0, 9) : -1;
    }
    file.addFrame(parts, frame, frame);
  }
  for (int action = 0; action < 40; ++action) {
    std::vector<content::ActorFile::Entry> entries(size_t(random.uniformInt(4, 12)));
    for (content::ActorFile::Entry& entry : entries) {
      entry.duration = random.uniformInt(1, 6);
      entry.frame = random.uniformInt(0, 199);
      entry.sound = random.uniformInt(0, 9) == 0 ? random.uniformInt(0, 40) : -1;
      if (random.uniformInt(0, 5) == 0) {
        entry.base = {random.uniformInt(0, 3), random.uniformInt(0, 8), random.uniformInt(0, 4),
                      random.uniformInt(0, 20)};
        entry.custom = {{10, random.uniformInt(0, 5)}, {13, 4}, {14, 2}};
        entry.zones = {{0, 0, -80, 60, 40}};
      }
    }
    file.addAction(entries);
  }
  return file;
}

// The files on disk, written once per process.
class ActorFiles {
 public:
  static ActorFiles& shared() {
    static ActorFiles files;
    return files;
  }
  const std::vector<std::string>& paths() const { return paths_; }
  int64_t totalBytes() const { return totalBytes_; }

 private:
  ActorFiles() {
    root_ = std::filesystem::temp_directory_path() / ("ruckwerk-bench-animation-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_ / "ANIMATION");
    std::filesystem::create_directories(root_ / "vfs");
    engine::Image picture;
    picture.width = picture.height = 16;
    picture.rgba.assign(16 * 16 * 4, 200);
    const engine::Bytes png = picture.encodePng();
    for (int i = 0; i < kFileCount; ++i) {
      const content::ActorFile file = realisticActor(uint64_t(i) + 1);
      const engine::Bytes bytes = content::ActorWriter::write(file);
      const std::filesystem::path path = root_ / "ANIMATION" / ("actor" + std::to_string(i) + ".actor");
      write(path, bytes);
      paths_.push_back(path.string());
      totalBytes_ += int64_t(bytes.size());
      if (i >= kPlayerAnimations) continue;
      for (const content::ActorFile::Image& image : file.images) {
        write(root_ / "vfs" / image.file, png);
        for (const std::string& suit : image.suits) write(root_ / "vfs" / (suit + ".png"), png);
      }
    }
  }
  static void write(const std::filesystem::path& path, const engine::Bytes& bytes) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
  }

 public:
  const std::filesystem::path& root() const { return root_; }

 private:
  ~ActorFiles() {
    std::error_code error;
    std::filesystem::remove_all(root_, error);
  }

  std::filesystem::path root_;
  std::vector<std::string> paths_;
  int64_t totalBytes_ = 0;
};

void BM_LoadActorFiles(benchmark::State& state) {
  const ActorFiles& files = ActorFiles::shared();
  for (auto _ : state) {
    for (const std::string& path : files.paths()) {
      std::shared_ptr<kx::AnimationData> data = kx::AnimationData::createWithFileName(path);
      if (!data) state.SkipWithError("a file did not load");
      benchmark::DoNotOptimize(data.get());
    }
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * files.totalBytes());
}

void BM_ReadActorFiles(benchmark::State& state) {
  const ActorFiles& files = ActorFiles::shared();
  for (auto _ : state) {
    for (const std::string& path : files.paths()) {
      std::optional<engine::Bytes> bytes = engine::Assets::readFileAt(path);
      benchmark::DoNotOptimize(bytes->data());
    }
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * files.totalBytes());
}

// Players on the recording renderer, loaded from the benchmark's content folder; every tenth one
// flipped, every seventh playing backward, a few playing once (and then standing on their last entry).
class Players {
 public:
  Players() {
    engine::setActiveRenderer(&renderer_);
    engine::Assets::shared().setSearchPaths({ActorFiles::shared().root().string()});
    engine::Random random(7);
    for (int i = 0; i < kPlayerCount; ++i) {
      const std::string name = "actor" + std::to_string(i % kPlayerAnimations);
      const auto data = kx::EditorDataManager::getInstance().getAnimationDataBy(name);
      const int action = random.uniformInt(0, data->getActionCount() - 1);
      const auto state = i % 13 == 0 ? kx::AniPlayStateOnce : kx::AniPlayStateLoop;
      const auto type = i % 7 == 0 ? kx::AniPlayTypeBackward : kx::AniPlayTypeForward;
      engine::RefPtr<kx::ClipAniPlayer> player = kx::ClipAniPlayer::create(name, action, 0, false, state, type);
      player->setFlippedX(i % 10 == 0);
      players_.push_back(std::move(player));
    }
  }
  ~Players() {
    players_.clear();
    engine::setActiveRenderer(nullptr);
  }
  std::vector<engine::RefPtr<kx::ClipAniPlayer>>& all() { return players_; }

 private:
  engine::RecordingRenderer renderer_;
  std::vector<engine::RefPtr<kx::ClipAniPlayer>> players_;
};

// The argument is the tick scale: 1 as configured, or so large that no entry ever changes, which leaves
// the cost of the tick itself.
void BM_ClipPlayersTick(benchmark::State& state) {
  kx::GlobleConfig::getInstance().aniTickScale = float(state.range(0));
  Players players;
  for (auto& player : players.all()) player->update(0);  // the first sprites, as a newly placed fighter
  for (auto _ : state) {
    for (auto& player : players.all()) player->update(1.0f / 60);
  }
  state.counters["ns_per_player"] = benchmark::Counter(
      double(kPlayerCount), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The bound: the same counters advanced by the same rule, without a node, a sprite or a texture.
void BM_BareCountersTick(benchmark::State& state) {
  struct Counter {
    const kx::AnimationData* data;
    int action, sequence, length;
    float elapsed;
    bool backward, loop, over;
  };
  kx::GlobleConfig::getInstance().aniTickScale = float(state.range(0));
  Players players;
  std::vector<Counter> counters;
  for (auto& player : players.all()) {
    counters.push_back({player->getAnimationData().get(), player->getActionID(), player->getSequenceID(),
                        player->getSequenceCount(), 0.0f, player->getPlayType() == kx::AniPlayTypeBackward,
                        player->getPlayState() == kx::AniPlayStateLoop, false});
  }
  const float tickScale = kx::GlobleConfig::getInstance().aniTickScale;
  for (auto _ : state) {
    for (Counter& c : counters) {
      const kx::AnimationData::Entry* entry = c.data->getSequenceEntry(c.action, c.sequence);
      c.elapsed += 1.0f;
      if (c.elapsed < tickScale * float(entry ? entry->duration : 0)) continue;
      c.elapsed = 0;
      if (!c.backward) {
        if (c.loop) {
          c.sequence = c.length > 0 ? (c.sequence + 1) % c.length : 0;
        } else if (c.sequence + 1 < c.length) {
          ++c.sequence;
        } else {
          c.over = true;
        }
      } else if (c.loop) {
        c.sequence = c.sequence > 0 ? c.sequence - 1 : std::max(c.length - 1, 0);
      } else if (c.sequence > 0) {
        --c.sequence;
      } else {
        c.over = true;
      }
    }
    benchmark::DoNotOptimize(counters.data());
  }
  state.counters["ns_per_player"] = benchmark::Counter(
      double(kPlayerCount), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The least any player must do whose parts are sprite nodes: the same counters, and on every entry
// change one write to each of the two cache lines of every part sprite a rebuild sets (the node's
// transform, the image node's texture fields), with nothing computed. Far above the bare loop, this is
// the memory cost of the sprites themselves.
void BM_SpriteTouchFloor(benchmark::State& state) {
  struct Counter {
    const kx::AnimationData* data;
    const std::vector<engine::RefPtr<engine::ImageNode>>* sprites;
    int action, sequence, length;
    float elapsed;
  };
  kx::GlobleConfig::getInstance().aniTickScale = 1.0f;
  Players players;
  for (auto& player : players.all()) player->update(0);
  std::vector<Counter> counters;
  for (auto& player : players.all()) {
    counters.push_back({player->getAnimationData().get(), &player->getPlayerChildrenVec(), player->getActionID(),
                        player->getSequenceID(), player->getSequenceCount(), 0.0f});
  }
  float touch = 0;
  for (auto _ : state) {
    for (Counter& c : counters) {
      const kx::AnimationData::Entry* entry = c.data->getSequenceEntry(c.action, c.sequence);
      c.elapsed += 1.0f;
      if (c.elapsed < float(entry ? entry->duration : 0)) continue;
      c.elapsed = 0;
      c.sequence = c.length > 0 ? (c.sequence + 1) % c.length : 0;
      const kx::AnimationData::Entry* next = c.data->getSequenceEntry(c.action, c.sequence);
      const kx::AnimationData::Frame* frame = c.data->getFrame(next ? next->frameID : 0);
      const int parts = frame ? std::min(frame->partCount, int(c.sprites->size())) : 0;
      touch += 1.0f;
      for (int slot = 0; slot < parts; ++slot) {
        engine::ImageNode& sprite = *(*c.sprites)[size_t(slot)];
        sprite.setPosition(touch, touch);
        sprite.setFlippedX(slot & 1);
      }
    }
    benchmark::DoNotOptimize(counters.data());
  }
  state.counters["ns_per_player"] = benchmark::Counter(
      double(kPlayerCount), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_ClipPlayersTick)->Arg(1)->Arg(1000000)->Unit(benchmark::kMicrosecond)->Repetitions(7);
BENCHMARK(BM_BareCountersTick)->Arg(1)->Arg(1000000)->Unit(benchmark::kMicrosecond)->Repetitions(7);
BENCHMARK(BM_SpriteTouchFloor)->Unit(benchmark::kMicrosecond)->Repetitions(7);
BENCHMARK(BM_LoadActorFiles)->Unit(benchmark::kMillisecond)->Repetitions(7);
BENCHMARK(BM_ReadActorFiles)->Unit(benchmark::kMillisecond)->Repetitions(7);

}  // namespace

RUCKWERK_BENCH_MAIN(bench::Comparison{"BM_ClipPlayersTick/1", "BM_BareCountersTick/1", false},
                    bench::Comparison{"BM_ClipPlayersTick/1000000", "BM_BareCountersTick/1000000", false},
                    bench::Comparison{"BM_SpriteTouchFloor", "BM_BareCountersTick/1", false},
                    bench::Comparison{"BM_LoadActorFiles", "BM_ReadActorFiles"})
