/*
 * Holds a project and a bare level side by side for the build step tests. AddRoom keeps the two in
 * step, so project room n matches game room n - 1. The sector helpers read back what a step wrote
 * into the level's floor data.
 */
#include "builder_fixture.h"

#include <stdexcept>

#include "level/build/floordata.h"
#include "level/build/sectors.h"
#include "scene/room_ops.h"

namespace builder_test {

TBuildFixture::TBuildFixture(int32_t code)
    : level(std::make_unique<Ttrlevel>()),
      project(std::make_unique<tcuarto_list>()),
      catalog(std::make_unique<TMoveableCatalog>()) {
  level->VersionCode = code;
  level->LoadedMarker = kLevelLoadedMarker;
  // Floor-data word 0 exists from the start, and the checks in built_level_check treat index 0 as
  // no list.
  level->SetFloorDataLength(1);
  // Slot 0 is a placeholder, so project rooms count from 1.
  project->Rooms.resize(1);
  PresetMoveableCatalog(*catalog);
}

int32_t TBuildFixture::AddRoom(uint16_t width, uint16_t depth, uint16_t height, int32_t x, int32_t z) {
  tcuarto room;
  room.Width = width;
  room.Depth = depth;
  room.Height = height;
  ResetRoom(room);
  project->Rooms.push_back(std::move(room));
  // RoomCount is the vector size minus the placeholder.
  project->RoomCount = static_cast<uint8_t>(project->Rooms.size() - 1);
  const int32_t number = project->RoomCount;
  level->SetRoomCount(static_cast<uint16_t>(number));
  troom& g = Game(number);
  g.NumXSectors = width;
  g.NumZSectors = depth;
  g.X = x;
  g.Z = z;
  g.YBottom = 0;
  // The room top is height * 1024 above YBottom 0: height 3 gives -3072.
  g.YTop = -height * 1024;
  // Each game sector starts with floor-data index 0 and kNoRoom above and below.
  for (std::size_t i = 0; i < std::size_t{width} * depth; ++i) g.Sectors[i] = troom_sector{0, 0, kNoRoom, 0, kNoRoom, -8};
  return number;
}

troom_sector& TBuildFixture::GameSector(int32_t room, int32_t column, int32_t row) {
  troom_sector* s = SectorAt(Game(room), column, row);
  if (s == nullptr) throw std::out_of_range("no such game sector");
  return *s;
}

std::vector<uint16_t> TBuildFixture::SectorWords(int32_t room, int32_t column, int32_t row) {
  const uint16_t start = GameSector(room, column, row).FloorDataIndex;
  // Copies n words starting at the sector's index, so the list must lie within FloorData.
  const uint32_t n = FloorDataListLength(*level, start);
  return std::vector<uint16_t>(level->FloorData.begin() + start, level->FloorData.begin() + start + n);
}

std::string TBuildFixture::Lines() const {
  std::string all;
  for (const std::string& line : report.Lines) all += line + "\n";
  return all;
}

}  // namespace builder_test
