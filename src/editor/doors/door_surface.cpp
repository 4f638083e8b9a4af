/*
 * Writes one side of a floor door into a sector: it zeroes the base height and split and stores
 * the link byte. It then textures the whole face, or, for a triangular door, the open triangle
 * with the given texture and the other triangle with the current one.
 */
#include "editor/doors/door_surface.h"

#include <array>
#include <cstddef>

#include "editor/sector/sector_editor.h"

void WriteDoorSurface(TSectorEditor& sectors, tcuarto& room, int number, int x, int z, bool ceiling, uint8_t link,
                      int texture, const TDoorTriangle& triangle)
{
  tcuarto_sector& s = room.Sectors[static_cast<size_t>(x)][static_cast<size_t>(z)];
  (ceiling ? s.Ceiling : s.Floor) = 0;
  uint8_t& split = ceiling ? s.CeilingSplit : s.FloorSplit;
  split = 0;
  (ceiling ? s.CeilingDoorRoom : s.FloorDoorRoom) = link;
  if (!triangle.Triangular) {
    sectors.ApplyFaceTexture(number, x, z, ceiling, 4, 0, texture);
    return;
  }
  split = triangle.Split;
  (ceiling ? s.CeilingDoorHalf : s.FloorDoorHalf) = triangle.Half;
  // A floor door opens its first face with half 1, a ceiling door with half 0.
  const int open = (ceiling ? triangle.Half == 0 : triangle.Half == 1) ? 0 : 1;
  sectors.ApplyFaceTexture(number, x, z, ceiling, 4, open, texture);
  sectors.ApplyFaceTexture(number, x, z, ceiling, 4, 1 - open, -1);
  std::array<int8_t, 4>& shape = ceiling ? s.CeilingShape : s.FloorShape;
  shape[0] = 0;
  shape[1] = 0;
}
