/*
 * Tests Tlistmem, a list of named slots that own data blocks, and NumToStrW, which makes
 * fixed-width keys whose byte order follows numeric order. The fixture adds Tagged blocks that
 * count themselves alive, so tests can see which slot holds which block and that Delete, Clear and
 * the list's own destruction free them. The tests pin exact slot orders: Sort by unsigned bytes
 * with a fixed order among equal names, emptied slots sorting first and refilled by Add before any
 * append, lookups by name or by prefix, and a backward cursor with one saved position.
 */
#include "foundation/listmem.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A block that records its tag and counts how many of its kind are alive.
struct Tagged {
  // Each Tagged raises the shared count when built and lowers it when destroyed, so alive_ tells
  // how many blocks the list still owns; copying is deleted so no second object can change the
  // count.
  explicit Tagged(std::string t, int* alive) : tag(std::move(t)), alive_count(alive) { ++*alive_count; }
  ~Tagged() { --*alive_count; }
  Tagged(const Tagged&) = delete;
  Tagged& operator=(const Tagged&) = delete;
  std::string tag;
  int* alive_count;
};

class ListmemTest : public ::testing::Test {
 protected:
  void Add(const std::string& name, const std::string& tag) {
    list_.Add(name, std::make_unique<Tagged>(tag, &alive_));
  }
  void AddNames(std::initializer_list<const char*> names) {
    for (const char* n : names) Add(n, n);
  }
  std::string TagAt(int32_t i) const {
    // An empty slot has no data and shows as "-" in Tags, so tests can see where the gaps are.
    const auto* t = list_.DataAs<Tagged>(i);
    return t == nullptr ? "-" : t->tag;
  }
  std::vector<std::string> Tags() const {
    std::vector<std::string> tags;
    for (int32_t i = 0; i < list_.Count(); ++i) tags.push_back(TagAt(i));
    return tags;
  }
  int alive_ = 0;
  Tlistmem list_;
};

using Strings = std::vector<std::string>;

std::string Numbered(const char* prefix, int n) {
  std::string text = prefix;
  text += std::to_string(n);
  return text;
}

// A compound key of two width-4 fields.
std::string Key2(int32_t a, int32_t b) {
  std::string key = NumToStrW(a, 4);
  key.append(NumToStrW(b, 4));
  return key;
}

TEST(NumToStrW, FormatsRightAlignedAndNeverCuts) {
  struct Case {
    int32_t value;
    int32_t width;
    const char* text;
  };
  // Widths shorter than the number, zero or negative give the bare digits; a minus sign counts
  // toward the width, and the smallest int32 is printed whole.
  const Case cases[] = {
      {0, 6, "     0"}, {5, 6, "     5"},      {-12, 4, " -12"},   {-1, 2, "-1"},
      {1000, 3, "1000"}, {123456, 3, "123456"}, {7, 0, "7"},       {7, -4, "7"},
      {42, 2, "42"},     {-2147483647 - 1, 2, "-2147483648"},      {3, 1000, nullptr},
  };
  for (const Case& c : cases) {
    const std::string got = NumToStrW(c.value, c.width);
    if (c.text == nullptr) {
      // A width above 255 counts as 255.
      EXPECT_EQ(got, std::string(254, ' ') + "3");
    } else {
      EXPECT_EQ(got, c.text) << c.value << " in " << c.width;
    }
  }
}

TEST(NumToStrW, KeysOfOneWidthSortNumerically) {
  EXPECT_LT(NumToStrW(9, 6), NumToStrW(10, 6));
  EXPECT_GT(std::to_string(9), std::to_string(10));  // plain text does not
  // Every value that fits the width keeps numeric order, compound keys too.
  std::vector<int32_t> values;
  // Every 37th value up to 99999, plus 999999, all at most six digits, so every key fits the width
  // of 6.
  for (int32_t v = 0; v <= 99999; v += 37) values.push_back(v);
  values.push_back(999999);
  std::vector<std::string> keys;
  for (int32_t v : values) keys.push_back(NumToStrW(v, 6));
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
  // Compound keys compare field by field: 900 is padded to " 900", which sorts before "1000"
  // because a space is below every digit.
  EXPECT_LT(Key2(3, 900), Key2(3, 1000));
  EXPECT_LT(Key2(3, 9999), Key2(4, 0));
}

