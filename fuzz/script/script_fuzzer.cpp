// Compiles arbitrary text as a trigger script into small real levels of
// every generation, and checks that the levels stay consistent: the result
// is 0 or -1 with a message, every list stays within its capacity and every
// sector points into the floor data.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "level/level.h"
#include "level/profile.h"
#include "script/compiler.h"
#include "script/keywords.h"
#include "script/state.h"

namespace {

std::string LevelPath(const char* name) {
  const char* dir = std::getenv("GLOAMIX_LEVELS");
  return std::string(dir != nullptr && *dir != 0 ? dir : GLOAMIX_LEVELS_DIR) + "/" + name;
}

// The levels are read once; each input compiles into fresh copies.
const std::vector<Ttrlevel>& Levels() {
  static const std::vector<Ttrlevel> levels = [] {
    std::vector<Ttrlevel> loaded;
    for (const char* name : {"tr1-test.phd", "tr2-test.tr2", "tr3-test.tr2", "tr4-test.tr4", "trc-test.trc"}) {
      Ttrlevel level;
      if (level.LoadFromFile(LevelPath(name)) != kLevelReadOk) __builtin_trap();
      // What a script never touches is left out, so each copy stays small.
      for (std::vector<uint8_t>* bulk : {&level.Pages8, &level.Pages16, &level.Pages32, &level.PagesMisc,
                                         &level.SampleData, &level.DemoData}) {
        bulk->clear();
      }
      level.MeshData.clear();
      level.Frames.clear();
      loaded.push_back(level);
    }
    return loaded;
  }();
  return levels;
}

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void CheckLevel(const Ttrlevel& level) {
  Check(level.FloorData.size() == level.NumFloorData);
  Check(level.ItemsTR1.size() == level.NumItems && level.Items.size() == level.NumItems);
  Check(level.Cameras.size() == level.NumCameras);
  Check(level.SoundSources.size() == level.NumSoundSources);
  for (const troom& room : level.Rooms) {
    Check(room.NumLights <= kRoomMaxLights);
    Check(room.NumStatics <= RoomStaticCapacity());
    const std::size_t sectors = std::size_t{room.NumXSectors} * room.NumZSectors;
    for (std::size_t i = 0; i < sectors && i < kRoomMaxSectors; ++i) {
      Check(room.Sectors[i].FloorDataIndex < level.NumFloorData || room.Sectors[i].FloorDataIndex == 0);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FillKeywordTable();
  Levels();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const Ttrlevel& base : Levels()) {
    Ttrlevel level = base;
    const int32_t result = CompileScriptText(text, level);
    Check(result == 0 || (result == -1 && !ScriptError.empty()));
    CheckLevel(level);
  }
  return 0;
}
