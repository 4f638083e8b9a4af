// The refresh routines, the scene-build callback, CENTER, the view switches
// and the edit panel's tab change.
#include "recording_input.h"

namespace input_test {
namespace {

using TDirty = std::array<bool, ViewPart::kGroups>;

// What Invalidate marks for the parts, on a clean scene.
TDirty Marks(std::initializer_list<uint8_t> parts)
{
  tr_scene reference;
  reference.Dirty.fill(false);
  for (uint8_t part : parts) reference.Invalidate(part);
  return reference.Dirty;
}

class RefreshTest : public InputTest {
 protected:
  RefreshTest()
  {
    MakeRooms();
    project.NeighbourRoom = 2;
    scene.Dirty.fill(false);
  }
};

// The rooms layer has three cases: room 1 as the current room, room 2 as the neighbour set by the
// fixture, and room 5 as any other room. Each one must also redraw the sector grid before the
// rebuild.
TEST_F(RefreshTest, RefreshRoomMarksTheRoomsLayerRedrawsTheGridAndRebuilds)
{
  struct Case {
    int room;
    uint8_t part;
  } cases[] = {{1, ViewPart::CurrentRoom}, {2, ViewPart::NeighbourRoom}, {5, ViewPart::OtherRooms}};
  for (const Case& c : cases) {
    // The flags are cleared for each case, so the comparison sees only what this one call marked.
    scene.Dirty.fill(false);
    input->RefreshRoom(c.room);
    EXPECT_EQ(scene.Dirty, Marks({c.part})) << c.room;
    // Each case expects only its own call's log, so Take has to return just what was recorded
    // since the last Take.
    EXPECT_EQ(Take(), (TLog{"DrawSectorGrid", "Rebuild"})) << c.room;
  }
}

// Unlike RefreshRoom, the layer refresh sets exactly one flag and does not draw the grid. A room
// of -1 lands on the Items group instead of a rooms group.
TEST_F(RefreshTest, RefreshRoomLayerMarksOneGroupWithoutTheGrid)
{
  struct Case {
    int room;
    uint8_t group;
  } cases[] = {{-1, ViewPart::Items}, {1, ViewPart::CurrentRoom}, {2, ViewPart::NeighbourRoom}, {7, ViewPart::OtherRooms}};
  for (const Case& c : cases) {
    scene.Dirty.fill(false);
    input->RefreshRoomLayer(c.room);
    // The expected array is built by hand rather than with Marks, because the layer refresh sets
    // its single group and nothing else that Invalidate might spread to.
    TDirty expected{};
    expected[c.group] = true;
    EXPECT_EQ(scene.Dirty, expected) << c.room;
    EXPECT_EQ(Take(), (TLog{"Rebuild"})) << c.room;
  }
}

// Member-function pointers let one loop drive all seven object refreshers, each pairing a
// refresher with the part it should invalidate.
TEST_F(RefreshTest, ObjectRefreshesMarkTheirGroup)
{
  struct Case {
    void (TViewInput::*refresh)();
    uint8_t part;
  } cases[] = {
      {&TViewInput::RefreshOrnaments, ViewPart::Ornaments}, {&TViewInput::RefreshItems, ViewPart::Items},
      {&TViewInput::RefreshCameras, ViewPart::Cameras},     {&TViewInput::RefreshLights, ViewPart::Lights},
      {&TViewInput::RefreshPortals, ViewPart::Portals},     {&TViewInput::RefreshFlybyCameras, ViewPart::FlybyCameras},
      {&TViewInput::RefreshSoundSources, ViewPart::SoundSources},
  };
  for (const Case& c : cases) {
    scene.Dirty.fill(false);
    ((*input).*c.refresh)();
    EXPECT_EQ(scene.Dirty, Marks({c.part})) << int(c.part);
    EXPECT_EQ(Take(), (TLog{"Rebuild"}));
  }
}

TEST_F(RefreshTest, TheSceneIsUpdatedOnlyWhileThe3DPanelIsShown)
{
  // All flags start set, so the first call shows whether the callback consumes them while the 3D
  // panel is hidden; it does not.
  scene.Dirty.fill(true);
  view.shown = false;
  input->DrawSceneCallback();
  EXPECT_TRUE(scene.Dirty[ViewPart::CurrentRoom]) << "the map is shown: the flags wait";
  view.shown = true;
  input->DrawSceneCallback();
  EXPECT_FALSE(scene.Dirty[ViewPart::CurrentRoom]);
}

// CentreView in the 3D view sets the scene box from the current room, fits it, marks every group
// and rebuilds. With SpeedButton1 down (the map shown), it only centres the map and leaves every
// flag alone.
TEST_F(RefreshTest, CenterFitsTheCurrentRoomAndRebuildsEverythingUnlessTheMapIsShown)
{
  project.Rooms[1].X = 10;
  project.Rooms[1].Z = 4;
  input->CentreView();
  EXPECT_EQ(Take(), (TLog{"SetSceneBox", "FitToScene", "Rebuild"}));
  for (bool dirty : scene.Dirty) EXPECT_TRUE(dirty);
  // view.box holds nine values: the box minimum at 0..2, the maximum at 3..5 and the translation
  // at 6..8. Each is checked against the scene's own copy.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(view.box[i], scene.BoxMin[i]);
    EXPECT_EQ(view.box[3 + i], scene.BoxMax[i]);
    EXPECT_EQ(view.box[6 + i], scene.Translation[i]);
  }
  EXPECT_LT(scene.BoxMin[0], scene.BoxMax[0]) << "the box is the room's";

