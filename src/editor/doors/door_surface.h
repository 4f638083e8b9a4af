// The writes one side of a floor door makes: the floor of the room above or
// the ceiling of the room below. Shared by the door road and Rooms > Delete,
// which clears a door as Clear Door does.
#pragma once

#include <cstdint>

#include "scene/project.h"

class TSectorEditor;

// The door's triangle: none (whole sector), or the split kind and the door
// half byte as the room stores it.
struct TDoorTriangle {
  bool Triangular = false;
  uint8_t Split = 0;
  uint8_t Half = 0;
};

// Sector (x, z) of room `number`: base and split 0, the door byte := link;
// the whole face, or the open triangle, gets `texture` (-1 the current
// texture); with a triangle the other face gets the current texture and the
// front and back corner values become 0.
void WriteDoorSurface(TSectorEditor& sectors, tcuarto& room, int number, int x, int z, bool ceiling, uint8_t link,
                      int texture, const TDoorTriangle& triangle);
