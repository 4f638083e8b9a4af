// Shared helpers of the script compiler tests: small levels made in memory,
// the real level files, and reading back what a compile wrote.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "level/level.h"

namespace script_test {

// A level of `code` with ten rooms of 6 columns by 7 rows and one word of
// floor data. Room r (1-based) lies at x = r * 10240, z = r * 2048; sector
// (c, z) has the floor byte -(c + 2 * z), so a swapped column and row shows.
// It holds the moveables 1 to kMadeObjects and the static meshes 0 to
// kMadeObjects, so that objects of those ids can be placed, and no item or
// camera.
inline constexpr uint32_t kMadeObjects = 10;
Ttrlevel MakeLevel(int32_t code);
// MakeLevel's level with items and cameras that trigger actions may name.
inline constexpr uint32_t kMadeItems = 1024;
inline constexpr uint32_t kMadeCameras = 8;
Ttrlevel MakeTriggerLevel(int32_t code);

// The floor byte MakeLevel gives sector (column, row).
int8_t MadeFloor(int32_t column, int32_t row);

// The sector (column, row) of room `room` (all 1-based).
const troom_sector& Sector(const Ttrlevel& level, int32_t room, int32_t column, int32_t row);
// The words of that sector's floor-data list, as an append copies it.
std::vector<uint16_t> SectorList(const Ttrlevel& level, int32_t room, int32_t column, int32_t row);

// Compiles `text` into `level` (in memory).
int32_t Compile(Ttrlevel& level, std::string_view text);
// ScriptError after a compile, for messages of failed expectations.
std::string Error();

// Folder of the real level files (GLOAMIX_LEVELS overrides the built-in one).
std::string LevelPath(const std::string& name);
// The folder of the test scripts.
std::string DataPath(const std::string& name);
// A fresh empty folder for one test's files.
std::string TempDir(const std::string& test);
// Writes `text` into a file.
void WriteText(const std::string& path, std::string_view text);
// The number of file handles the process has open.
int32_t OpenHandles();

}  // namespace script_test