TEST_F(ListmemTest, SortOrdersByUnsignedBytesWithPrefixFirst) {
  // The names mix the empty name, an uppercase letter, a byte above 0x7F and a control byte after
  // a prefix: 0xE9 must sort last, so bytes compare unsigned, and "a" before "a\x01" before "ab"
  // puts a prefix before its extensions.
  AddNames({"b", "\xE9", "B", "ab", "a", "", "a\x01"});
  list_.Sort();
  EXPECT_EQ(Tags(), (Strings{"", "B", "a", "a\x01", "ab", "b", "\xE9"}));
}

TEST_F(ListmemTest, SortIsTheDefinedQuicksortAmongEqualNames) {
  // A stable sort would give a1 a2 b1 b2.
  Add("b", "b1");
  Add("a", "a1");
  Add("b", "b2");
  Add("a", "a2");
  list_.Sort();
  // The exact order among equal names is fixed here, so any change to the sort's steps shows even
  // while the names still come out in order.
  EXPECT_EQ(Tags(), (Strings{"a2", "a1", "b1", "b2"}));
}

TEST_F(ListmemTest, SortOfEqualNamesFollowsTheExchanges) {
  // Five equal names come out as x3 x4 x2 x0 x1, an order that depends on every exchange the sort
  // makes.
  for (int i = 0; i < 5; ++i) Add("k", Numbered("x", i));
  list_.Sort();
  EXPECT_EQ(Tags(), (Strings{"x3", "x4", "x2", "x0", "x1"}));
}

TEST_F(ListmemTest, SortPutsEmptySlotsFirstAndAddFillsTheHighestOfThem) {
  AddNames({"e", "d", "c", "b", "a"});
  list_.Delete(1);
  list_.Delete(3);
  // Slots 1 and 3 (d and b) are emptied; Sort moves the two empty slots to the front, before a, c
  // and e.
  list_.Sort();
  EXPECT_EQ(Tags(), (Strings{"-", "-", "a", "c", "e"}));
  // Add fills the highest-indexed empty slot first, 1 and then 0, and never appends while a slot
  // is free, so Count stays 5.
  Add("z", "new1");
  EXPECT_EQ(TagAt(1), "new1");
  Add("z", "new2");
  EXPECT_EQ(TagAt(0), "new2");
  EXPECT_EQ(list_.Count(), 5);
  EXPECT_EQ(list_.FreeCount(), 0);
}

TEST_F(ListmemTest, AddWithoutSortFillsTheMostRecentlyEmptiedSlot) {
  AddNames({"a", "b", "c", "d", "e"});
  // Delete empties the slot but keeps it, so Count still includes it.
  list_.Delete(2);
  EXPECT_EQ(list_.Count(), 5);
  EXPECT_EQ(list_.Data(2), nullptr);
  list_.Delete(2);  // an empty slot is left alone
  EXPECT_EQ(list_.FreeCount(), 1);
  list_.Delete(0);
  list_.Delete(4);
  // Emptied slots are reused last-emptied first: 4, then 0, then 2; only the fourth Add appends,
  // at 5.
  Add("x", "first");
  Add("y", "second");
  Add("z", "third");
  Add("w", "appended");
  EXPECT_EQ(Tags(), (Strings{"second", "b", "third", "d", "first", "appended"}));
}

