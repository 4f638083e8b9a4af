#include "builder/sorted_names.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "foundation/listmem.h"

namespace {

// Whatever order of adds, the list finds for every name the block that the
// named-block list with auto-sort on finds: with all names distinct, and with
// many equal names whose order the quicksort decides.
TEST(SortedNames, FindsWhatTheAutoSortedBlockListFinds) {
  struct Case {
    unsigned seed;
    int adds;
    int distinct;  // names drawn from this many
  };
  const Case cases[] = {{1, 200, 100000}, {2, 300, 40}, {3, 500, 7}, {4, 64, 2}, {5, 400, 150}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    std::mt19937 random(c.seed);
    Tlistmem blocks;
    blocks.AutoSort = true;
    TSortedNames names;
    for (int i = 0; i < c.adds; ++i) {
      const std::string name = NumToStrW(static_cast<int32_t>(random() % c.distinct), 6);
      blocks.Add(name, std::make_unique<uint32_t>(static_cast<uint32_t>(i)));
      names.Add(name, static_cast<uint32_t>(i));
      ASSERT_EQ(names.Count(), static_cast<std::size_t>(blocks.Count()));
      for (int k = 0; k < 5; ++k) {
        const std::string probe = NumToStrW(static_cast<int32_t>(random() % c.distinct), 6);
        const auto* expected = static_cast<uint32_t*>(blocks.DataByName(probe));
        const uint32_t* found = names.Find(probe);
        ASSERT_EQ(expected == nullptr, found == nullptr) << probe;
        if (found != nullptr) {
          ASSERT_EQ(*expected, *found) << probe;
        }
      }
    }
    for (int32_t slot = 0; slot < blocks.Count(); ++slot) {
      EXPECT_EQ(*blocks.DataAs<uint32_t>(slot), names.Entries()[static_cast<std::size_t>(slot)].Value);
    }
  }
}

TEST(SortedNames, EmptyListFindsNothing) {
  TSortedNames names;
  EXPECT_EQ(names.Find("x"), nullptr);
  names.Add("b", 1);
  names.Add("a", 2);
  EXPECT_FALSE(names.HasEqualNames());
  ASSERT_NE(names.Find("a"), nullptr);
  EXPECT_EQ(*names.Find("a"), 2u);
  EXPECT_EQ(names.Find("ab"), nullptr);
  names.Add("a", 3);
  EXPECT_TRUE(names.HasEqualNames());
  names.Clear();
  EXPECT_EQ(names.Count(), 0u);
  EXPECT_FALSE(names.HasEqualNames());
}

}  // namespace
