/*
 * Cuts each room's sector grid into boxes greedily: it scans columns, then rows, and grows each
 * new box from the first free walkable sector. It then turns the boxes into world rectangles and
 * zone entries and rewrites the sector box words. BuildOverlaps compares every pair of boxes with
 * BoxesTouch. Each box's list is its own index followed by its neighbours, with the last word
 * flagged by 0x8000. Zone arrays 5 and 6 carry each box's room and border flag from BuildBoxes to
 * BuildOverlaps and are overwritten afterwards.
 */
#include "level/build/boxes.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "level/build/sectors.h"

namespace {

// Zone arrays by their numbers 1..10.
std::vector<uint16_t>& ZoneArray(Ttrlevel& level, int number) {
  // Number 1 maps to Zones[0].
  return level.Zones[static_cast<std::size_t>(number - 1)];
}

uint16_t ZoneValue(const Ttrlevel& level, int number, std::size_t box) {
  const std::vector<uint16_t>& zone = level.Zones[static_cast<std::size_t>(number - 1)];
  // Boxes beyond the end of a zone array read as 0.
  return box < zone.size() ? zone[box] : uint16_t{0};
}

struct TRoomBox {
  int32_t x1 = 0, z1 = 0, x2 = 0, z2 = 0;  // sectors, inclusive
  int8_t floor = 0;
  uint16_t zone = 0;
  bool border = false;
};

// The sector grid of one room with the number (from 1) of the box that holds
// each sector, 0 for none.
class TBoxGrid {
 public:
  // Cells are stored x-major like the room's sectors: with 4 rows, sector (2,3) is entry 6.
  explicit TBoxGrid(const troom& room)
      : room_(room), xs_(room.NumXSectors), zs_(room.NumZSectors),
        cells_(static_cast<std::size_t>(xs_) * static_cast<std::size_t>(zs_), 0) {}

  int32_t Columns() const { return xs_; }
  int32_t Rows() const { return zs_; }
  uint32_t& Cell(int32_t x, int32_t z) {
    return cells_[static_cast<std::size_t>(x - 1) * static_cast<std::size_t>(zs_) +
                  static_cast<std::size_t>(z - 1)];
  }
  const troom_sector& Sector(int32_t x, int32_t z) const {
    return room_.Sectors[static_cast<std::size_t>(x - 1) * static_cast<std::size_t>(zs_) +
                         static_cast<std::size_t>(z - 1)];
  }
  bool OnRing(int32_t x, int32_t z) const { return x == 1 || z == 1 || x == xs_ || z == zs_; }

  bool Starts(int32_t x, int32_t z) {
    const troom_sector& s = Sector(x, z);
    return Cell(x, z) == 0 && s.Floor != kWallFloor && s.RoomBelow == kNoRoom;
  }
  // A sector joins when its floor is within 1 of the box's first sector and it is not yet boxed.
  // It also needs no room below, a full BoxIndex equal to the box's zone, and the same ring status
  // as the first sector.
  bool Joins(const TRoomBox& box, int32_t x, int32_t z) {
    const troom_sector& s = Sector(x, z);
    return std::abs(int32_t{s.Floor} - int32_t{box.floor}) <= 1 && Cell(x, z) == 0 &&
           s.RoomBelow == kNoRoom && s.BoxIndex == box.zone && OnRing(x, z) == box.border;
  }