TEST_F(ListmemTest, AutoSortKeepsTheListSortedAndReusesTheEmptySlot) {
  // With AutoSort on, each Add sorts again, so the tags come out in order whatever the order of
  // adding.
  list_.AutoSort = true;
  AddNames({"c", "a", "b"});
  EXPECT_EQ(Tags(), (Strings{"a", "b", "c"}));
  // After the Delete the list is sorted again with the empty slot first; the next Add reuses it,
  // Count stays 3, and "0" sorts before the letters.
  list_.Delete(2);
  EXPECT_EQ(Tags(), (Strings{"-", "a", "b"}));
  Add("0", "0");
  EXPECT_EQ(Tags(), (Strings{"0", "a", "b"}));
  EXPECT_EQ(list_.Count(), 3);
  EXPECT_EQ(list_.IndexOfName("a"), 1);
}

TEST_F(ListmemTest, BlocksAreFreedByDeleteClearAndTheList) {
  {
    Tlistmem list;
    list.Add("a", std::make_unique<Tagged>("a", &alive_));
    list.Add("b", std::make_unique<Tagged>("b", &alive_));
    // A raw 16-byte block is no Tagged, so it does not count in alive_.
    list.Add("raw", TBlock::Raw(16));
    EXPECT_EQ(alive_, 2);
    list.Delete(0);
    EXPECT_EQ(alive_, 1);
  }
  EXPECT_EQ(alive_, 0);
  AddNames({"a", "b"});
  list_.Clear();
  EXPECT_EQ(alive_, 0);
  EXPECT_EQ(list_.Count(), 0);
}

// Clear empties the list but leaves AutoSort and the cursor alone: the cursor still reads 2 yet
// points at nothing, and the next Add starts again at slot 0.
TEST_F(ListmemTest, ClearKeepsCursorAndAutoSortAndAddStartsAtSlotZero) {
  list_.AutoSort = true;
  AddNames({"a", "b", "c"});
  list_.Delete(0);
  list_.Last();
  list_.Clear();
  EXPECT_TRUE(list_.AutoSort);
  EXPECT_FALSE(list_.Eof());
  EXPECT_EQ(list_.Cursor(), 2);
  EXPECT_EQ(list_.CurrentData(), nullptr);
  Add("q", "q");
  EXPECT_EQ(list_.Count(), 1);
  EXPECT_EQ(TagAt(0), "q");
}

TEST_F(ListmemTest, PackDropsEmptySlotsKeepingOrder) {
  AddNames({"d", "c", "b", "a"});
  list_.Delete(1);
  list_.Delete(3);
  // Pack removes the empty slots and closes the gaps in the existing order without sorting, so the
  // next Add appends.
  list_.Pack();
  EXPECT_EQ(Tags(), (Strings{"d", "b"}));
  EXPECT_EQ(list_.FreeCount(), 0);
  Add("e", "e");
  EXPECT_EQ(Tags(), (Strings{"d", "b", "e"}));
}

TEST_F(ListmemTest, DataNameAndSetNameCheckTheIndex) {
  AddNames({"a", "b"});
  list_.Delete(0);
  // Out-of-range and empty indexes give null data and an empty name, and SetName on them is
  // ignored, so slot 0 stays empty.
  EXPECT_EQ(list_.Data(-1), nullptr);
  EXPECT_EQ(list_.Data(2), nullptr);
  EXPECT_EQ(list_.Data(0), nullptr);
  EXPECT_EQ(list_.Name(0), "");
  list_.SetName(0, "x");
  list_.SetName(5, "x");
  list_.SetName(-1, "x");
  EXPECT_TRUE(list_.IsEmptySlot(0));
  // Renaming keeps the block in its slot.
  list_.SetName(1, "renamed");
  EXPECT_EQ(list_.Name(1), "renamed");
  EXPECT_EQ(TagAt(1), "b");
}

TEST_F(ListmemTest, SetNameDoesNotSortAgain) {
  list_.AutoSort = true;
  AddNames({"a", "b", "c"});
  // SetName does not sort again even under AutoSort; only the explicit Sort moves the renamed slot
  // to the end.
  list_.SetName(0, "z");
  EXPECT_EQ(list_.Name(0), "z");
  EXPECT_EQ(TagAt(0), "a");
  list_.Sort();
  EXPECT_EQ(Tags(), (Strings{"b", "c", "a"}));
}

