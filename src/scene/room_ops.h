// Operations on rooms that every edit shares: copying a room with its own
// sector grid, resetting a room to a fresh grid, the corner heights of a
// sector's floor or ceiling, and the whole-texture coordinates of a face.
#pragma once

#include <cstdint>

#include "scene/project.h"

// Copies every field of source into destination and gives destination a grid
// of its own (Width + 1 columns of Depth + 1 sectors: the source's sectors
// where it has them, blank sectors elsewhere). The two rooms share nothing
// afterwards; copying a room onto itself leaves it as it was.
void CopyRoom(const tcuarto& source, tcuarto& destination);

// Resizes the room's grid to its size and resets every sector (the border
// ring becomes solid wall up to the room's height); empties the room's portal
// view, ornament and light lists. Other room fields are kept.
void ResetRoom(tcuarto& room);
// (The same for a room number of the project is tr_scene::ResetRoom.)

// The four corner heights (whole units) of a floor or ceiling: corners 1 (low
// x, low z), 2 (high x, low z), 3 (high x, high z), 4 (low x, high z). Split
// kind 0 takes s0..s3 as the Front, Back, Left and Right edge raises, kinds 1
// and 2 as one raise per corner; any other kind leaves c1..c4 unchanged.
void CornerHeights(int split, int base, int clicks, int s0, int s1, int s2, int s3, double& c1,
                   double& c2, double& c3, double& c4);

// Texture coordinates of the whole texture: (0,0) (1,0) (1,1) (0,1).
void DefaultFaceUVs(tface_texture& face);

// Extent of a room in scene units (x, y, z; z negated as the 3D view shows
// it) and the translation that puts its centre at the origin, as
// tr_scene::CentreOnRoom gives them to the scene.
struct TRoomExtent {
  double Min[3] = {0, 0, 0};
  double Max[3] = {0, 0, 0};
  double Translation[3] = {0, 0, 0};
};
TRoomExtent RoomExtent(const tcuarto& room);
