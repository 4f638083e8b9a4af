// Appending floor-data entries: fresh lists, copies of every entry format,
// parity modes, shared lists, long lists and refused arguments.
#include <gtest/gtest.h>

#include <vector>

#include "build_fixture.h"
#include "level/build/floordata.h"

namespace {

using build_test::MakeLevel;
using build_test::Sector;
using build_test::ShapeRoom;
using TWords = std::vector<uint16_t>;

// Rooms are 4x5 and 3x3. AppendFloorData numbers rooms from 1, and the fixture's Sector from 0, so
// room 1 there is Rooms[0] here. Sector columns and rows are given the same way to both (row 0 is
// refused, and column 4 of a 4-wide room is accepted).
std::unique_ptr<Ttrlevel> OneRoom() {
  auto level = MakeLevel(TR4, 2);
  ShapeRoom(*level, 0, 4, 5);
  ShapeRoom(*level, 1, 3, 3);
  return level;
}

// The words of the floor data from `start` on, `n` of them.
TWords Words(const Ttrlevel& level, uint32_t start, uint32_t n) {
  // No bounds check: start + n must not pass the end of FloorData.
  return TWords(level.FloorData.begin() + start, level.FloorData.begin() + start + n);
}

// Appends words; the test fails on any result but "appended".
void Append(Ttrlevel& level, int32_t room, int32_t x, int32_t z, const TWords& words, uint8_t parity = kParityNone) {
  // ASSERT in a void helper only returns from the helper, so the calling test goes on after a
  // failed append.
  ASSERT_EQ(AppendFloorDataWords(level, room, x, z, words, parity), kFloorDataAppended);
}

// Byte pairs are read low byte first: {0x34, 0x12} gives 0x1234 and {0x05, 0x80} gives 0x8005. The
// sector's index 0 means it has nothing to copy, so the list holds only these three words,
// starting at the old length of 10.
TEST(AppendFloorData, SectorWithoutListGetsExactlyTheNewWords) {
  auto level = OneRoom();
  level->SetFloorDataLength(10);
  const uint8_t bytes[] = {0x02, 0x00, 0x34, 0x12, 0x05, 0x80};  // slant 0x1234, then death
  ASSERT_EQ(AppendFloorData(*level, 1, 2, 3, bytes, 6, kParityNone), kFloorDataAppended);
  EXPECT_EQ(Sector(*level, 0, 2, 3).FloorDataIndex, 10);
  EXPECT_EQ(level->NumFloorData, 13u);
  EXPECT_EQ(Words(*level, 10, 3), (TWords{0x0002, 0x1234, 0x8005}));
}

// The trailing words check that the copy ends where the list ends, not at the end of the array.
struct TCopyCase {
  const char* name;
  TWords old;      // the sector's list
  TWords trailing; // words that follow the list in the array (another list)
  TWords copied;   // how the list appears in front of the new words
};

// Every case appends a climb entry 0x8106 to a sector whose list is `old`.
TEST(AppendFloorData, CopiesEachEntryFormByItsLength) {
  // Each copy clears bit 15 on the first word of the old last entry (0x8005 becomes 0x0005, 0x8304
  // becomes 0x0304), so the new words go on the list. Other words keep bit 15, including a
  // trigger's last action (0x8002). Entries are measured by function: a portal, slant or split
  // takes two words, and a monkey or minecart word takes one. A trigger runs to an action word
  // with bit 15, and a camera action is ended by its second word.
  const TCopyCase cases[] = {
      {"death followed by a climb", {0x8005}, {0x1234}, {0x0005}},
      {"portal", {0x8001, 0x0003}, {0x8005}, {0x0001, 0x0003}},
      {"slant then split", {0x0002, 0x0101, 0x8007, 0x4321}, {0x8005}, {0x0002, 0x0101, 0x0007, 0x4321}},
      {"monkey, minecart left and right", {0x0013, 0x0014, 0x8015}, {0x8005}, {0x0013, 0x0014, 0x0015}},
      {"an unknown function counts two words", {0x8016, 0x0000}, {0x8005}, {0x0016, 0x0000}},
      {"trigger type 0, two actions", {0x8004, 0x0100, 0x0003, 0x8004}, {0x8005}, {0x0004, 0x0100, 0x0003, 0x8004}},
      {"trigger type 2 with its item word", {0x8204, 0x3E00, 0x8007, 0x0001, 0x8002}, {0x8005},
       {0x0204, 0x3E00, 0x8007, 0x0001, 0x8002}},
      {"trigger type 3, switch camera: the second word ends the actions",
       {0x8304, 0x3E00, 0x0009, 0x0400, 0x8105}, {0x8005},
       {0x0304, 0x3E00, 0x0009, 0x0400, 0x8105}},
      {"switch camera: bit 15 on its first word does not end the actions",
       {0x8304, 0x3E00, 0x0009, 0x8400, 0x0105, 0x8003}, {0x8005},
       {0x0304, 0x3E00, 0x0009, 0x8400, 0x0105, 0x8003}},
      {"trigger type 5 with an item word", {0x8504, 0x3E00, 0x0012, 0x8003}, {0x8005},
       {0x0504, 0x3E00, 0x0012, 0x8003}},
      {"trigger type 5 without item word, one action", {0x8504, 0x3E00, 0x8003}, {0x0004, 0x0000},
       {0x0504, 0x3E00, 0x8003}},
      {"trigger type 5 without item word, two actions", {0x8504, 0x3E00, 0x0003, 0x8004}, {0x0004, 0x0000},
       {0x0504, 0x3E00, 0x0003, 0x8004}},
      {"trigger type 5 without item word, one switch camera", {0x8504, 0x3E00, 0x0402, 0x9105},
       {0x0004, 0x0000}, {0x0504, 0x3E00, 0x0402, 0x9105}},
      {"trigger type 10 has no item word", {0x8A04, 0x3E00, 0x8003}, {0x0004, 0x0000}, {0x0A04, 0x3E00, 0x8003}},
      {"slant, then a closed trigger", {0x0002, 0x0010, 0x8004, 0x0000, 0x8001}, {0x8005},
       {0x0002, 0x0010, 0x0004, 0x0000, 0x8001}},
  };
  for (const TCopyCase& c : cases) {
    auto level = OneRoom();
    // A fresh level already holds floor data, so the test list is written after it.
    const auto start = level->NumFloorData;
    TWords array = c.old;
    array.insert(array.end(), c.trailing.begin(), c.trailing.end());
    level->SetFloorDataLength(start + static_cast<uint32_t>(array.size()));
    std::copy(array.begin(), array.end(), level->FloorData.begin() + start);
    // The sector is given the old list, so the append has to copy it.
    Sector(*level, 0, 1, 1).FloorDataIndex = static_cast<uint16_t>(start);

    Append(*level, 1, 1, 1, {0x8106});
    // The copy goes after the whole array, trailing words included.
    const uint32_t at = start + static_cast<uint32_t>(array.size());
    EXPECT_EQ(Sector(*level, 0, 1, 1).FloorDataIndex, at) << c.name;
    TWords expected = c.copied;
    expected.push_back(0x8106);
    EXPECT_EQ(level->NumFloorData, at + expected.size()) << c.name;
    EXPECT_EQ(Words(*level, at, static_cast<uint32_t>(expected.size())), expected) << c.name;
    // The old list stays as it was, so any other sector pointing at it is untouched.
    EXPECT_EQ(Words(*level, start, static_cast<uint32_t>(array.size())), array) << c.name << ": old words stay";
    // FloorDataListLength measures the old list by the same entry rules as the copy, without the
    // trailing words.
    EXPECT_EQ(FloorDataListLength(*level, start), c.copied.size()) << c.name;
  }
}

// The trigger's actions never reach a word with bit 15, so the copy stops at the array end (four
// words from index 1). The new entry then follows at index 9.
TEST(AppendFloorData, CopyStopsAtTheEndOfTheArray) {
  auto level = OneRoom();
  // A trigger whose actions never end: the array ends first.
  level->SetFloorDataLength(5);
  level->FloorData[1] = 0x8004;
  level->FloorData[2] = 0x0000;
  level->FloorData[3] = 0x0001;
  level->FloorData[4] = 0x0400;  // a camera action whose second word is missing
  Sector(*level, 0, 2, 2).FloorDataIndex = 1;
  Append(*level, 1, 2, 2, {0x8005});
  EXPECT_EQ(Words(*level, 5, 5), (TWords{0x0004, 0x0000, 0x0001, 0x0400, 0x8005}));
  EXPECT_EQ(level->NumFloorData, 10u);
}

// Odd and even ask for the list to start at an odd or an even index. When the length does not
// already fit, one zero word goes in first: odd at length 6 starts at 7, and even at length 7
// starts at 8. kParityNone always starts at the old length.
TEST(AppendFloorData, ParityModes) {
  struct TCase {
    uint8_t parity;
    uint32_t length;
    uint32_t start;
  };
  const TCase cases[] = {
      {kParityNone, 6, 6}, {kParityNone, 7, 7}, {kParityOdd, 6, 7},
      {kParityOdd, 7, 7},  {kParityEven, 6, 6}, {kParityEven, 7, 8},
  };
  for (const TCase& c : cases) {
    auto level = OneRoom();
    level->SetFloorDataLength(c.length);
    std::fill(level->FloorData.begin(), level->FloorData.end(), 0xAAAA);
    Append(*level, 2, 3, 3, {0x8005}, c.parity);
    EXPECT_EQ(Sector(*level, 1, 3, 3).FloorDataIndex, c.start) << int{c.parity} << " " << c.length;
    EXPECT_EQ(level->NumFloorData, c.start + 1) << int{c.parity} << " " << c.length;
    if (c.start != c.length) {
      EXPECT_EQ(level->FloorData[c.length], 0) << "the inserted word is 0";
    }
    EXPECT_EQ(level->FloorData[c.start], 0x8005);
  }
}

// Two sectors share one list. Appending through one copies the list to a new place and moves only
// that sector. The shared words and the other sector's index stay as they were.
TEST(AppendFloorData, SharedListsDoNotSeeEachOthersAppends) {
  auto level = OneRoom();
  Append(*level, 1, 1, 1, {0x8004, 0x0000, 0x8002});
  const uint16_t shared = Sector(*level, 0, 1, 1).FloorDataIndex;
  Sector(*level, 0, 1, 2).FloorDataIndex = shared;
  Append(*level, 1, 1, 1, {0x8013});
  EXPECT_NE(Sector(*level, 0, 1, 1).FloorDataIndex, shared);
  EXPECT_EQ(Sector(*level, 0, 1, 2).FloorDataIndex, shared);
  EXPECT_EQ(Words(*level, shared, 3), (TWords{0x8004, 0x0000, 0x8002}));
  // The copy clears bit 15 on the trigger's function word (0x8004 becomes 0x0004) but keeps it on
  // its last action (0x8002).
  EXPECT_EQ(Words(*level, Sector(*level, 0, 1, 1).FloorDataIndex, 4), (TWords{0x0004, 0x0000, 0x8002, 0x8013}));
}

// 3500 slant entries plus a death word make 7001 words. The first append starts at 1, so the
// second puts the full copy at 1 + 7001 = 7002, with only the final 0x8005 turned into 0x0005.
TEST(AppendFloorData, ListsLongerThanTheWorkingRoomAreCopiedWhole) {
  auto level = OneRoom();
  TWords slants;
  for (int i = 0; i < 3500; ++i) {
    slants.push_back(0x0002);
    slants.push_back(static_cast<uint16_t>(i));
  }
  slants.push_back(0x8005);
  Append(*level, 1, 4, 5, slants);
  Append(*level, 1, 4, 5, {0x8106});
  const uint16_t at = Sector(*level, 0, 4, 5).FloorDataIndex;
  EXPECT_EQ(at, 1 + slants.size());
  EXPECT_EQ(level->NumFloorData, at + slants.size() + 1);
  TWords expected = slants;
  expected.back() = 0x0005;
  expected.push_back(0x8106);
  EXPECT_EQ(Words(*level, at, static_cast<uint32_t>(expected.size())), expected);
}

// Each refusal leaves NumFloorData and the sector's index as they were. A room or sector outside
// the grid is refused, as is an odd or zero byte count. A start that no 16-bit sector index can
// hold is refused too: length 0x10000, or length 0xFFFF when even parity would pad it to 0x10000.
TEST(AppendFloorData, RefusalsLeaveTheLevelAsItWas) {
  struct TCase {
    const char* name;
    int32_t room, x, z;
    int32_t count;
    uint32_t length;
    uint8_t parity;
    uint8_t result;
  };
  const uint8_t bytes[] = {0x05, 0x80, 0, 0};
  const TCase cases[] = {
      {"room 0", 0, 1, 1, 2, 1, kParityNone, kFloorDataNoSector},
      {"room past the count", 3, 1, 1, 2, 1, kParityNone, kFloorDataNoSector},
      {"column past the grid", 1, 5, 1, 2, 1, kParityNone, kFloorDataNoSector},
      {"row 0", 1, 1, 0, 2, 1, kParityNone, kFloorDataNoSector},
      {"odd byte count", 1, 1, 1, 3, 1, kParityNone, kFloorDataBadEntry},
      {"no bytes", 1, 1, 1, 0, 1, kParityNone, kFloorDataBadEntry},
      {"start past what a sector holds", 1, 1, 1, 2, 0x10000, kParityNone, kFloorDataFull},
      {"parity word pushes the start past it", 1, 1, 1, 2, 0xFFFF, kParityEven, kFloorDataFull},
  };
  for (const TCase& c : cases) {
    auto level = OneRoom();
    level->SetFloorDataLength(c.length);
    EXPECT_EQ(AppendFloorData(*level, c.room, c.x, c.z, bytes, c.count, c.parity), c.result) << c.name;
    EXPECT_EQ(level->NumFloorData, c.length) << c.name;
    EXPECT_EQ(Sector(*level, 0, 1, 1).FloorDataIndex, 0) << c.name;
  }
  // Length 0xFFFF with no parity is the last start a 16-bit index can hold, so it is accepted.
  auto level = OneRoom();
  level->SetFloorDataLength(0xFFFF);
  EXPECT_EQ(AppendFloorData(*level, 1, 1, 1, bytes, 2, kParityNone), kFloorDataAppended);
  EXPECT_EQ(Sector(*level, 0, 1, 1).FloorDataIndex, 0xFFFF);
}

}  // namespace