TEST_F(ListmemTest, IndexOfNameFindsTheFirstOfEqualNames) {
  struct Case {
    std::vector<const char*> names;  // sorted before the lookups
    int deleted;                     // slot emptied before sorting, -1 for none
    const char* name;
    int32_t expected;
  };
  // IndexOfName gives the first slot of the sorted list that holds the name, or -1; a slot deleted
  // before sorting becomes an empty first slot and shifts the others up by one.
  const Case cases[] = {
      {{"a", "b", "b", "c"}, -1, "b", 1},
      {{"a", "b", "b", "c"}, -1, "a", 0},
      {{"a", "b", "b", "c"}, -1, "c", 3},
      {{"a", "b", "b", "c"}, -1, "bb", -1},
      {{"a", "b", "b", "c"}, -1, "", -1},
      {{"b", "b", "b", "b", "b"}, -1, "b", 0},
      {{"b", "b", "b", "b", "b"}, 3, "b", 1},  // stops at the empty slots
      {{"a", "b", "c", "d", "e", "f", "g"}, -1, "f", 5},
      {{"a", "b", "c", "d", "e", "f", "g"}, 0, "g", 6},
      {{"x"}, -1, "x", 0},
      {{"x"}, -1, "y", -1},
      {{"q", "x"}, 0, "x", 1},
      {{"q", "x"}, 0, "q", -1},
      {{"q"}, 0, "q", -1},
      {{}, -1, "q", -1},
  };
  for (const Case& c : cases) {
    Tlistmem list;
    for (const char* n : c.names) list.Add(n, TBlock::Raw(1));
    if (c.deleted >= 0) list.Delete(c.deleted);
    list.Sort();
    EXPECT_EQ(list.IndexOfName(c.name), c.expected) << c.name;
    // DataByName agrees with IndexOfName: the data of that slot, or null when the name is absent.
    EXPECT_EQ(list.DataByName(c.name), c.expected < 0 ? nullptr : list.Data(c.expected));
  }
}

TEST_F(ListmemTest, SearchPosGivesTheScanStartForAPrefix) {
  struct Case {
    std::vector<const char*> names;
    const char* name;
    int32_t expected;
  };
  // With two or more slots SearchPos gives the first slot whose name is not below the given one,
  // or Count when every name is below; a single slot gives 0 on either side, and an empty list
  // gives -1.
  const Case cases[] = {
      {{"a", "c"}, "b", 1},     {{"a", "c"}, "d", 2},      {{"a", "c"}, "0", 0},
      {{"a", "c"}, "c", 1},     {{"a", "b", "b", "c"}, "b", 1},
      {{"m"}, "z", 0},          {{"m"}, "a", 0},           {{}, "a", -1},
  };
  for (const Case& c : cases) {
    Tlistmem list;
    for (const char* n : c.names) list.Add(n, TBlock::Raw(1));
    list.Sort();
    EXPECT_EQ(list.SearchPos(c.name), c.expected) << c.name;
  }
}

TEST_F(ListmemTest, SearchPosScansTheKeysOfOneSlotNumber) {
  // Keys of slot, texture and sequence in 6 characters each.
  for (int slot : {3, 1, 2, 1, 3}) {
    for (int tex : {7, 5}) {
      std::string key = NumToStrW(slot, 6);
      key.append(NumToStrW(tex, 6));
      key.append(NumToStrW(list_.Count(), 6));
      Add(key, key);
    }
  }
  list_.Sort();
  const std::string prefix = NumToStrW(2, 6);
  std::vector<std::string> found;
  // The scan starts at SearchPos and stops at the first name without the prefix; for slot 2 it
  // finds its two keys in texture order, 5 then 7.
  for (int32_t i = list_.SearchPos(prefix);
       i < list_.Count() && list_.Name(i).compare(0, prefix.size(), prefix) == 0; ++i) {
    found.push_back(list_.Name(i).substr(6, 6));
  }
  EXPECT_EQ(found, (Strings{NumToStrW(5, 6), NumToStrW(7, 6)}));
  // A prefix above every key gives Count, so a scan from there reads nothing.
  EXPECT_EQ(list_.SearchPos(NumToStrW(4, 6)), list_.Count());
}

