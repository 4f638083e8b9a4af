// The filing list's sorted insertion gives the slot order of a list that is
// sorted again after every addition.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "foundation/listmem.h"
#include "foundation/filinglist.h"

namespace {

// Keys of fixed-width numeric fields, as the packers file under.
std::string Key(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) {
  // Five fields of width 4 give a 20-character key whose byte order is the numeric order of the
  // fields, first field first, as long as each value fits in four characters.
  return NumToStrW(a, 4) + NumToStrW(b, 4) + NumToStrW(c, 4) + NumToStrW(d, 4) + NumToStrW(e, 4);
}
std::string IdKey(int32_t id) { return NumToStrW(id, 4); }

// Random keys go into a list sorted on demand and one sorted after each Add; each key is first
// checked absent or present in both, so only unique keys are added, and after Release the two
// lists must agree slot by slot in name and data.
TEST(FilingList, SortOnDemandMatchesAutoSortOnUniqueKeys) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int32_t> value(0, 300);
  TFilingList fast(TFilingMode::SortOnDemand);
  TFilingList exact(TFilingMode::AutoSort);
  for (int32_t i = 0; i < 2000; ++i) {
    // Taking the first field modulo 20 makes many keys share it, so their order rests on the later
    // fields.
    const std::string key = Key(value(rng) % 20, value(rng), value(rng), value(rng), value(rng));
    ASSERT_EQ(fast.Find(key) == nullptr, exact.Find(key) == nullptr);
    if (fast.Find(key) != nullptr) continue;
    fast.Add(key, std::make_unique<int32_t>(i));
    exact.Add(key, std::make_unique<int32_t>(i));
  }
  ASSERT_EQ(fast.Count(), exact.Count());
  std::unique_ptr<Tlistmem> a = fast.Release();
  std::unique_ptr<Tlistmem> b = exact.Release();
  ASSERT_EQ(a->Count(), b->Count());
  for (int32_t i = 0; i < a->Count(); ++i) {
    EXPECT_EQ(a->Name(i), b->Name(i));
    EXPECT_EQ(*a->DataAs<int32_t>(i), *b->DataAs<int32_t>(i));
  }
  // Release hands over the slots and leaves the filing list empty; neither released list keeps
  // AutoSort on.
  EXPECT_EQ(fast.Count(), 0);
  EXPECT_FALSE(a->AutoSort);
  EXPECT_FALSE(b->AutoSort);
}

TEST(FilingList, FindAndOrderByByteValue) {
  for (TFilingMode mode : {TFilingMode::SortOnDemand, TFilingMode::AutoSort}) {
    TFilingList list(mode);
    list.Add(IdKey(10), std::make_unique<int32_t>(10));
    list.Add(IdKey(9), std::make_unique<int32_t>(9));
    list.Add(IdKey(1000), std::make_unique<int32_t>(1000));
    EXPECT_EQ(list.NameAt(0), IdKey(9)) << "blank-padded keys sort numerically";
    EXPECT_EQ(*list.AtAs<int32_t>(2), 1000);
    ASSERT_NE(list.FindAs<int32_t>(IdKey(10)), nullptr);
    EXPECT_EQ(*list.FindAs<int32_t>(IdKey(10)), 10);
    EXPECT_EQ(list.Find(IdKey(11)), nullptr);
    EXPECT_EQ(list.Find("10"), nullptr) << "names must match exactly";
  }
}

}  // namespace
