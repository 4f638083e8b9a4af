// The generator buttons of the top strip in the real main window: their
// popup menus, the mode and highlight checks and what they write.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QToolButton>

#include "editor/main_generators.h"
#include "tools_fixture.h"

namespace editor_test {
namespace {

class GeneratorsWindowTest : public ToolsWindowFixture {
 protected:
  // Gathers every sector's floor shape of room 1, columns outside and rows inside, so that two
  // calls can compare the whole room before and after a click.
  std::vector<std::array<int8_t, 4>> FloorShapes()
  {
    std::vector<std::array<int8_t, 4>> shapes;
    const tcuarto& room = Project.Rooms[1];
    for (int c = 1; c <= room.Width; ++c)
      for (int r = 1; r <= room.Depth; ++r) shapes.push_back(Sector(c, r).FloorShape);
    return shapes;
  }
};

// Each popup menu starts with one item checked, and triggering another item unchecks it. The arch
// button's caption follows whichever arch item was chosen last.
TEST_F(GeneratorsWindowTest, MenusCheckOneItemAndTheArchButtonTakesItsCaption)
{
  TMain_Form& main = Start();
  TGeneratorStrip& g = main.Generators();
  EXPECT_TRUE(g.Random11->isChecked());
  EXPECT_TRUE(g.IncludeTriangles1->isChecked());
  EXPECT_TRUE(g.Arch11->isChecked());
  EXPECT_EQ(Control<QToolButton>(main, "SpeedButton75")->statusTip(),
            QStringLiteral("Generate random floor shapes, (do right click for call submenu)"));
  g.Terrain1->trigger();
  EXPECT_FALSE(g.Random11->isChecked());
  EXPECT_TRUE(g.Terrain1->isChecked());
  EXPECT_EQ(g.Choices().Surface, TSurfaceChoice::Terrain);
  // IncludeTriangles1 is a toggle: one trigger clears both the choice and the menu check.
  g.IncludeTriangles1->trigger();
  EXPECT_FALSE(g.Choices().IncludeTriangles);
  EXPECT_FALSE(g.IncludeTriangles1->isChecked());
  g.Dome1->trigger();
  EXPECT_FALSE(g.Arch11->isChecked());
  EXPECT_EQ(Control<QToolButton>(main, "SpeedButton95")->text(), QStringLiteral("&Vault"));
  g.Arch21->trigger();
  EXPECT_EQ(Control<QToolButton>(main, "SpeedButton95")->text(), QStringLiteral("Arch #&2"));
  EXPECT_EQ(g.Choices().Arch, TArchChoice::Arch2);
}

TEST_F(GeneratorsWindowTest, RandomWorksOutsideGeometryModeOnMarkedSectorsOnly)
{
  TMain_Form& main = StartWithRoom(6, 6);
  TGeneratorStrip& g = main.Generators();
  // A fixed seed of 7 makes the random shapes repeatable, which the second click at the end
  // depends on.
  g.Seed = [] { return 7u; };
  // Only sectors (3,3) and (4,2) are marked; every other sector must keep its zeroed floor shape.
  Sector(3, 3).Marked = 1;
  Sector(4, 2).Marked = 1;
  const auto before = FloorShapes();
  // The editor does not start in Select mode, so this click only writes the status message and
  // changes no shape.
  Click(main, "SpeedButton75");
  EXPECT_EQ(main.StatusText(0), QStringLiteral("RANDOM GEOMETRY WORKS IN SELECT MODE ONLY!"));
  EXPECT_EQ(FloorShapes(), before);

  main.Session().MainScene.Mode = EditorMode::Select;
  Control<QSpinBox>(main, "SpinEdit12")->setValue(7);
  g.Randon21->trigger();
  Click(main, "SpeedButton75");
  // A run records room 1 both for undo and as the last picked room.
  EXPECT_EQ(UndoRoomNumber, 1);
  EXPECT_EQ(main.Input().LastPickRoom, 1);
  for (int c = 1; c <= 6; ++c)
    for (int r = 1; r <= 6; ++r) {
      const auto& s = Sector(c, r).FloorShape;
      if (Sector(c, r).Marked == 0) {
        EXPECT_EQ(s, (std::array<int8_t, 4>{})) << c << "," << r;
        continue;
      }
      // A flat step of 0..8 clicks.
      EXPECT_EQ(s[0], s[1]);
      EXPECT_GE(s[0], 0);
      EXPECT_LE(s[0], 8);
      EXPECT_EQ(s[2], 0);
      EXPECT_EQ(s[3], 0);
    }
  // The same seed gives the same shapes.
  const auto first = FloorShapes();
  // The second run starts from the first run's shapes and still gives back exactly the same
  // shapes.
  Click(main, "SpeedButton75");
  EXPECT_EQ(FloorShapes(), first);
}

TEST_F(GeneratorsWindowTest, TerrainNeedsTheBlockHighlight)
{
  TMain_Form& main = StartWithRoom(6, 6);
  // Terrain is chosen but no block highlight is shown, so the click brings up the Fmessages window
  // and writes nothing.
  main.Generators().Terrain1->trigger();
  const auto before = FloorShapes();
  Click(main, "SpeedButton75");
  ASSERT_EQ(user.modalShown.size(), 1u);
  EXPECT_EQ(user.modalShown[0], QStringLiteral("Fmessages"));
  EXPECT_EQ(FloorShapes(), before);
}

TEST_F(GeneratorsWindowTest, ArchOneFollowsTheTwoSelectors)
{
  TMain_Form& main = StartWithRoom(8, 6);
  // SpinEdit12 at 0 and SpinEdit13 at 1 are the two selectors that the expected ceiling slopes
  // below depend on.
  Control<QSpinBox>(main, "SpinEdit12")->setValue(0);
  Control<QSpinBox>(main, "SpinEdit13")->setValue(1);
  Click(main, "SpeedButton95");
  // CeilingShape holds front, back, left, right.
  const struct {
    int column;
    int8_t left, right;
  } columns[] = {{2, 6, 3}, {3, 3, 1}, {4, 1, 0}, {5, 0, 0}, {6, 0, 1}, {7, 1, 2}, {8, 0, 0}};
  for (int r = 2; r <= 5; ++r)
    for (const auto& c : columns) {
      const tcuarto_sector& s = Sector(c.column, r);
      EXPECT_EQ(s.CeilingShape, (std::array<int8_t, 4>{0, 0, c.left, c.right})) << c.column << "," << r;
      // The arch changes only the corner offsets, never the ceiling's own height.
      EXPECT_EQ(s.CeilingClicks, 0);
    }
  EXPECT_EQ(UndoRoomNumber, 1);
}

}  // namespace
}  // namespace editor_test
