// Generators that write the floor or ceiling shapes of many sectors of a room
// at once: random shapes over the marked sectors, a fixed terrain pattern
// over a block, arches and a vault over the room's ceiling.
//
// They work on one room and nothing else; the caller takes the undo snapshot,
// records the room as the last picked one and redraws it.
#pragma once

#include <functional>

#include "scene/project.h"
#include "scene/validity.h"

enum class TSurface { Floor, Ceiling };
enum class TRandomKind { Random1, Random2 };
enum class TArchAxis { X, Z };

// An integer 0..n-1, each value equally likely (n >= 1).
using TRandomSource = std::function<int(int n)>;

// Random shapes on every marked sector, columns 1..Width and inside each
// column rows 1..Depth. strength is the wall break selector 0..7 of the
// surface; triangles lets Random-1 give diagonal splits.
void RandomSurface(tcuarto& room, TSurface surface, TRandomKind kind, int strength, bool triangles,
                   const TRandomSource& random);

// The terrain pattern over the block (corners in any order); sectors of the
// block outside the room's grid are left alone.
void TerrainSurface(tcuarto& room, TSurface surface, TSectorBlock block, bool triangles);

// One half of an arch along one line of sectors, from first to last (the
// crown lies before first). Returns the number of sectors written.
int BuildArch(tcuarto& room, TArchAxis axis, int line, int first, int last, float step);

// Moves whole units of the ceiling drops into the ceiling base: the drops
// along the given axis (x: Left and Right, z: Front and Back), or all four.
enum class TSettle { AlongX, AlongZ, All };
void SettleCeilingUnits(tcuarto_sector& sector, TSettle values);

// An arch over the whole room along the axis. floorStrength and
// ceilingStrength are the two wall break selectors 0..7.
void MakeArch(tcuarto& room, TArchAxis axis, int floorStrength, int ceilingStrength);

// The vault over the whole room. Returns false when the room is not square:
// the vault is built all the same, but the caller tells the user it works
// best in square rooms.
bool BuildVault(tcuarto& room, int floorStrength, int ceilingStrength);
inline constexpr const char* kVaultNotSquareMessage = "VAULT works best in perfect squared Rooms";
