// Arches and the vault: ceilings that drop away from a crown line, one
// sector at a time, with the drops settled into whole units of the base.
#include <algorithm>
#include <array>
#include <cstddef>

#include "editor/tools/generators.h"

namespace {

enum { kFront = 0, kBack = 1, kLeft = 2, kRight = 3 };

// Kept in 8 bits, as the sector stores it.
int8_t Byte(int v) { return static_cast<int8_t>(static_cast<uint8_t>(v & 0xFF)); }

int Trunc(float v) { return static_cast<int>(v); }

float StepOf(int strength) { return 1.0f / static_cast<float>(std::clamp(strength, 0, 7) + 1); }

// Clicks of the room's height: no drop may reach it.
int HeightClicks(const tcuarto& room) { return 4 * static_cast<int>(room.Height); }

void ClearCeiling(tcuarto_sector& s) {
  s.Ceiling = 0;
  s.CeilingClicks = 0;
}

tcuarto_sector* LineSector(tcuarto& room, TArchAxis axis, int line, int pos) {
  return axis == TArchAxis::X ? SectorOf(room, pos, line) : SectorOf(room, line, pos);
}

// Copies the sector into target except the door bytes and door halves: those
// belong to the target's own doors, which would otherwise turn one-sided.
void CopyKeepingDoors(const tcuarto_sector& source, tcuarto_sector& target) {
  const tcuarto_sector kept = target;
  target = source;
  target.CeilingDoorRoom = kept.CeilingDoorRoom;
  target.WallDoorRoom = kept.WallDoorRoom;
  target.FloorDoorRoom = kept.FloorDoorRoom;
  target.FloorDoorHalf = kept.FloorDoorHalf;
  target.CeilingDoorHalf = kept.CeilingDoorHalf;
}

// Copies source over the line from first in the direction dir up to last,
// stopping at the first diagonal sector. along says whether pos is a column
// (x) or a row (z). An empty range copies nothing.
void FillScan(tcuarto& room, TArchAxis along, int line, int first, int dir, int last,
              const tcuarto_sector& source) {
  for (int pos = first; dir > 0 ? pos <= last : pos >= last; pos += dir) {
    tcuarto_sector* s = LineSector(room, along, line, pos);
    if (s == nullptr || s->CeilingSplit != 0) return;
    CopyKeepingDoors(source, *s);
  }
}

// One diagonal pass of the vault over rows first..last in the direction dir
// (the first pass upward, the second downward). An empty range writes nothing.
void VaultDiagonal(tcuarto& room, int first, int dir, int last, int mx, float stepA, float stepB) {
  const bool firstPass = dir > 0;
  const int limit = HeightClicks(room);
  int hA = 0, hB = 0, cL = mx - 1, cR = mx + 1;
  float accA = 0.0f, accB = 0.0f;
  for (int r = first; dir > 0 ? r <= last : r >= last; r += dir) {
    const int a = Trunc(accA) + hA + 1;
    const int b = Trunc(accB) + hB + 1;
    // Held at the room's height like the arms: deeper drops would put the
    // ceiling under the floor once settled.
    if (r != first && (a >= limit || b >= limit)) return;
    if (cL > 1) {
      if (tcuarto_sector* s = SectorOf(room, cL, r)) {
        ClearCeiling(*s);
        s->CeilingShape = {Byte(a), Byte(b), Byte(a), Byte(hA)};
        s->CeilingSplit = firstPass ? 2 : 1;
        SettleCeilingUnits(*s, TSettle::All);
      }
    }
    if (cR < room.Width) {
      if (tcuarto_sector* s = SectorOf(room, cR, r)) {
        ClearCeiling(*s);
        s->CeilingShape = {Byte(b), Byte(a), Byte(hA), Byte(a)};
        s->CeilingSplit = firstPass ? 1 : 2;
        SettleCeilingUnits(*s, TSettle::All);
      }
    }
    hA = a;
    hB = b;
    accA += stepA;
    accB += stepB;
    --cL;
    ++cR;
  }
}

// Both halves of an arch along one line: down from the crown to line 2 and
// up from the crown to the last inner line. A half with no inner line on its
// side of the crown (rooms of fewer than five lines) is left out, so that a
// sweep never runs toward the crown.
void ArchHalves(tcuarto& room, TArchAxis axis, int line, int crown, int along, float first, float second) {
  if (crown - 1 >= 2) BuildArch(room, axis, line, crown - 1, 2, first);
  if (crown + 1 <= along - 1) BuildArch(room, axis, line, crown + 1, along - 1, second);
}

}  // namespace