TEST_F(ListmemTest, BackwardCursorVisitsOccupiedSlotsFromTheLast) {
  AddNames({"a", "b", "c", "d", "e"});
  list_.Delete(3);
  list_.Delete(0);
  std::vector<std::string> seen;
  // Last starts at the highest occupied slot and Prior skips empty slots, so the deleted d and a
  // are never visited; Eof is set once the walk passes slot 0.
  for (list_.Last(); !list_.Eof(); list_.Prior()) seen.push_back(static_cast<Tagged*>(list_.CurrentData())->tag);
  EXPECT_EQ(seen, (Strings{"e", "c", "b"}));
  EXPECT_TRUE(list_.Eof());
}

TEST_F(ListmemTest, BackwardCursorOnThreeNodesThenEof) {
  AddNames({"a", "b", "c"});
  list_.Last();
  EXPECT_EQ(list_.Cursor(), 2);
  list_.Prior();
  EXPECT_EQ(list_.Cursor(), 1);
  list_.Prior();
  EXPECT_EQ(list_.Cursor(), 0);
  EXPECT_FALSE(list_.Eof());
  // Prior from slot 0 sets Eof and leaves no current data.
  list_.Prior();
  EXPECT_TRUE(list_.Eof());
  EXPECT_EQ(list_.CurrentData(), nullptr);
}

TEST_F(ListmemTest, LastOnEmptyListsLeavesEof) {
  // On an empty list, and on one whose slots are all empty, Last leaves Eof set and Prior keeps
  // it.
  list_.Last();
  EXPECT_TRUE(list_.Eof());
  AddNames({"a", "b"});
  list_.Delete(0);
  list_.Delete(1);
  list_.Last();
  EXPECT_TRUE(list_.Eof());
  EXPECT_EQ(list_.CurrentData(), nullptr);
  list_.Prior();
  EXPECT_TRUE(list_.Eof());
}

TEST_F(ListmemTest, PushAndPopRestoreTheWalk) {
  AddNames({"a", "b", "c", "d"});
  list_.Last();
  list_.Prior();  // on c
  // PushCursor saves one position; PopCursor restores it even after the walk has run off the
  // start.
  list_.PushCursor();
  list_.Prior();
  list_.Prior();
  list_.Prior();
  EXPECT_TRUE(list_.Eof());
  list_.PopCursor();
  EXPECT_FALSE(list_.Eof());
  EXPECT_EQ(static_cast<Tagged*>(list_.CurrentData())->tag, "c");
  // One level only: a second push overwrites the first.
  list_.PushCursor();
  list_.Prior();
  list_.PushCursor();
  list_.Last();
  // The second push, made on b, replaced the one on c, so the pop returns to b.
  list_.PopCursor();
  EXPECT_EQ(static_cast<Tagged*>(list_.CurrentData())->tag, "b");
}

TEST_F(ListmemTest, PopWithoutPushGivesTheInitialWalk) {
  AddNames({"a"});
  list_.Last();
  // With nothing pushed, PopCursor gives the state before any walk: Eof, cursor -1 and no data.
  list_.PopCursor();
  EXPECT_TRUE(list_.Eof());
  EXPECT_EQ(list_.Cursor(), -1);
  EXPECT_EQ(list_.CurrentData(), nullptr);
}

TEST_F(ListmemTest, DeleteAndAddCyclesKeepTheSlotCount) {
  AddNames({"a", "b", "c"});
  for (int round = 0; round < 100; ++round) {
    // Each round empties one slot and the Add refills it, so the list never grows and each
    // replaced block is freed, leaving three alive.
    list_.Delete(round % 3);
    Add("n", Numbered("n", round));
  }
  EXPECT_EQ(list_.Count(), 3);
  EXPECT_EQ(alive_, 3);
}

}  // namespace
