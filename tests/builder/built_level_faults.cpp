/*
 * Lists every range fault in a built level without stopping at the first. CheckRoom checks one
 * room's portals and their ways back, its sector indices and room links, and each face's vertices
 * and texture. BuiltLevelFaults adds the object texture pages and the item rooms. Each line names
 * the room or record it concerns.
 */
#include "built_level_faults.h"

#include "level/build/sectors.h"

namespace {

using std::to_string;

// The 0-based room that stands in for `room` with the flip on; -1 for none.
// A TRC room keeps the word in the header bytes the reader holds.
int32_t AlternateOf(const Ttrlevel& level, const troom& room) {
  // The TRC word is read as signed 16 bits, so 0xFFFF gives -1.
  return level.VersionCode == TRC ? static_cast<int16_t>(room.TrcAlternateWord) : room.AlternateRoom;
}

void CheckRoom(const Ttrlevel& level, uint16_t r, std::vector<std::string>& faults) {
  const troom& room = level.Rooms[r];
  auto fault = [&](const std::string& what) { faults.push_back("room " + to_string(r) + ": " + what); };
  for (uint16_t p = 0; p < room.NumPortals; ++p) {
    const uint16_t other = room.Portals[p].AdjoiningRoom;
    if (other >= level.NumRooms) {
      fault("portal " + to_string(p) + " leads to room " + to_string(other) + ", past the rooms");
      continue;
    }
    // Portals into an alternate pair name its first room, so the second
    // room's way back is a portal to the room it stands in for.
    const troom& back = level.Rooms[other];
    bool found = false;
    for (uint16_t q = 0; q < back.NumPortals; ++q) {
      const uint16_t to = back.Portals[q].AdjoiningRoom;
      // A way back may also reach the room that r stands in for. If r = 5 is room 2's alternate,
      // then 3 pointing to 2 counts for 5's portal to 3.
      found = found || to == r || (to < level.NumRooms && AlternateOf(level, level.Rooms[to]) == r);
    }
    if (!found) fault("the portal to room " + to_string(other) + " has no way back");
  }
  const bool boxWords = level.VersionCode >= TR3;
  const std::size_t sectors = std::size_t{room.NumXSectors} * room.NumZSectors;
  for (std::size_t s = 0; s < sectors; ++s) {
    const troom_sector& sector = room.Sectors[s];
    const std::string at = "sector " + to_string(s) + ": ";
    if (sector.FloorDataIndex >= level.NumFloorData) {
      fault(at + "floor data index " + to_string(sector.FloorDataIndex) + ", past the floor data");
    }
    // From TR3 on, the box sits in the upper 12 bits, and 0x7FF is accepted alongside any box
    // number. Older versions compare the whole word, with kNoBoxWord accepted.
    const bool boxOk = boxWords ? (sector.BoxIndex >> 4) == 0x7FF || (sector.BoxIndex >> 4) < level.NumBoxes
                                : sector.BoxIndex == kNoBoxWord || sector.BoxIndex < level.NumBoxes;
    if (!boxOk) fault(at + "box word " + to_string(sector.BoxIndex) + " names no box");
    for (const uint8_t link : {sector.RoomBelow, sector.RoomAbove}) {
      if (link != kNoRoom && link >= level.NumRooms) fault(at + "links room " + to_string(link) + ", past the rooms");
    }
  }
  auto checkFace = [&](const char* kind, uint16_t f, uint16_t texture, const auto& vertices) {
    // Only the low 14 bits index the object textures. The upper bits are ignored here.
    if ((texture & 0x3FFFu) >= level.NumObjectTextures) {
      fault(std::string(kind) + " " + to_string(f) + " uses object texture " + to_string(texture & 0x3FFFu) +
            " of " + to_string(level.NumObjectTextures));
    }
    for (const uint16_t v : vertices) {
      if (v >= room.NumVertices) {
        fault(std::string(kind) + " " + to_string(f) + " uses vertex " + to_string(v) + " of " +
              to_string(room.NumVertices));
      }
    }
  };
  for (uint16_t f = 0; f < room.NumRectangles; ++f) {
    checkFace("rectangle", f, room.Rectangles[f].Texture, room.Rectangles[f].Vertices);
  }
  for (uint16_t f = 0; f < room.NumTriangles; ++f) {
    checkFace("triangle", f, room.Triangles[f].Texture, room.Triangles[f].Vertices);
  }
  // In TRC, the header's face counts must match the faces in the layers.
  if (level.VersionCode == TRC &&
      (room.TrcNumRectangles != room.NumRectangles || room.TrcNumTriangles != room.NumTriangles)) {
    fault("the header counts " + to_string(room.TrcNumRectangles) + " rectangles and " +
          to_string(room.TrcNumTriangles) + " triangles, the layers hold " + to_string(room.NumRectangles) +
          " and " + to_string(room.NumTriangles));
  }
}

}  // namespace

std::vector<std::string> BuiltLevelFaults(const Ttrlevel& level) {
  std::vector<std::string> faults;
  for (uint16_t r = 0; r < level.NumRooms; ++r) CheckRoom(level, r, faults);
  for (std::size_t t = 0; t < level.ObjectTextures.size(); ++t) {
    // The page is the low 15 bits of Tile.
    const uint32_t page = level.ObjectTextures[t].Tile & 0x7FFFu;
    if (page >= level.NumPages) {
      faults.push_back("object texture " + to_string(t) + " lies on page " + to_string(page) + " of " +
                       to_string(level.NumPages));
    }
  }
  // TR1 and TR1_TUB levels keep their items in ItemsTR1.
  const bool tr1 = level.VersionCode == TR1 || level.VersionCode == TR1_TUB;
  for (uint32_t i = 0; i < level.NumItems; ++i) {
    const int16_t room = tr1 ? level.ItemsTR1[i].Room : level.Items[i].Room;
    if (room < 0 || room >= level.NumRooms) {
      faults.push_back("item " + to_string(i) + " stands in room " + to_string(room) + " of " +
                       to_string(level.NumRooms));
    }
  }
  return faults;
}
