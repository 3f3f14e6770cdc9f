// Animation costs: loading 200 ".actor" files of a hero's size, next to only reading the same files.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/BenchMain.h"
#include "component/editorData/AnimationData.h"
#include "engine/core/Assets.h"
#include "engine/core/Random.h"
#include "tools/content/formats/ActorWriter.h"

namespace {

constexpr int kFileCount = 200;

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
    for (int i = 0; i < kFileCount; ++i) {
      const engine::Bytes bytes = content::ActorWriter::write(realisticActor(uint64_t(i) + 1));
      const std::filesystem::path path = root_ / "ANIMATION" / ("actor" + std::to_string(i) + ".actor");
      std::FILE* out = std::fopen(path.c_str(), "wb");
      std::fwrite(bytes.data(), 1, bytes.size(), out);
      std::fclose(out);
      paths_.push_back(path.string());
      totalBytes_ += int64_t(bytes.size());
    }
  }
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

BENCHMARK(BM_LoadActorFiles)->Unit(benchmark::kMillisecond)->Repetitions(7);
BENCHMARK(BM_ReadActorFiles)->Unit(benchmark::kMillisecond)->Repetitions(7);

}  // namespace

RUCKWERK_BENCH_MAIN(bench::Comparison{"BM_LoadActorFiles", "BM_ReadActorFiles"})