 private:
  const troom& room_;
  int32_t xs_, zs_;
  std::vector<uint32_t> cells_;
};

// Grows a box from its first sector: along x on its row, then every column of
// that run down along z, keeping the shortest. The first sector belongs to
// the box it starts.
TRoomBox GrowBox(TBoxGrid& grid, int32_t x, int32_t z) {
  const troom_sector& first = grid.Sector(x, z);
  TRoomBox box;
  box.x1 = x;
  box.z1 = z;
  box.floor = first.Floor;
  box.zone = static_cast<uint16_t>(first.BoxIndex & 0xFF);
  box.border = grid.OnRing(x, z);
  box.x2 = x;
  while (box.x2 < grid.Columns() && grid.Joins(box, box.x2 + 1, z)) ++box.x2;
  // Each column of the x run is extended down separately and the box keeps the shortest: runs
  // ending at z 7, 5 and 6 give z2 5, so every cell of the rectangle joins.
  box.z2 = grid.Rows();
  for (int32_t cx = x; cx <= box.x2; ++cx) {
    int32_t last = z;
    while (last < grid.Rows() && grid.Joins(box, cx, last + 1)) ++last;
    box.z2 = std::min(box.z2, last);
  }
  return box;
}

uint16_t BoxWord(uint32_t cell, uint32_t base, int32_t code) {
  // Cells count from 1: with 10 boxes already in the level, cell 3 becomes box 12, and from TR3 on
  // 12 << 4 | 5, that is 197.
  const uint16_t word = cell > 0 ? static_cast<uint16_t>(cell + base - 1) : kNoBoxWord;
  if (code < TR3) return word;
  return word == kNoBoxWord ? kNoBoxWordTR3 : static_cast<uint16_t>((word << 4) | 5);
}

bool SpansMeet(int32_t a1, int32_t a2, int32_t b1, int32_t b2) {
  // Spans meet when one holds the other, b ends in (a1, a2] or b starts in [a1, a2); a=0..1024 and
  // b=1024..2048 do not meet.
  return (b1 <= a1 && b2 >= a2) || (a1 <= b1 && a2 >= b2) || (a1 < b2 && b2 <= a2) ||
         (a1 <= b1 && b1 < a2);
}

// The z test of the fourth touch clause: its third clause lets a b that ends
// exactly where a begins count.
bool SpansMeetFourth(int32_t a1, int32_t a2, int32_t b1, int32_t b2) {
  // With a=1024..2048 and b=0..1024 this test passes where SpansMeet fails.
  return (b1 <= a1 && b2 >= a2) || (a1 <= b1 && a2 >= b2) || (a1 <= b2 && b2 < a2) ||
         (a1 <= b1 && b1 < a2);
}

}  // namespace

uint32_t MaxBoxCount(int32_t versionCode) { return versionCode >= TR3 ? 2047u : 0x8000u; }

bool BoxesTouch(const tlevel_box_world& a, const tlevel_box_world& b) {
  // b may lie against a's low or high z edge with x spans that meet. It may also lie against a's
  // low x edge, or against its high x edge under the looser z test.
  if ((b.ZMin == a.ZMax || b.ZMax == a.ZMin) && SpansMeet(a.XMin, a.XMax, b.XMin, b.XMax)) return true;
  if (b.XMax == a.XMin && SpansMeet(a.ZMin, a.ZMax, b.ZMin, b.ZMax)) return true;
  return b.XMin == a.XMax && SpansMeetFourth(a.ZMin, a.ZMax, b.ZMin, b.ZMax);
}

uint8_t BuildBoxes(Ttrlevel& level, int32_t room) {
  if (room < 0 || room >= static_cast<int32_t>(level.Rooms.size())) return kBoxesNoSuchRoom;
  troom& r = level.Rooms[static_cast<std::size_t>(room)];
  // The sector vector must cover the whole grid before TBoxGrid indexes it.
  if (static_cast<std::size_t>(r.NumXSectors) * r.NumZSectors > r.Sectors.size()) return kBoxesRoomTooLarge;

  TBoxGrid grid(r);
  std::vector<TRoomBox> boxes;
  // Boxes are numbered from 1 in the order their first sectors are met, x outer and z inner, and
  // every sector of a box gets that number.
  for (int32_t x = 1; x <= grid.Columns(); ++x) {
    for (int32_t z = 1; z <= grid.Rows(); ++z) {
      if (!grid.Starts(x, z)) continue;
      const TRoomBox box = GrowBox(grid, x, z);
      boxes.push_back(box);
      const auto number = static_cast<uint32_t>(boxes.size());
      for (int32_t cx = box.x1; cx <= box.x2; ++cx) {
        for (int32_t cz = box.z1; cz <= box.z2; ++cz) grid.Cell(cx, cz) = number;
      }
    }
  }

  // base holds the boxes of earlier rooms; this room's boxes take indices from base onward.
  const uint32_t base = level.NumBoxes;
  if (uint64_t{base} + boxes.size() > MaxBoxCount(level.VersionCode)) return kBoxesTooMany;

  for (int32_t x = 1; x <= grid.Columns(); ++x) {
    for (int32_t z = 1; z <= grid.Rows(); ++z) {
      // Every sector is rewritten, including walls and sectors over a room below, which get the
      // no-box word.
      r.Sectors[static_cast<std::size_t>(x - 1) * r.NumZSectors + static_cast<std::size_t>(z - 1)].BoxIndex =
          BoxWord(grid.Cell(x, z), base, level.VersionCode);
    }
  }

  const auto total = static_cast<uint32_t>(base + boxes.size());
  level.SetBoxCount(total);
  level.SetZoneCount(total);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const TRoomBox& b = boxes[i];
    const std::size_t at = base + i;
    tlevel_box_world& w = level.BoxesTR1[at];
    // Sector s spans (s-1)*1024 to s*1024 from the room origin: room X 2048 with x1 2 and x2 3
    // gives XMin 3072 and XMax 5120. The floor is scaled by 256.
    w.ZMin = r.Z + (b.z1 - 1) * 1024;
    w.ZMax = r.Z + b.z2 * 1024;
    w.XMin = r.X + (b.x1 - 1) * 1024;
    w.XMax = r.X + b.x2 * 1024;
    w.Floor = static_cast<int16_t>(b.floor * 256);
    // Arrays 1, 2, 7 and 10 get the box's zone byte.
    for (int number : {1, 2, 7, 10}) ZoneArray(level, number)[at] = b.zone;
    ZoneArray(level, 5)[at] = static_cast<uint16_t>(room);
    ZoneArray(level, 6)[at] = b.border ? 1 : 0;
  }
  return kBoxesOk;
}

