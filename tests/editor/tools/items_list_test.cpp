// The items list window's lines and selections on plain project records.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/tools/items_list.h"

namespace {

// The catalogue names moveables 0, 35 and 599. The fourth item uses moveable 600, which gets no
// name.
struct ItemsListFixture : ::testing::Test {
  tcuarto_list project;
  TMoveableCatalog catalog{};

  ItemsListFixture() {
    catalog[0].Name = "Lara";
    catalog[35].Name = "Switch";
    catalog[599].Name = "Last";
    project.ItemCount = 4;
    const int16_t moveables[] = {0, 35, 599, 600};
    for (int i = 1; i <= 4; ++i) {
      project.Items[static_cast<std::size_t>(i)].Id = static_cast<uint32_t>(10 * i);
      project.Items[static_cast<std::size_t>(i)].Moveable = moveables[i - 1];
    }
  }
  int Mark(int item) const { return project.Items[static_cast<std::size_t>(item)].TriggerMark; }
};

TEST_F(ItemsListFixture, LinesNameTheIdAndTheCatalogueEntry) {
  EXPECT_EQ(ItemsListLines(project, catalog),
            (std::vector<std::string>{"10.- Lara", "20.- Switch", "30.- Last", "40.- "}));
  project.ItemCount = 0;
  EXPECT_TRUE(ItemsListLines(project, catalog).empty());
  // A count beyond the list's capacity lists what the list can hold.
  project.ItemCount = 2000;
  EXPECT_EQ(ItemsListLines(project, catalog).size(), static_cast<std::size_t>(kMaxItems));
}

TEST_F(ItemsListFixture, LinesNameItemsWithinTheCount) {
  const struct {
    int line, item;
  } cases[] = {{-1, 0}, {0, 1}, {3, 4}, {4, 0}, {1000, 0}};
  for (const auto& c : cases) EXPECT_EQ(ItemOfListLine(project, c.line), c.item) << c.line;
}

TEST_F(ItemsListFixture, NormalSelectTogglesMarksAndDropsTheTriggerItem) {
  project.Items[2].TriggerMark = 1;
  project.TriggerItem = 3;
  ToggleTriggerMarks(project, {1, 2, 9, -1});
  EXPECT_EQ(Mark(1), 0);
  EXPECT_EQ(Mark(2), 0);  // was marked
  EXPECT_EQ(Mark(3), 1);
  EXPECT_EQ(project.TriggerItem, 0);
  ToggleTriggerMarks(project, {0});
  EXPECT_EQ(Mark(1), 1);
  EXPECT_EQ(project.TriggerItem, 0);
}

TEST_F(ItemsListFixture, TriggerSelectTakesTheItemUnmarked) {
  project.Items[4].TriggerMark = 1;
  EXPECT_TRUE(TakeTriggerItem(project, 3));
  EXPECT_EQ(project.TriggerItem, 4);
  EXPECT_EQ(Mark(4), 0);
  // Lines outside the list return false and keep the trigger item as it was.
  EXPECT_FALSE(TakeTriggerItem(project, 4));
  EXPECT_FALSE(TakeTriggerItem(project, -1));
  EXPECT_EQ(project.TriggerItem, 4);
}

}  // namespace
