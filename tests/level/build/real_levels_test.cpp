// The build routines on the real level files: boxes rebuilt for unchanged
// rooms form a valid set, and every floor-data list is copied by its real
// length.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "build_fixture.h"
#include "level/build/boxes.h"
#include "level/build/convert.h"
#include "level/build/floordata.h"

namespace {

// Collects the names of the regular files in the levels folder whose extension is exactly .phd,
// .tr2, .tr4 or .trc. The comparison is case-sensitive, so ".PHD" is skipped. Sorting is needed
// because directory order is unspecified; it keeps the list of test instances, and their order,
// the same from run to run.
std::vector<std::string> RealLevels() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(build_test::LevelsDir())) {
    const std::string ext = entry.path().extension().string();
    if (entry.is_regular_file() && (ext == ".phd" || ext == ".tr2" || ext == ".tr4" || ext == ".trc")) {
      names.push_back(entry.path().filename().string());
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Each test gets a fresh copy of the file. The level is loaded in SetUp, so the changes one test
// makes to sectors or floor data never reach another test. A failed load ends that test before its
// body runs.
class RealLevel : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    level_ = std::make_unique<Ttrlevel>();
    ASSERT_EQ(level_->LoadFromFile(build_test::LevelsDir() + "/" + GetParam()), kLevelReadOk);
  }
  std::unique_ptr<Ttrlevel> level_;
};

// The box index a sector's box word names, or -1 for "no box".
int64_t BoxOfWord(uint16_t word, int32_t code) {
  // From TR3 on, the box number sits above the low four bits of the word, so 0x0125 names box
  // 0x12, that is 18; the no-box constant is compared before shifting.
  if (code >= TR3) return word == kNoBoxWordTR3 ? -1 : int64_t{word >> 4};
  // Before TR3 the whole word is the box number.
  return word == kNoBoxWord ? -1 : int64_t{word};
}

TEST_P(RealLevel, RebuiltBoxesFormAValidSet) {
  Ttrlevel& level = *level_;
  const int32_t code = level.VersionCode;
  // Clears every sector's box word, so the checks below see only the words BuildLevelBoxes writes,
  // not the ones the file brought.
  for (troom& room : level.Rooms) {
    for (std::size_t i = 0; i < std::size_t{room.NumXSectors} * room.NumZSectors; ++i) room.Sectors[i].BoxIndex = 0;
  }
  ASSERT_EQ(BuildLevelBoxes(level), kBoxesOk);
  ASSERT_GT(level.NumBoxes, 0u);
  // The rebuild must produce at least one box and exactly one zone entry per box.
  ASSERT_EQ(level.NumZones, level.NumBoxes);

  for (std::size_t r = 0; r < level.Rooms.size(); ++r) {
    const troom& room = level.Rooms[r];
    // Sector coordinates are one-based here, from 1 to the room's sector counts, as
    // build_test::Sector expects.
    for (int32_t x = 1; x <= room.NumXSectors; ++x) {
      for (int32_t z = 1; z <= room.NumZSectors; ++z) {
        const troom_sector& s = build_test::Sector(room, x, z);
        const int64_t box = BoxOfWord(s.BoxIndex, code);
        // A box of -1, meaning "no box", passes this bound. Only an index at or past NumBoxes
        // fails.
        ASSERT_LT(box, int64_t{level.NumBoxes}) << "room " << r << " sector " << x << "," << z;
        if (code >= TR3 && box >= 0) {
          EXPECT_EQ(s.BoxIndex & 0xF, 5);
        }
        // Only sectors with a real floor and no room below have to carry a box. Walls and sectors
        // that open downward may have none.
        if (s.Floor != kWallFloor && s.RoomBelow == kNoRoom) {
          ASSERT_GE(box, 0) << "walkable sector without box: room " << r << " " << x << "," << z;
          const tlevel_box_world& b = level.BoxesTR1[static_cast<std::size_t>(box)];
          // World centre of the sector. For a room at X = 2048, sector x = 1 gives 2048 + 0 + 512
          // = 2560. The box must hold that centre strictly inside its bounds.
          const int32_t wx = room.X + (x - 1) * 1024 + 512;
          const int32_t wz = room.Z + (z - 1) * 1024 + 512;
          EXPECT_TRUE(wx > b.XMin && wx < b.XMax && wz > b.ZMin && wz < b.ZMax) << r << " " << x << "," << z;
          // The floor byte times 256 gives the world height. With Floor = -4 (-1024), the box
          // floor must lie between -1280 and -768.
          EXPECT_LE(std::abs(b.Floor - s.Floor * 256), 256);
        }
      }
    }
  }

  // Overlap lists: one per box, in box order, each opening with its own box
  // and closing with bit 15; every word names a box.
  std::size_t at = 0;
  // The cursor "at" walks the overlap words. Each box's OverlapIndex must equal the cursor, so the
  // lists are packed back to back in box order with no gaps.
  for (std::size_t b = 0; b < level.NumBoxes; ++b) {
    ASSERT_EQ(static_cast<std::size_t>(level.BoxesTR1[b].OverlapIndex), at) << b;
    ASSERT_LT(at, level.Overlaps.size());
    EXPECT_EQ(level.Overlaps[at] & 0x7FFF, b);
    while (true) {
      ASSERT_LT(at, level.Overlaps.size());
      const uint16_t word = level.Overlaps[at++];
      ASSERT_LT(word & 0x7FFFu, level.NumBoxes) << "box " << b;
      if ((word & 0x8000) != 0) break;
    }
  }
  // The cursor must end exactly at NumOverlaps, so no stray words follow the last list.
  EXPECT_EQ(at, level.NumOverlaps);

  // The game's Boxes are filled from BoxesTR1. XMin is turned into sectors by dividing by 1024 and
  // truncating to a byte: 5120 becomes 5. The overlap index is copied unchanged.
  ConvertBuiltData(level);
  for (std::size_t b = 0; b < level.NumBoxes; ++b) {
    EXPECT_EQ(level.Boxes[b].XMin, static_cast<uint8_t>(level.BoxesTR1[b].XMin / 1024));
    EXPECT_EQ(level.Boxes[b].OverlapIndex, level.BoxesTR1[b].OverlapIndex);
  }
}