  scene.Dirty.fill(false);
  host.down = {"SpeedButton1"};
  input->CentreView();
  EXPECT_EQ(Take(), (TLog{"CenterMapOnRoom"}));
  for (bool dirty : scene.Dirty) EXPECT_FALSE(dirty);
}

TEST_F(RefreshTest, ViewSwitchesSetTheirFieldAndMarkTheirParts)
{
  // The three room parts are shared by most switches, which mark all rooms because they change how
  // room geometry is drawn.
  const std::initializer_list<uint8_t> rooms = {ViewPart::CurrentRoom, ViewPart::NeighbourRoom, ViewPart::OtherRooms};
  struct Case {
    const char* what;
    void (TViewInput::*set)(bool);
    bool tr_scene::*field;
    TDirty on, off;
  } cases[] = {
      {"HideCeiling", &TViewInput::SetHideCeiling, &tr_scene::HideCeiling, Marks(rooms), Marks(rooms)},
      {"HideFloor", &TViewInput::SetHideFloor, &tr_scene::HideFloor, Marks(rooms), Marks(rooms)},
      {"HideOrnaments", &TViewInput::SetHideOrnaments, &tr_scene::HideOrnaments, Marks(rooms), Marks(rooms)},
      {"HideItems", &TViewInput::SetHideItems, &tr_scene::HideItems, Marks(rooms), Marks(rooms)},
      {"DrawLightMesh", &TViewInput::SetDrawLightMesh, &tr_scene::DrawLightMesh, Marks({ViewPart::Lights}),
       Marks({ViewPart::Lights})},
      {"ShowTextureAttrib", &TViewInput::SetShowTextureAttrib, &tr_scene::ShowTextureAttrib, Marks(rooms), Marks(rooms)},
      {"Textured", &TViewInput::SetTextured, &tr_scene::Textured, Marks(rooms), Marks(rooms)},
      {"HideNeighbours", &TViewInput::SetHideNeighbours, &tr_scene::HideNeighbours,
       Marks({ViewPart::NeighbourRoom, ViewPart::OtherRooms}), Marks({ViewPart::NeighbourRoom, ViewPart::OtherRooms})},
      {"RoomLighting", &TViewInput::SetRoomLighting, &tr_scene::RoomLighting,
       Marks({ViewPart::Lights, ViewPart::Ornaments}),
       Marks({ViewPart::CurrentRoom, ViewPart::NeighbourRoom, ViewPart::Ornaments})},
  };
  for (const Case& c : cases) {
    // Both values are tried because RoomLighting marks different sets. Switching it on marks
    // Lights and Ornaments; switching it off marks CurrentRoom, NeighbourRoom and Ornaments.
    for (bool value : {true, false}) {
      scene.Dirty.fill(false);
      ((*input).*c.set)(value);
      EXPECT_EQ(scene.*c.field, value) << c.what;
      EXPECT_EQ(scene.Dirty, value ? c.on : c.off) << c.what << " " << value;
      EXPECT_EQ(Take(), (TLog{"Rebuild"})) << c.what;
    }
  }
  // This guards the RoomLighting case: if Invalidate gave the lights marks and the room marks the
  // same result, the on and off rows could not tell the two values apart.
  EXPECT_NE(Marks({ViewPart::Lights, ViewPart::Ornaments}), Marks({ViewPart::CurrentRoom, ViewPart::NeighbourRoom}));
}

TEST_F(RefreshTest, BlackBackgroundOnlyChangesTheClearColour)
{
  // Each value sets the clear colour and renders at once. There is no Rebuild and no dirty flag,
  // so the scene geometry is untouched.
  input->SetBlackBackground(true);
  input->SetBlackBackground(false);
  EXPECT_EQ(Take(), (TLog{"SetBackColor 0", "Render", "SetBackColor 16777215", "Render"}));
  for (bool dirty : scene.Dirty) EXPECT_FALSE(dirty);
}

TEST_F(RefreshTest, TheTabChangeResetsTheAttributeAndWithAutoModePressesTheTabsModeButton)
{
  // With AutoMode off, every tab from 0 to 6 only resets the texture attribute; no mode button is
  // pressed.
  for (int tab = 0; tab < 7; ++tab) {
    input->PageControl1Change(tab);
    EXPECT_EQ(Take(), (TLog{"ResetTextureAttribute"})) << "AutoMode off, tab " << tab;
  }
  host.autoMode = true;
  // The array is indexed by tab - 1: tab 1 presses SpeedButton19 and tab 6 presses SpeedButton93.
  // Tab 0 is handled by the geometry cases below.
  const char* buttons[] = {"SpeedButton19", "SpeedButton20", "SpeedButton32", "SpeedButton63", "SpeedButton48",
                           "SpeedButton93"};
  for (int tab = 1; tab < 7; ++tab) {
    input->PageControl1Change(tab);
    EXPECT_EQ(Take(), (TLog{"ResetTextureAttribute", std::string("press ") + buttons[tab - 1]})) << tab;
  }
  // The Geometry tab releases every mode button but Select, without their
  // handlers, and returns to Geometry mode; with Select down, the mode is
  // Select, as its button shows. Only a change of the mode rebuilds.
  const struct {
    std::set<std::string> down;
    EditorMode mode;
    std::set<std::string> downAfter;
    EditorMode modeAfter;
  } geometryCases[] = {
      {{"SpeedButton48", "SpeedButton94", "SpeedButton70"}, EditorMode::Lights, {}, EditorMode::Geometry},
      {{"SpeedButton11", "SpeedButton48", "SpeedButton94", "SpeedButton70"}, EditorMode::Lights,
       {"SpeedButton11"}, EditorMode::Select},
      {{"SpeedButton32"}, EditorMode::Triggers, {}, EditorMode::Geometry},
      {{"SpeedButton11"}, EditorMode::Select, {"SpeedButton11"}, EditorMode::Select},
      {{}, EditorMode::Geometry, {}, EditorMode::Geometry},
  };
  // Buttons and mode are set directly for each case, so no handler runs before
  // PageControl1Change(0) does its work.
  for (const auto& c : geometryCases) {
    host.down = c.down;
    scene.Mode = c.mode;
    scene.Dirty.fill(false);
    input->PageControl1Change(0);
    // The CurrentRoom mark and the Rebuild are expected only when the mode moves. For example,
    // Select with SpeedButton11 down stays Select and logs only the reset.
    const bool changed = c.mode != c.modeAfter;
    EXPECT_EQ(host.down, c.downAfter) << static_cast<int>(c.mode);
    EXPECT_EQ(scene.Mode, c.modeAfter) << static_cast<int>(c.mode);
    EXPECT_EQ(scene.Dirty, changed ? Marks({ViewPart::CurrentRoom}) : Marks({})) << static_cast<int>(c.mode);
    const TLog expected = changed ? TLog{"ResetTextureAttribute", "Rebuild"} : TLog{"ResetTextureAttribute"};
    EXPECT_EQ(Take(), expected) << static_cast<int>(c.mode);
  }
  // Tab 7 lies past the button table, so it gets the reset and no button press.
  input->PageControl1Change(7);
  EXPECT_EQ(Take(), (TLog{"ResetTextureAttribute"}));
}

}  // namespace
}  // namespace input_test
