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
  int32_t RunProgram(const std::string&, const std::vector<std::string>&) override { return 0; }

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

// A grid of rooms of 20 x 20 sectors, each joined to the next along x by a
// door, with a light and two items per room.
void MakeLargeProject(tcuarto_list& p, int rooms) {
  p = tcuarto_list{};
  p.Rooms.resize(static_cast<std::size_t>(rooms) + 1 + kSpareRoomSlots);
  p.RoomCount = static_cast<uint8_t>(rooms);
  p.StartSector = {1, 5, 5};
  const TBuildProject sample = std::move(MakeBuildProjects()[0]);
  const tcuarto_sector textured = sample.Project.Rooms[1].Sectors[2][2];
  for (int r = 1; r <= rooms; ++r) {
    tcuarto& room = p.Rooms[static_cast<std::size_t>(r)];
    room.Width = 20;
    room.Depth = 20;
    room.Height = 4;
    room.X = 1 + ((r - 1) % 16) * 18;
    room.Z = 1 + ((r - 1) / 16) * 22;
    room.Y = 20;
    room.AmbientLevel = 10;
    room.AmbientColour = 0x00C0C0C0;
    room.LaraLight = -1;
    room.SpotLight = -1;
    ResetRoom(room);
    for (int x = 1; x <= 20; ++x) {
      for (int z = 1; z <= 20; ++z) {
        tcuarto_sector& s = room.Sectors[static_cast<std::size_t>(x)][static_cast<std::size_t>(z)];
        s.WallFaces = textured.WallFaces;
        s.FloorFace = textured.FloorFace;
        s.CeilingFace = textured.CeilingFace;
        if ((x + z) % 7 == 0 && x > 1 && x < 20 && z > 1 && z < 20) s.FloorClicks = 1;
      }
    }
    room.LightCount = 1;
    room.Lights[1].Row = 10;
    room.Lights[1].Column = 10;
    room.Lights[1].Height = 4;
    room.Lights[1].Colour = 0x00FFFFFF;
    room.Lights[1].Brightness = 20;
    room.Lights[1].FallOff = 10;
    room.Lights[1].AffectFaces = 1;
  }
  // Doors between neighbours in a row of the grid (two-sector overlap).
  for (int r = 1; r < rooms; ++r) {
    if (r % 16 == 0) continue;
    tcuarto& a = p.Rooms[static_cast<std::size_t>(r)];
    tcuarto& b = p.Rooms[static_cast<std::size_t>(r + 1)];
    for (int z = 5; z <= 7; ++z) {
      a.Sectors[20][static_cast<std::size_t>(z)].WallDoorRoom = static_cast<uint8_t>(r + 1);
      a.Sectors[20][static_cast<std::size_t>(z)].Floor = 0;
      b.Sectors[1][static_cast<std::size_t>(z)].WallDoorRoom = static_cast<uint8_t>(r);
      b.Sectors[1][static_cast<std::size_t>(z)].Floor = 0;
    }
  }
  p.ItemCount = static_cast<int16_t>(std::min(2 * rooms, kMaxItems));
  for (int i = 1; i <= p.ItemCount; ++i) {
    tproject_item& item = p.Items[static_cast<std::size_t>(i)];
    item.Id = static_cast<uint32_t>(i);
    item.Room = static_cast<int16_t>((i + 1) / 2);
    item.Column = static_cast<int16_t>(4 + 6 * (i % 2));
    item.Row = 12;
    item.Moveable = 0;
  }
}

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