TEST_P(RealLevel, FloorDataListsAreCopiedByTheirRealLength) {
  Ttrlevel& level = *level_;
  // Starts and lengths of every sector's list; the game's lists lie one after
  // the other, so no list may run into the next one.
  std::map<uint32_t, uint32_t> lists;
  // Keyed by start index, so several sectors that share one list record it once. A start of 0
  // counts as "no list". The map's sorted order lets each list be bounded by the next start.
  for (const troom& room : level.Rooms) {
    for (std::size_t i = 0; i < std::size_t{room.NumXSectors} * room.NumZSectors; ++i) {
      const uint16_t start = room.Sectors[i].FloorDataIndex;
      if (start != 0) lists[start] = FloorDataListLength(level, start);
    }
  }
  ASSERT_FALSE(lists.empty());
  for (auto it = lists.begin(); it != lists.end(); ++it) {
    const auto next = std::next(it);
    // The last list is bounded by the end of the floor data. Example: a list at 10 of length 3
    // before a list at 14 gives 13 <= 14.
    const uint32_t limit = next == lists.end() ? level.NumFloorData : next->first;
    EXPECT_GT(it->second, 0u);
    EXPECT_LE(it->first + it->second, limit) << "list at " << it->first;
  }

  // Whole-level snapshot taken before any append, since every append below grows FloorData and
  // moves the sector's index.
  const Ttrlevel before = level;
  for (std::size_t r = 0; r < level.Rooms.size(); ++r) {
    const troom& room = level.Rooms[r];
    for (int32_t x = 1; x <= room.NumXSectors; ++x) {
      for (int32_t z = 1; z <= room.NumZSectors; ++z) {
        const uint16_t old = build_test::Sector(room, x, z).FloorDataIndex;
        if (old == 0) continue;
        const std::vector<uint16_t> monkey{0x8013};
        // Rooms are passed one-based here, as r + 1, and x, z are one-based as in the grid walk.
        ASSERT_EQ(AppendFloorDataWords(level, static_cast<int32_t>(r + 1), x, z, monkey, kParityNone),
                  kFloorDataAppended);
        const uint16_t now = build_test::Sector(room, x, z).FloorDataIndex;
        const uint32_t n = lists.at(old);
        // The list goes to the end of the floor data: its n old words, then the added word, and
        // nothing more. With n = 3 and now = 500, words 500..502 hold the copy, 503 holds the new
        // word, and the total is 504.
        ASSERT_EQ(level.NumFloorData, now + n + 1u);
        for (uint32_t k = 0; k < n; ++k) {
          // Bit 15 is forced on for both sides, so a copied word may differ from its original only
          // in that bit.
          EXPECT_EQ(level.FloorData[now + k] | 0x8000, before.FloorData[old + k] | 0x8000);
        }
        EXPECT_EQ(level.FloorData[now + n], 0x8013);
        // The old list stays where it was.
        EXPECT_TRUE(std::equal(before.FloorData.begin() + old, before.FloorData.begin() + old + n,
                               level.FloorData.begin() + old));
      }
    }
  }
}

// One test instance per level file. gtest accepts only letters, digits and underscores in names,
// so every other character becomes '_': "tr1-test.phd" becomes "tr1_test_phd".
INSTANTIATE_TEST_SUITE_P(Files, RealLevel, ::testing::ValuesIn(RealLevels()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                           std::string name = param.param;
                           std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                           return name;
                         });

}  // namespace
