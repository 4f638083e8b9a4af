/*
 * Builds small levels in memory for the script compiler tests and wraps the compiler, its error
 * text and the file system for them. MakeLevel fills every room and sector with fixed,
 * position-dependent values and one word of floor data, and MakeTriggerLevel adds items and
 * cameras to that level. Sector and SectorList then read back which list a compile gave a sector
 * and what that list holds. Compile and Error go through the compiler's shared state, so Error
 * only reports on the most recent Compile.
 */
#include "script_test_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "level/build/floordata.h"
#include "level/build/sectors.h"
#include "script/compiler.h"
#include "script/state.h"
#include "support/levels_dir.h"

namespace script_test {

// For (4, 5) this gives -14; with columns 1 to 6 and rows 1 to 7 the value stays between -3 and
// -20, inside int8_t.
int8_t MadeFloor(int32_t column, int32_t row) { return static_cast<int8_t>(-(column + 2 * row)); }

Ttrlevel MakeLevel(int32_t code) {
  Ttrlevel level;
  level.VersionCode = code;
  level.SetRoomCount(10);
  for (int32_t r = 1; r <= 10; ++r) {
    troom& room = level.Rooms[static_cast<std::size_t>(r - 1)];
    room.X = r * 10240;
    room.Z = r * 2048;
    room.NumXSectors = 6;
    room.NumZSectors = 7;
    room.AlternateRoom = -1;
    room.Ambient = {0x00, 0x14};
    for (int32_t c = 1; c <= 6; ++c) {
      for (int32_t z = 1; z <= 7; ++z) {
        // Sectors are stored column by column, 7 rows to a column: (c, z) = (4, 5) lands at 3 * 7
        // + 4 = 25.
        troom_sector& s = room.Sectors[static_cast<std::size_t>((c - 1) * 7 + (z - 1))];
        s = {0, 0xFFFF, 255, MadeFloor(c, z), 255, -20};
      }
    }
  }
  // The single word makes the first appended list start at index 1, so the index 0 that every
  // sector starts with stands apart from any appended list.
  level.SetFloorDataLength(1);
  level.SetMoveableCount(kMadeObjects);
  for (uint32_t m = 0; m < kMadeObjects; ++m) level.Moveables[m].ObjectId = m + 1;
  level.SetStaticMeshCount(kMadeObjects + 1);
  for (uint32_t s = 0; s <= kMadeObjects; ++s) level.StaticMeshes[s].Id = s;
  return level;
}

Ttrlevel MakeTriggerLevel(int32_t code) {
  Ttrlevel level = MakeLevel(code);
  level.SetItemCount(kMadeItems);
  level.SetCameraCount(kMadeCameras);
  return level;
}

const troom_sector& Sector(const Ttrlevel& level, int32_t room, int32_t column, int32_t row) {
  const troom_sector* s = SectorAt(level.Rooms.at(static_cast<std::size_t>(room - 1)), column, row);
  EXPECT_NE(s, nullptr);
  return *s;
}

std::vector<uint16_t> SectorList(const Ttrlevel& level, int32_t room, int32_t column, int32_t row) {
  const uint16_t start = Sector(level, room, column, row).FloorDataIndex;
  const uint32_t length = FloorDataListLength(level, start);
  return {level.FloorData.begin() + start, level.FloorData.begin() + start + length};
}

int32_t Compile(Ttrlevel& level, std::string_view text) { return CompileScriptText(text, level); }

std::string Error() { return ScriptError; }

std::string LevelPath(const std::string& name) { return RealLevelPath(name); }

std::string DataPath(const std::string& name) { return std::string(SCRIPT_TEST_DATA) + "/" + name; }

// The process id and the test name keep concurrent runs and different tests apart; remove_all
// clears whatever an earlier run left in the folder.
std::string TempDir(const std::string& test) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("gloamix-script-" + std::to_string(::getpid()) + "-" + test);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

void WriteText(const std::string& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

int32_t OpenHandles() {
  int32_t count = 0;
  // The directory iterator holds a descriptor of its own while it runs, so the count includes it
  // and is best compared with another call's.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

}  // namespace script_test