void SettleCeilingUnits(tcuarto_sector& s, TSettle values) {
  std::array<bool, 4> given{};
  given[kFront] = given[kBack] = values != TSettle::AlongX;
  given[kLeft] = given[kRight] = values != TSettle::AlongZ;
  int m = 0;
  bool any = false;
  for (std::size_t k = 0; k < 4; ++k) {
    if (!given[k]) continue;
    m = any ? std::min(m, static_cast<int>(s.CeilingShape[k])) : s.CeilingShape[k];
    any = true;
  }
  const int u = m / 4;
  s.Ceiling = Byte(u);
  for (std::size_t k = 0; k < 4; ++k)
    if (given[k]) s.CeilingShape[k] = Byte(s.CeilingShape[k] - 4 * u);
}

int BuildArch(tcuarto& room, TArchAxis axis, int line, int first, int last, float step) {
  const bool upward = first <= last;
  const int dir = upward ? 1 : -1;
  // The outer edge lies away from the crown.
  const std::size_t outer = axis == TArchAxis::X ? (upward ? kRight : kLeft) : (upward ? kBack : kFront);
  const std::size_t inner = axis == TArchAxis::X ? (upward ? kLeft : kRight) : (upward ? kFront : kBack);
  const std::size_t acrossA = axis == TArchAxis::X ? kFront : kLeft;
  const std::size_t acrossB = axis == TArchAxis::X ? kBack : kRight;
  const int limit = HeightClicks(room);
  int h = 0, written = 0;
  float acc = 0.0f;
  const int along = axis == TArchAxis::X ? room.Width : room.Depth;
  for (int pos = first; upward ? pos <= last : pos >= last; pos += dir) {
    // The border ring is wall: a sweep of a narrow room never writes it.
    if (pos < 2 || pos > along - 1) continue;
    const int o = Trunc(acc) + h + 1;
    if (tcuarto_sector* s = LineSector(room, axis, line, pos)) {
      ClearCeiling(*s);
      s->CeilingShape[acrossA] = 0;
      s->CeilingShape[acrossB] = 0;
      s->CeilingShape[inner] = Byte(h);
      s->CeilingShape[outer] = Byte(o);
      s->CeilingSplit = 0;
      SettleCeilingUnits(*s, axis == TArchAxis::X ? TSettle::AlongX : TSettle::AlongZ);
      ++written;
    }
    h = o;
    acc += step;
    if (Trunc(acc) + h + 1 >= limit) break;
  }
  return written;
}

void MakeArch(tcuarto& room, TArchAxis axis, int floorStrength, int ceilingStrength) {
  const float stepA = StepOf(floorStrength), stepB = StepOf(ceilingStrength);
  const int along = axis == TArchAxis::X ? room.Width : room.Depth;
  const int across = axis == TArchAxis::X ? room.Depth : room.Width;
  const int crown = along / 2 + 1;
  for (int line = 2; line <= across - 1; ++line) {
    ArchHalves(room, axis, line, crown, along, stepA, stepB);
  }
}

bool BuildVault(tcuarto& room, int floorStrength, int ceilingStrength) {
  const bool square = room.Depth == room.Width;
  const int mz = room.Depth / 2 + 1, mx = room.Width / 2 + 1;
  const int width = room.Width, depth = room.Depth;
  const float stepA = StepOf(floorStrength), stepB = StepOf(ceilingStrength);
  ArchHalves(room, TArchAxis::X, mz, mx, width, stepA, stepA);
  ArchHalves(room, TArchAxis::Z, mx, mz, depth, stepB, stepB);
  VaultDiagonal(room, mz + 1, 1, depth - 1, mx, stepA, stepB);
  VaultDiagonal(room, mz - 1, -1, 2, mx, stepA, stepB);

  // The triangles between the diagonals take the profile of the cross arm
  // that runs through them.
  const auto fillRow = [&](int r) {
    const tcuarto_sector* source = SectorOf(room, mx, r);
    if (source == nullptr) return;
    const tcuarto_sector copy = *source;
    FillScan(room, TArchAxis::X, r, mx - 1, -1, 2, copy);
    FillScan(room, TArchAxis::X, r, mx + 1, 1, width - 1, copy);
  };
  const auto fillColumn = [&](int c) {
    const tcuarto_sector* source = SectorOf(room, c, mz);
    if (source == nullptr) return;
    const tcuarto_sector copy = *source;
    FillScan(room, TArchAxis::Z, c, mz - 1, -1, 2, copy);
    FillScan(room, TArchAxis::Z, c, mz + 1, 1, depth - 1, copy);
  };
  for (int r = 2; r <= mz - 1; ++r) fillRow(r);
  for (int r = depth - 1; r >= mz + 1; --r) fillRow(r);
  for (int c = 2; c <= mx - 1; ++c) fillColumn(c);
  for (int c = width - 1; c >= mx + 1; --c) fillColumn(c);
  return square;
}
