// A project and a level built side by side for the build step tests: each
// project room made here has a game room of the same size (open sectors,
// floor byte 0), at the world origin unless told otherwise.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "builder/build_steps.h"

namespace builder_test {

class TBuildFixture {
 public:
  explicit TBuildFixture(int32_t code = TR2);

  // A reset project room (border ring solid) of the size, with its game room;
  // returns its number.
  int32_t AddRoom(uint16_t width, uint16_t depth, uint16_t height, int32_t x = 0, int32_t z = 0);

  tcuarto& Room(int32_t room) { return project->Rooms[static_cast<std::size_t>(room)]; }
  tcuarto_sector& Sector(int32_t room, int32_t column, int32_t row) {
    return Room(room).Sectors[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
  }
  troom& Game(int32_t room) { return level->Rooms[static_cast<std::size_t>(room - 1)]; }
  troom_sector& GameSector(int32_t room, int32_t column, int32_t row);
  // The words of the game sector's floor-data list, up to its end bit.
  std::vector<uint16_t> SectorWords(int32_t room, int32_t column, int32_t row);
  // Every report line joined, for failure messages.
  std::string Lines() const;

  TBuildContext Context() { return TBuildContext{*level, *project, *catalog, report, nullptr}; }

  std::unique_ptr<Ttrlevel> level;
  std::unique_ptr<tcuarto_list> project;
  std::unique_ptr<TMoveableCatalog> catalog;
  TBuildReport report;
};

}  // namespace builder_test