uint8_t BuildOverlaps(Ttrlevel& level) {
  // Boxes missing from either NumBoxes or BoxesTR1 are left out.
  const std::size_t count = std::min<std::size_t>(level.NumBoxes, level.BoxesTR1.size());
  // What the test looks at, gathered once: zone byte, room, border flag.
  std::vector<uint8_t> zone(count);
  std::vector<uint16_t> owner(count);
  std::vector<uint8_t> border(count);
  for (std::size_t i = 0; i < count; ++i) {
    zone[i] = static_cast<uint8_t>(ZoneValue(level, 1, i) & 0xFF);
    owner[i] = ZoneValue(level, 5, i);
    border[i] = ZoneValue(level, 6, i) != 0 ? 1 : 0;
  }

  std::vector<uint16_t> words;
  std::vector<uint16_t> starts(count);
  for (std::size_t a = 0; a < count; ++a) {
    // The check runs before a list starts, so no list begins past kMaxOverlapIndex, and nothing is
    // written on refusal.
    if (words.size() > kMaxOverlapIndex) return kBoxesOverlapsTooLong;
    starts[a] = static_cast<uint16_t>(words.size());
    // A list opens with the box's own index, so a box with no neighbours still has a one-word list
    // ending in 0x8000.
    words.push_back(static_cast<uint16_t>(a));
    const tlevel_box_world& boxA = level.BoxesTR1[a];
    for (std::size_t b = 0; b < count; ++b) {
      // Neighbours need the same zone byte; boxes of different rooms pair only when one of them is
      // a border box.
      if (b == a || zone[a] != zone[b]) continue;
      if (owner[a] != owner[b] && border[a] == 0 && border[b] == 0) continue;
      if (BoxesTouch(boxA, level.BoxesTR1[b])) words.push_back(static_cast<uint16_t>(b));
    }
    words.back() = static_cast<uint16_t>(words.back() | 0x8000);
  }

  level.SetOverlapCount(static_cast<uint32_t>(words.size()));
  std::copy(words.begin(), words.end(), level.Overlaps.begin());
  for (std::size_t a = 0; a < count; ++a) level.BoxesTR1[a].OverlapIndex = static_cast<int16_t>(starts[a]);

  // Zone arrays 5 and 6 become copies of array 1, up to NumZones entries.
  std::vector<uint16_t>& zone1 = ZoneArray(level, 1);
  for (int number : {5, 6}) {
    std::vector<uint16_t>& target = ZoneArray(level, number);
    const std::size_t n = std::min({std::size_t{level.NumZones}, zone1.size(), target.size()});
    std::copy_n(zone1.begin(), n, target.begin());
  }

  for (std::size_t ri = 0; ri < level.Rooms.size(); ++ri) {
    troom& r = level.Rooms[ri];
    for (int32_t x = 1; x <= r.NumXSectors; ++x) {
      for (int32_t z = 1; z <= r.NumZSectors; ++z) {
        troom_sector* s = SectorAt(r, x, z);
        // Only sectors over a room below change; from TR3 on, a missing box becomes the TR3 no-box
        // word.
        if (s == nullptr || s->RoomBelow == kNoRoom) continue;
        uint16_t word = BoxBelowSector(level, static_cast<int32_t>(ri), x, z);
        if (level.VersionCode >= TR3 && word == kNoBoxWord) word = kNoBoxWordTR3;
        s->BoxIndex = word;
      }
    }
  }
  return kBoxesOk;
}

uint8_t BuildLevelBoxes(Ttrlevel& level) {
  level.SetBoxCount(0);
  level.SetOverlapCount(0);
  level.SetZoneCount(0);
  for (int32_t room = 0; room < static_cast<int32_t>(level.Rooms.size()); ++room) {
    const uint8_t result = BuildBoxes(level, room);
    if (result != kBoxesOk) return result;
  }
  level.SetOverlapCount(0);
  return BuildOverlaps(level);
}
