// The whole Texgrind run per real level file, and its parts measured in the
// same run: loading, parsing the meshes, repacking (filing, packing, page
// building, rewriting) and saving. The repack should cost no more than
// loading plus saving.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "level/level.h"
#include "level/mesh_list.h"
#include "level/profile.h"
#include "texgrind/job.h"
#include "texgrind/repacker.h"

namespace fs = std::filesystem;

namespace {

const char* const kFiles[] = {"tr1-cutscene.phd", "tr1-altroom.phd", "tr1-test.phd", "tr1-full.phd", "tr2-test.tr2",
                              "tr3-test.tr2",     "tr4-test.tr4",    "trc-test.trc", "trc-lake.trc"};

std::string LevelPath(const std::string& name) {
  const char* dir = std::getenv("GLOAMIX_LEVELS");
  return std::string(dir != nullptr && *dir != '\0' ? dir : GLOAMIX_LEVELS_DIR) + "/" + name;
}

fs::path OutPath(const std::string& name) {
  return fs::temp_directory_path() / ("texgrind-bench-" + std::to_string(::getpid()) + "-" + name);
}

void Load(benchmark::State& state, const std::string& name) {
  for (auto _ : state) {
    Ttrlevel level;
    if (level.LoadFromFile(LevelPath(name)) != kLevelReadOk) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(level.NumPages);
  }
}

void Save(benchmark::State& state, const std::string& name) {
  Ttrlevel level;
  if (level.LoadFromFile(LevelPath(name)) != kLevelReadOk) state.SkipWithError("load failed");
  const fs::path out = OutPath(name);
  for (auto _ : state) {
    if (level.SaveToFile(out.string()) != kLevelSaveOk) state.SkipWithError("save failed");
  }
  fs::remove(out);
}

// The repack itself: filing, packing, page building and rewriting (with the
// reference check), on a loaded level whose meshes are parsed.
void Repack(benchmark::State& state, const std::string& name) {
  Ttrlevel loaded;
  if (loaded.LoadFromFile(LevelPath(name)) != kLevelReadOk) state.SkipWithError("load failed");
  for (auto _ : state) {
    state.PauseTiming();
    auto level = std::make_unique<Ttrlevel>(loaded);
    auto meshes = std::make_unique<Tmesh_list>();
    meshes->Meshes.reserve(level->NumMeshPointers);
    Ttrlevel::ParseMeshes(*meshes, *level, 0);
    state.ResumeTiming();
    TTextureRepacker repacker(*level, *meshes);
    if (repacker.OptimizeTextures() != TRepackResult::Done) state.SkipWithError("repack failed");
    state.PauseTiming();
    level.reset();
    meshes.reset();
    state.ResumeTiming();
  }
}

// The job's step before the repack: the level's meshes parsed into the list.
void ParseMeshes(benchmark::State& state, const std::string& name) {
  Ttrlevel level;
  if (level.LoadFromFile(LevelPath(name)) != kLevelReadOk) state.SkipWithError("load failed");
  for (auto _ : state) {
    Tmesh_list meshes;
    meshes.Meshes.reserve(level.NumMeshPointers);
    Ttrlevel::ParseMeshes(meshes, level, 0);
    benchmark::DoNotOptimize(meshes.Count);
  }
}

// The program's job: load, repack, save.
void WholeRun(benchmark::State& state, const std::string& name) {
  const fs::path out = OutPath(name);
  TTexgrindView quiet;
  for (auto _ : state) {
    if (RunTexgrindJob({LevelPath(name), out.string()}, quiet) != kTexgrindWritten) state.SkipWithError("run failed");
  }
  fs::remove(out);
}

int Register() {
  SetLevelProfile(TLevelProfile::Repacker);
  for (const char* file : kFiles) {
    const std::string name = file;
    benchmark::RegisterBenchmark(("Load/" + name).c_str(), Load, name)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Save/" + name).c_str(), Save, name)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("ParseMeshes/" + name).c_str(), ParseMeshes, name)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Repack/" + name).c_str(), Repack, name)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("WholeRun/" + name).c_str(), WholeRun, name)->Unit(benchmark::kMillisecond);
  }
  return 0;
}

const int registered = Register();

}  // namespace
