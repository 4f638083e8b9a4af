// Build Level of a project of 64 or 255 rooms of 20 x 20 sectors with doors,
// items and lights, against the TR4 test level. Each step's time is the
// time between its log line and the next one; the level's own SaveToFile of
// the same output is timed for comparison.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>

#include "build_projects.h"
#include "builder/pipeline.h"
#include "graphics/texture_store.h"
#include "level/profile.h"
#include "scene/room_ops.h"
#include "scene/session.h"
#include "scene/texture_file.h"
#include "script/keywords.h"
#include "support/levels_dir.h"

namespace {

using TClock = std::chrono::steady_clock;

// Times every step by its log line.
class TTimingHost : public TBuildHost {
 public:
  void OpenStatus() override {}
  void CloseStatus() override {}
  void SetStatusOnTop(bool) override {}
  void Log(const std::string& line) override {
    const TClock::time_point now = TClock::now();
    if (!current_.empty()) seconds[current_] += std::chrono::duration<double>(now - since_).count();
    // Count lines carry their number after the label; steps are the others.
    if (line.find_first_of("0123456789") == std::string::npos && line != " ") {
      current_ = line;
      since_ = now;
    }
  }
  void Finish() {
    Log("end");
    current_.clear();
  }
  void ShowMessageT(const std::string& text) override { messages.push_back(text); }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void SetBusy(bool) override {}
  void SaveProject() override {}
  TProgramRun RunProgram(const std::string&, const std::vector<std::string>&) override {
    TProgramRun run;
    run.Started = true;
    run.ExitCode = 0;
    return run;
  }

  std::map<std::string, double> seconds;
  std::vector<std::string> messages;

 private:
  std::string current_;
  TClock::time_point since_;
};

class TQuietLog : public TSessionLog {
 public:
  void AddLog(const std::string&) override {}
};

void BM_BuildLevel(benchmark::State& state) {
  SetLevelProfile(TLevelProfile::Editor);
  FillKeywordTable();
  const int rooms = static_cast<int>(state.range(0));
  TTestFolder folder;
  auto project = std::make_unique<tcuarto_list>();
  auto catalog = std::make_unique<TMoveableCatalog>();
  auto session = std::make_unique<TSession>(*project, *catalog);
  MakeLargeProject(*project, rooms);
  WriteTestPicture(folder.File("tex.bmp"), 256, 256);
  tr_scene& scene = session->MainScene;
  LoadTextureFile(TTextureFileTarget{TextureStore, *project, scene.RoomPageCount, scene.MeshTextureCount},
                  folder.File("tex.bmp"));
  TQuietLog quiet;
  if (!session->OpenBaseLevel(RealLevelPath("tr4-test.tr4"), std::string(GLOAMIX_SOURCE_DIR) + "/resources/",
                              quiet, nullptr)) {
    state.SkipWithError("the base level cannot be read");
    return;
  }
  const std::string out = folder.File("out.tr4");
  project->NewLevelFile.assign(out);
  TBuildOptions options;
  TTimingHost host;
  double build = 0, save = 0;
  for (auto _ : state) {
    // Every build packs the object textures again, as the first one does.
    scene.MeshTextureCount = 0;
    const TClock::time_point start = TClock::now();
    const TBuildResult result = BuildLevel(scene, host, options);
    host.Finish();
    build += std::chrono::duration<double>(TClock::now() - start).count();
    if (result != TBuildResult::Written) {
      state.SkipWithError(host.messages.empty() ? "the build failed" : host.messages.front().c_str());
      return;
    }
    Ttrlevel level;
    level.LoadFromFile(out);
    const TClock::time_point saving = TClock::now();
    level.SaveToFile(folder.File("again.tr4"));
    save += std::chrono::duration<double>(TClock::now() - saving).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["build_s"] = build / n;
  state.counters["save_s"] = save / n;
  state.counters["build_per_save"] = save > 0 ? build / save : 0;
  for (const auto& [step, seconds] : host.seconds) state.counters[step.substr(0, 40)] = seconds / n;
}
BENCHMARK(BM_BuildLevel)->Arg(64)->Arg(255)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
