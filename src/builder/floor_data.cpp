// Sector floor data: the tilt of unsplit floors and ceilings, the triangle
// split of split ones, climbable walls, death, monkey-swing and the footstep
// material.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>
#include <utility>

#include "builder/build_steps.h"
#include "level/build/floordata.h"
#include "level/build/sectors.h"

namespace build_steps {
namespace {

// The project sector and the game sector of (room, column, row); false, with
// the build refused, when either does not exist.
struct TSectorPair {
  tcuarto_sector* project = nullptr;
  troom_sector* game = nullptr;
};

bool FindSectors(TBuildContext& c, int32_t room, int32_t column, int32_t row, TSectorPair& pair) {
  tcuarto* pr = ProjectRoom(c.Project, room);
  troom* gr = LevelRoom(c.Level, room);
  pair.project = pr != nullptr ? ProjectSector(*pr, column, row) : nullptr;
  pair.game = gr != nullptr ? SectorAt(*gr, column, row) : nullptr;
  if (pair.project == nullptr || pair.game == nullptr) {
    c.Report.Refuse(Where(room, column, row) + ": not a sector of both the project and the level");
    return false;
  }
  return true;
}

void Append(TBuildContext& c, int32_t room, int32_t column, int32_t row, std::span<const uint16_t> words,
            uint8_t parity = kParityNone) {
  switch (AppendFloorDataWords(c.Level, room, column, row, words, parity)) {
    case kFloorDataAppended:
      return;
    case kFloorDataFull:
      c.Report.Refuse(Where(room, column, row) + ": floor data full");
      return;
    default:
      c.Report.Refuse(Where(room, column, row) + ": the floor-data entry has no sector to go to");
      return;
  }
}

bool FitsSignedByte(int32_t v) { return v >= -128 && v <= 127; }

// A height byte after a correction; false, with a note, when it would wrap.
bool CorrectedByte(TBuildContext& c, int32_t room, int32_t column, int32_t row, int32_t value, int8_t& out) {
  if (!FitsSignedByte(value)) {
    c.Report.Note(Where(room, column, row) + ": slope or split left out, its height byte would wrap");
    return false;
  }
  out = static_cast<int8_t>(value);
  return true;
}

// ---- slants -----------------------------------------------------------------

struct TSlant {
  int32_t xTilt = 0, zTilt = 0;
  int32_t kk = 0;    // the clicks after negative offsets are folded in
  int32_t rise = 0;  // the highest corner above kk
};

TSlant MakeSlant(int32_t k, const std::array<int8_t, 4>& shape, bool ceiling) {
  // Negative edge offsets fold into the clicks; the partner edge rises by
  // the magnitude read, so no corner moves.
  const int32_t e1 = shape[0], e2 = shape[1], e3 = shape[2], e4 = shape[3];
  auto fold = [](int32_t a, int32_t b) {
    return std::pair<int32_t, int32_t>{std::max(a, 0) + std::max(-b, 0), std::max(b, 0) + std::max(-a, 0)};
  };
  const auto [a1, a2] = fold(e1, e2);
  const auto [a3, a4] = fold(e3, e4);
  TSlant s;
  s.kk = k + std::min(e1, 0) + std::min(e2, 0) + std::min(e3, 0) + std::min(e4, 0);
  s.xTilt = ceiling ? a3 - a4 : a4 - a3;
  s.zTilt = a2 - a1;
  s.rise = std::abs(s.xTilt) + std::abs(s.zTilt) + std::min(a3, a4) + std::min(a1, a2);
  return s;
}

void AddSlant(TBuildContext& c, int32_t room, int32_t column, int32_t row, bool ceiling) {
  TSectorPair p;
  if (!FindSectors(c, room, column, row, p)) return;
  const tcuarto_sector& s = *p.project;
  const std::array<int8_t, 4>& shape = ceiling ? s.CeilingShape : s.FloorShape;
  const uint8_t split = ceiling ? s.CeilingSplit : s.FloorSplit;
  if (split != 0 || std::all_of(shape.begin(), shape.end(), [](int8_t v) { return v == 0; })) return;
  const int32_t k = ceiling ? s.CeilingClicks : s.FloorClicks;
  const TSlant slant = MakeSlant(k, shape, ceiling);
  if (!FitsSignedByte(slant.xTilt) || !FitsSignedByte(slant.zTilt)) {
    c.Report.Note(Where(room, column, row) + ": slope left out, its tilt does not fit a byte");
    return;
  }
  int8_t& byte = ceiling ? p.game->Ceiling : p.game->Floor;
  const int32_t corrected = ceiling ? byte - k + slant.kk + slant.rise : byte + k - slant.kk - slant.rise;
  int8_t value = 0;
  if (!CorrectedByte(c, room, column, row, corrected, value)) return;
  byte = value;
  const std::array<uint16_t, 2> words{
      static_cast<uint16_t>(kFloorDataEndBit | (ceiling ? kFunctionCeilingSlant : kFunctionFloorSlant)),
      static_cast<uint16_t>(static_cast<uint8_t>(slant.xTilt) | (static_cast<uint8_t>(slant.zTilt) << 8))};
  Append(c, room, column, row, words);
}

// ---- splits -----------------------------------------------------------------

struct TSplit {
  int32_t t1 = 0, t2 = 0, s1 = 0, s2 = 0;
  std::array<int32_t, 4> corner{};  // corners 1..4 at indices 0..3
  int32_t k0 = 0, lift = 0;
};

TSplit MakeSplit(int32_t clicks, const std::array<int8_t, 4>& shape, uint8_t kind, bool ceiling) {
  int32_t k = clicks;
  int32_t t1 = shape[0], t2 = shape[1], d1 = shape[2], d2 = shape[3];
  if (!ceiling && d1 == d2) {
    k += d1;
    t1 -= d1;
    t2 -= d1;
    d1 = d2 = 0;
  }
  const int32_t m = std::min(d1, d2);
  if (m < 0) {
    d1 -= m;
    d2 -= m;
    t1 -= m;
    t2 -= m;
    k += m;
  }
  TSplit r;
  r.k0 = k;
  const int32_t t1o = t1, t2o = t2;
  int32_t carry = 0, kA = k, kB = k;
  if (t1 < 0 && t2 >= 0) {
    carry = t2;
    t2 = 0;
  }
  if (t2 < 0 && t1 >= 0) {
    carry = t1;
    t1 = 0;
  }
  if (t1 < 0 || t2 < 0) std::swap(t1, t2);
  if (t1o < 0) {
    r.s2 = 1;
    t2 = t1o + 16 + carry;
    if (t2 >= 16) {
      t2 -= 16;
      r.s2 = 0;
    }
    kA += t1o;
  }
  if (t2o < 0) {
    r.s1 = 1;
    t1 = t2o + 16 + carry;
    if (t1 >= 16) {
      t1 -= 16;
      r.s1 = 0;
    }
    kB += t2o;
  }
  const int32_t L = r.k0 - std::min(kA, kB);
  if (kind == 1) {
    r.corner = {d1 + L, t2o + L, d2 + L, t1o + L};
  } else {
    r.corner = {t1o + L, d2 + L, t2o + L, d1 + L};
  }
  if (d1 == 0 && d2 == 0) {
    r.lift = std::max(t1o, 0) + std::max(t2o, 0);
  } else {
    r.lift = std::max({t1, t2, d1, d2});
    if (d1 + d2 < t1 && d1 + d2 < t2) ++r.lift;
    auto reduce = [](int32_t& t, int32_t d) {
      if (t > 0 && d != 0) t = std::max(t - d, 0);
    };
    reduce(t1, d1);
    reduce(t2, d1);
    reduce(t1, d2);
    reduce(t2, d2);
  }
  r.t1 = t1;
  r.t2 = t2;
  return r;
}

// The function names the open triangle by the corner of its right angle
// (x north, z east: corner 1 south-west, 2 north-west, 3 north-east, 4
// south-east). The first face of a split has its right angle at corner 4
// for kind 1 and at corner 1 for kind 2, floor and ceiling alike. A floor
// door opens the first face when its half is 1, a ceiling door when its
// half is 0, so the room above and the room below open the same triangle.
int32_t SplitFunction(uint8_t kind, bool ceiling, uint8_t doorRoom, uint8_t doorHalf) {
  if (!ceiling) {
    if (kind == 1) return doorRoom == 0 ? 8 : (doorHalf == 0 ? 14 : 13);
    return doorRoom == 0 ? 7 : (doorHalf == 0 ? 12 : 11);
  }
  // 17 opens the north-west triangle and 18 the south-east one.
  if (kind == 1) return doorRoom == 0 ? 10 : (doorHalf == 0 ? 18 : 17);
  return doorRoom == 0 ? 9 : (doorHalf == 0 ? 15 : 16);
}

bool InNibble(int32_t v) { return v >= 0 && v <= 15; }

void AddSplit(TBuildContext& c, int32_t room, int32_t column, int32_t row, bool ceiling) {
  TSectorPair p;
  if (!FindSectors(c, room, column, row, p)) return;
  const tcuarto_sector& s = *p.project;
  const uint8_t kind = ceiling ? s.CeilingSplit : s.FloorSplit;
  if (kind == 0 || c.Level.VersionCode < TR3) return;
  const int32_t clicks = ceiling ? s.CeilingClicks : s.FloorClicks;
  TSplit split = MakeSplit(clicks, ceiling ? s.CeilingShape : s.FloorShape, kind, ceiling);
  // Values past their 4-bit fields would change the neighbouring fields,
  // the function among them.
  if (!InNibble(split.t1) || !InNibble(split.t2) ||
      !std::all_of(split.corner.begin(), split.corner.end(), InNibble)) {
    c.Report.Note(Where(room, column, row) + ": split left out, its heights do not fit the entry's fields");
    return;
  }
  int8_t& byte = ceiling ? p.game->Ceiling : p.game->Floor;
  const int32_t corrected =
      ceiling ? byte - clicks + split.k0 + split.lift : byte + clicks - split.k0 - split.lift;
  int8_t value = 0;
  if (!CorrectedByte(c, room, column, row, corrected, value)) return;
  byte = value;
  if (ceiling) {
    // The ceiling's values are negated in their 5-bit form.
    if (split.t1 != 0) {
      split.t1 = 16 - split.t1;
      split.s1 ^= 1;
    }
    if (split.t2 != 0) {
      split.t2 = 16 - split.t2;
      split.s2 ^= 1;
    }
  }
  const int32_t function = SplitFunction(kind, ceiling, ceiling ? s.CeilingDoorRoom : s.FloorDoorRoom,
                                         ceiling ? s.CeilingDoorHalf : s.FloorDoorHalf);
  const std::array<uint16_t, 2> words{
      static_cast<uint16_t>(0x8000 | function | split.t1 * 32 | split.s1 * 512 | split.t2 * 1024 |
                            split.s2 * 16384),
      static_cast<uint16_t>(split.corner[1] | split.corner[0] << 4 | split.corner[3] << 8 |
                            split.corner[2] << 12)};
  Append(c, room, column, row, words);
}

// ---- one-word entries where the game reads them ------------------------------

// Climbable walls go to the end of the rooms below. Death and monkey-swing
// hold for the place the player stands: on a sector that opens through its
// wall the game reads that place in the room behind, so they go there.
void AddBelow(TBuildContext& c, int32_t room, int32_t column, int32_t row, uint16_t word) {
  int32_t r = room - 1, x = column, z = row;
  FollowRoomBelow(c.Level, r, x, z);  // where it stops is where the entry goes
  const std::array<uint16_t, 1> words{word};
  Append(c, r + 1, x, z, words);
}

void AddWhereRead(TBuildContext& c, int32_t room, int32_t column, int32_t row, uint16_t word) {
  SectorTheGameReads(c, room, column, row);
  const std::array<uint16_t, 1> words{word};
  Append(c, room, column, row, words);
}

}  // namespace

void AddFloorSlant(TBuildContext& c, int32_t room, int32_t column, int32_t row) {
  AddSlant(c, room, column, row, false);
}

void AddCeilingSlant(TBuildContext& c, int32_t room, int32_t column, int32_t row) {
  AddSlant(c, room, column, row, true);
}

void AddFloorSplit(TBuildContext& c, int32_t room, int32_t column, int32_t row) {
  AddSplit(c, room, column, row, false);
}

void AddCeilingSplit(TBuildContext& c, int32_t room, int32_t column, int32_t row) {
  AddSplit(c, room, column, row, true);
}

void SetStepMaterial(TBuildContext& c, int32_t room, int32_t column, int32_t row) {
  TSectorPair p;
  if (!FindSectors(c, room, column, row, p) || c.Level.VersionCode < TR3) return;
  int32_t m = p.project->StepSound & 0x0F;
  if (m == 0) m = 5;
  else if (m == 1) m = 12;
  else if (m == 2) m = 13;
  p.game->BoxIndex = static_cast<uint16_t>((p.game->BoxIndex & 0xFFF0) | m);
}

void AddClimbData(TBuildContext& c, int32_t room, int32_t column, int32_t row) {
  TSectorPair p;
  if (!FindSectors(c, room, column, row, p) || p.project->ClimbBits == 0) return;
  AddBelow(c, room, column, row,
           static_cast<uint16_t>(kFloorDataEndBit | kFunctionClimb | ((p.project->ClimbBits & 0x7F) << 8)));
}

void AddDeathData(TBuildContext& c, int32_t room, int32_t column, int32_t row) {
  TSectorPair p;
  if (!FindSectors(c, room, column, row, p) || p.project->Death == 0) return;
  AddWhereRead(c, room, column, row, static_cast<uint16_t>(kFloorDataEndBit | kFunctionDeath));
}

void AddMonkeyData(TBuildContext& c, int32_t room, int32_t column, int32_t row) {
  TSectorPair p;
  if (!FindSectors(c, room, column, row, p) || c.Level.VersionCode < TR3 || p.project->Monkey == 0) return;
  AddWhereRead(c, room, column, row, static_cast<uint16_t>(kFloorDataEndBit | kFunctionMonkey));
}

}  // namespace build_steps
