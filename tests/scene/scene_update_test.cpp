// The scene's dirty groups, room filter and update, driven through recording
// view emitters.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "graphics/device.h"
#include "graphics/recording_device.h"
#include "scene/project.h"
#include "scene/recording_emitters.h"
#include "scene/scene.h"

namespace {

using Flags = std::array<bool, ViewPart::kGroups>;

// Builds a dirty-group array with only the listed groups set.
Flags FlagsOf(std::initializer_list<int> set) {
  Flags f{};
  for (int g : set) f[static_cast<size_t>(g)] = true;
  return f;
}

class SceneUpdate : public ::testing::Test {
 protected:
  // The recording device is installed into the global D3DDevice before anything draws. The shared
  // call log is emptied, and the scene is pointed at the fixture's project.
  SceneUpdate() : window_(64, 64) {
    D3DDevice = std::make_unique<testing_graphics::RecordingDevice>(window_);
    scene_test::Calls().clear();
    scene_.Project = &project_;
  }
  // The global device is reset in the body, so it goes before window_, the member it was built
  // from.
  ~SceneUpdate() override { D3DDevice.reset(); }

  // Rooms are numbered from 1, so the list holds count + 1 entries and index count is valid. The
  // project and the scene get the same current room.
  void Rooms(int count, int current, int neighbour) {
    project_.RoomCount = static_cast<uint8_t>(count);
    project_.Rooms.resize(static_cast<size_t>(count) + 1);
    project_.CurrentRoom = static_cast<uint8_t>(current);
    project_.NeighbourRoom = static_cast<uint8_t>(neighbour);
    scene_.CurrentRoom = current;
  }
  // The rooms whose triangles the given slot holds, in order.
  std::vector<int> RoomsInSlot(int slot) const {
    std::vector<int> rooms;
    const TxGLVertexList& list = scene_.GL.VertexList();
    // Each triangle is three vertices, so the loop reads the slot and the room tag from the first
    // vertex of each.
    for (int32_t i = 0; i < list.Count(); i += 3)
      if (list[i].Slot == slot) rooms.push_back(list[i].Tag.Room);
    return rooms;
  }
  std::vector<std::string> CallsOf(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& c : scene_test::Calls())
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }

  testing_graphics::TestControl window_;
  tcuarto_list project_;
  tr_scene scene_;
};

}  // namespace

TEST_F(SceneUpdate, CreateGivesDirtyGroupsEmptyBoxAndTwelveLayers) {
  const tr_scene s;
  // Every group from 0 to 9 starts dirty, and the box starts inverted, with min above max.
  EXPECT_EQ(s.Dirty, FlagsOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  for (int a = 0; a < 3; ++a) {
    EXPECT_EQ(s.BoxMin[a], 922337203685477.6);
    EXPECT_EQ(s.BoxMax[a], -922337203685477.6);
    EXPECT_EQ(s.Scale[a], 1.0);
    EXPECT_EQ(s.Translation[a], 0.0);
  }
  ASSERT_EQ(s.Layers.Count, 12);
  for (int layer = 0; layer < 12; ++layer) {
    const bool wire = layer == 4 || layer == 6 || layer == 8 || layer == 10;
    EXPECT_EQ(s.Layers.Items[static_cast<size_t>(layer)].FillMode, wire ? 2 : 3) << layer;
    EXPECT_EQ(s.Layers.Items[static_cast<size_t>(layer)].FallbackTexture, wire ? 5002 : 5001) << layer;
  }
  EXPECT_EQ(s.CurrentRoom, 1);
  EXPECT_EQ(s.Mode, EditorMode::Geometry);
  EXPECT_TRUE(s.ShowTextureAttrib);
  EXPECT_FALSE(s.RoomLighting || s.Textured || s.HideNeighbours || s.DrawLightMesh);
  EXPECT_TRUE(s.RoomFilter.empty());
  EXPECT_EQ(s.RoomPageCount + s.ObjectPageCount + s.MeshTextureCount + s.AnimatedWordCount +
                s.KeptRangeCount + s.BasePageCount + s.Gamma,
            0);
}

TEST_F(SceneUpdate, InvalidateTable) {
  struct Case {
    int part;
    Flags flags;
    bool emptiesSlots;
  };
  // Each part marks its own group plus the further groups listed; part 0 reaches the most. Part 10
  // marks every group and also empties the vertex list, while 11 and 255 mark nothing.
  const Case cases[] = {
      {0, FlagsOf({0, 3, 4, 5, 6, 7, 8, 9}), false},
      {1, FlagsOf({1, 3, 4, 6}), false},
      {2, FlagsOf({2, 3, 4}), false},
      {3, FlagsOf({3}), false},
      {4, FlagsOf({4}), false},
      {5, FlagsOf({5}), false},
      {6, FlagsOf({6}), false},
      {7, FlagsOf({7}), false},
      {8, FlagsOf({8}), false},
      {9, FlagsOf({9}), false},
      {10, FlagsOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), true},
      {11, FlagsOf({}), false},
      {255, FlagsOf({}), false},
  };
  for (const Case& c : cases) {
    // The flags are cleared each round but one triangle is added every round, so the vertex count
    // grows until part 10 empties it. Comparing against the count taken just before keeps the
    // rounds independent.
    scene_.Dirty.fill(false);
    scene_.GL.SetSlot(7);
    scene_.GL.AddTriangle(0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0);
    const int before = scene_.GL.VertexList().Count();
    scene_.Invalidate(static_cast<uint8_t>(c.part));
    EXPECT_EQ(scene_.Dirty, c.flags) << "part " << c.part;
    EXPECT_EQ(scene_.GL.VertexList().Count(), c.emptiesSlots ? 0 : before) << "part " << c.part;
  }
}

TEST_F(SceneUpdate, InvalidateLayerTable) {
  struct Case {
    int code;
    Flags flags;
    bool emptiesSlots;
  };
  // Only codes 0, 1, 2 and 4 mark a group. Code 10 marks groups 0 to 4 and empties the vertex
  // list.
  const Case cases[] = {
      {0, FlagsOf({0}), false}, {1, FlagsOf({1}), false}, {2, FlagsOf({2}), false},
      {3, FlagsOf({}), false},  {4, FlagsOf({4}), false}, {5, FlagsOf({}), false},
      {6, FlagsOf({}), false},  {7, FlagsOf({}), false},  {8, FlagsOf({}), false},
      {9, FlagsOf({}), false},  {10, FlagsOf({0, 1, 2, 3, 4}), true}, {11, FlagsOf({}), false},
  };
  for (const Case& c : cases) {
    scene_.Dirty.fill(false);
    scene_.GL.SetSlot(2);
    scene_.GL.AddTriangle(0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0);
    const int before = scene_.GL.VertexList().Count();
    scene_.InvalidateLayer(static_cast<uint8_t>(c.code));
    EXPECT_EQ(scene_.Dirty, c.flags) << "code " << c.code;
    EXPECT_EQ(scene_.GL.VertexList().Count(), c.emptiesSlots ? 0 : before) << "code " << c.code;
  }
}

// Six rooms, current 4, neighbour 1.
TEST_F(SceneUpdate, RoomFilterCases) {
  struct Case {
    const char* filter;
    std::vector<int> rooms;        // on layer 0, in order
    std::vector<int> objectRooms;  // whose ornaments the filter adds
    bool flagStays;
  };
  // The filter acts only when it holds a comma; without one, even "ALL", the other-rooms group
  // stays dirty. Current room 4 and neighbour 1 never appear on layer 0. Single numbers and ALL
  // also add that room's ornaments, but ranges add geometry only. For "2,4-5,", room 2 comes with
  // its ornaments, and the range 4 to 5 yields 4 and 5, of which 4 is dropped as current. That
  // gives {2, 5} and ornaments {2}.
  const Case cases[] = {
      {"2,4-5,", {2, 5}, {2}, false},
      {"2", {}, {}, true},
      {"", {}, {}, true},
      {"all,", {2, 3, 5, 6}, {2, 3, 5, 6}, false},
      {"ALL,", {2, 3, 5, 6}, {2, 3, 5, 6}, false},
      {"ALL", {}, {}, true},
      {"ALL,2,", {2}, {2}, false},  // not exactly "ALL,": the field ALL counts as 0
      // Ranges are clamped to the rooms that exist; a reversed one names none.
      {"1-2000000000,", {2, 3, 5, 6}, {}, false},
      {"-3,", {2, 3}, {}, false},
      {"5-3,", {}, {}, false},
      {"3-x,", {}, {}, false},
      {"x,3,7,0,", {3}, {3}, false},
      {"99999999999999999999,6,", {6}, {6}, false},
      {" 2 ,6,", {2, 6}, {2, 6}, false},
  };
  Rooms(6, 4, 1);
  for (const Case& c : cases) {
    scene_.RoomFilter = c.filter;
    scene_.Invalidate(ViewPart::All);
    scene_test::Calls().clear();
    scene_.Update();
    EXPECT_EQ(RoomsInSlot(0), c.rooms) << '"' << c.filter << '"';
    std::vector<int> ornaments;
    // The current and neighbour rooms' ornaments are drawn anyway, so they are removed to leave
    // only what the filter added.
    for (int r : RoomsInSlot(SceneLayer::Ornaments))
      if (r != 4 && r != 1) ornaments.push_back(r);
    EXPECT_EQ(ornaments, c.objectRooms) << '"' << c.filter << '"';
    EXPECT_EQ(scene_.Dirty[ViewPart::OtherRooms], c.flagStays) << '"' << c.filter << '"';
  }
}

TEST_F(SceneUpdate, FilterNeverVisitsMoreThanTheRooms) {
  // However wide the range, no more rooms come back than the count passed, and a count of 0 gives
  // none.
  EXPECT_EQ(tr_scene::FilterRooms("1-2147483647,", 255, 0, 0).size(), 255u);
  EXPECT_EQ(tr_scene::FilterRooms("0-99999999999999999999999,", 3, 0, 0), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(tr_scene::FilterRooms("1-5,", 0, 0, 0).empty());
}

// The commit order and the flags left set at the end of Update.
TEST_F(SceneUpdate, CommitOrderAndFlags) {
  struct Case {
    const char* name;
    const char* filter;
    int neighbour;
    std::vector<int> committed;
    Flags left;
  };
  // In a full update layers 1 and 2 commit twice, once before and once after layers 3 to 6.
  // Without a usable filter layer 0 is skipped and its group stays dirty. With no neighbour, or a
  // neighbour equal to the current room, the first commit of layer 1 is skipped and the neighbour
  // group stays dirty.
  const Case cases[] = {
      {"everything", "ALL,", 1, {0, 1, 2, 7, 10, 11, 3, 4, 5, 6, 1, 2, 8, 9}, FlagsOf({})},
      {"no comma", "", 1, {1, 2, 7, 10, 11, 3, 4, 5, 6, 1, 2, 8, 9}, FlagsOf({ViewPart::OtherRooms})},
      {"no neighbour", "ALL,", 0, {0, 2, 7, 10, 11, 3, 4, 5, 6, 1, 2, 8, 9}, FlagsOf({ViewPart::NeighbourRoom})},
      {"neighbour is current", "3,", 4, {0, 2, 7, 10, 11, 3, 4, 5, 6, 1, 2, 8, 9},
       FlagsOf({ViewPart::NeighbourRoom})},
  };
  for (const Case& c : cases) {
    Rooms(6, 4, c.neighbour);
    scene_.RoomFilter = c.filter;
    scene_.Invalidate(ViewPart::All);
    scene_.Update();
    EXPECT_EQ(scene_.CommittedLayers, c.committed) << c.name;
    EXPECT_EQ(scene_.Dirty, c.left) << c.name;
  }
  // Only the dirty groups commit.
  Rooms(6, 4, 1);
  // After a full update nothing is dirty, so marking layer code 0 and the portals then commits
  // only layers 2 and 9.
  scene_.RoomFilter = "ALL,";
  scene_.Invalidate(ViewPart::All);
  scene_.Update();
  scene_.InvalidateLayer(0);
  scene_.Invalidate(ViewPart::Portals);
  scene_.Update();
  EXPECT_EQ(scene_.CommittedLayers, (std::vector<int>{2, 9}));
}

TEST_F(SceneUpdate, CurrentRoomPastTheLastOrNoRoomsBuildsNothing) {
  struct Case {
    const char* name;
    int rooms;
    int sceneCurrent;
  };
  // A current room past RoomCount, or a project with no rooms, must build nothing. This holds even
  // with the filter open and in Lights mode, where mode-bound emitters would otherwise run.
  const Case cases[] = {{"current 5 of 4", 4, 5}, {"no rooms", 0, 1}};
  for (const Case& c : cases) {
    Rooms(c.rooms, 1, 2);
    scene_.CurrentRoom = c.sceneCurrent;
    scene_.RoomFilter = "ALL,";
    scene_.Mode = EditorMode::Lights;
    scene_.Invalidate(ViewPart::All);
    scene_test::Calls().clear();
    scene_.Update();
    EXPECT_TRUE(scene_test::Calls().empty()) << c.name;
    EXPECT_EQ(scene_.GL.VertexList().Count(), 0) << c.name;
    // The matrix stack must be back at depth 0 on this path too.
    EXPECT_EQ(scene_.GL.StackDepth(), 0) << c.name;
    for (const Tvbuffer& layer : scene_.Layers.Items) EXPECT_EQ(layer.TriangleCount, 0) << c.name;
  }
}

TEST_F(SceneUpdate, BuildOrderAndSlotsOfAFullUpdate) {
  Rooms(3, 2, 1);
  // With StartSector[0] set to the current room, the expected log shows the start marker drawn
  // into slot 2.
  project_.StartSector[0] = 2;
  scene_.RoomFilter = "ALL,";
  scene_.RoomLighting = true;
  scene_.Mode = EditorMode::Portals;
  scene_.Invalidate(ViewPart::All);
  scene_.Update();
  // The expected order is other rooms into slot 0, the neighbour into slot 1 and the current room
  // into slot 2, each lit right after it because RoomLighting is on. Then come ornaments and items
  // for the current, neighbour and other rooms, and last the portals, drawn only because the mode
  // is Portals.
  const std::vector<std::string> expected = {
      "Room(3)@0",      "Room(1)@1",      "Light(1)@1",     "Room(2)@2",
      "Light(2)@2",     "Start(0)@2",     "Ornaments(2)@3", "Ornaments(1)@3",
      "Ornaments(3)@3", "Items(2)@5",     "Items(1)@5",     "Items(3)@5",
      "Portals(2)@9"};
  EXPECT_EQ(scene_test::Calls(), expected);
  // Sorted by slot after the matrix was popped.
  const TxGLVertexList& list = scene_.GL.VertexList();
  // Slots must rise along the whole vertex list.
  for (int32_t i = 1; i < list.Count(); ++i) EXPECT_LE(list[i - 1].Slot, list[i].Slot);
  EXPECT_EQ(scene_.GL.StackDepth(), 0);
  EXPECT_EQ(scene_.Layers.Items[2].TriangleCount, 2);  // room and start marker
}

TEST_F(SceneUpdate, HiddenNeighboursAndObjects) {
  Rooms(3, 2, 1);
  scene_.RoomFilter = "ALL,";
  scene_.HideNeighbours = true;
  scene_.HideItems = true;
  scene_.Invalidate(ViewPart::All);
  scene_.Update();
  // HideNeighbours drops the neighbour, the other rooms and their ornaments, and HideItems drops
  // all items. That leaves only the current room and its ornaments.
  EXPECT_EQ(scene_test::Calls(), (std::vector<std::string>{"Room(2)@2", "Ornaments(2)@3"}));
}

// Only a light changed, with the lighting preview on: layers 1 and 2 are
// relit in place and the light markers rebuilt, no room geometry.
TEST_F(SceneUpdate, LightOnlyChangeRelightsWithoutRebuilding) {
  Rooms(3, 2, 1);
  scene_.RoomLighting = true;
  scene_.Mode = EditorMode::Lights;
  scene_.Invalidate(ViewPart::All);
  scene_.Update();
  scene_test::Calls().clear();
  scene_.Invalidate(ViewPart::Lights);
  scene_.Update();
  // There is no Room call: layers 1 and 2 are relit in place, then the light markers are drawn for
  // the current room before the neighbour.
  EXPECT_EQ(scene_test::Calls(),
            (std::vector<std::string>{"Light(1)@1", "Light(2)@2", "Lights(2)@8", "Lights(1)@8"}));
  EXPECT_EQ(scene_.CommittedLayers, (std::vector<int>{1, 2, 8}));
  EXPECT_EQ(RoomsInSlot(2), (std::vector<int>{2}));  // the geometry stays
}

// A mode-bound group rebuilt in another mode is committed empty.
TEST_F(SceneUpdate, ModeBoundLayersOnlyInTheirMode) {
  struct Case {
    EditorMode mode;
    int layer;
    const char* call;
  };
  // Each mode-bound emitter runs only in its own mode and leaves its layer holding the one
  // recorded triangle. In Geometry mode it is not called, and the layer commits empty.
  const Case cases[] = {{EditorMode::Cameras, 7, "Cameras(2)@7"},
                        {EditorMode::FlybyCameras, 10, "Flyby(2)@10"},
                        {EditorMode::SoundSources, 11, "Sounds(2)@11"},
                        {EditorMode::Lights, 8, "Lights(2)@8"},
                        {EditorMode::Portals, 9, "Portals(2)@9"}};
  // Two rooms, with current room 2 and neighbour 0, so no neighbour is drawn.
  Rooms(2, 2, 0);
  for (const Case& c : cases) {
    for (EditorMode mode : {c.mode, EditorMode::Geometry}) {
      scene_.Mode = mode;
      scene_.Invalidate(ViewPart::All);
      scene_test::Calls().clear();
      scene_.Update();
      // The log is copied because the next round clears it.
      const auto calls = scene_test::Calls();
      const bool called = std::find(calls.begin(), calls.end(), c.call) != calls.end();
      EXPECT_EQ(called, mode == c.mode) << c.call;
      EXPECT_EQ(scene_.Layers.Items[static_cast<size_t>(c.layer)].TriangleCount, mode == c.mode ? 1 : 0)
          << c.call;
    }
  }
}

TEST(SceneFields, CountFieldsAndGetField) {
  struct Case {
    const char* text;
    const char* delimiter;
    int count;
    std::vector<const char*> fields;  // GetField 0.. count + 1
  };
  // CountFields is 0 when the delimiter is absent, and otherwise one more than the number of
  // delimiters, an empty last field included. GetField treats indices 0 and 1 both as the first
  // field and gives the last field for any index past the end. For text without the delimiter,
  // every index returns the whole text.
  const Case cases[] = {
      {"1,3,", ",", 3, {"1", "1", "3", "", ""}},
      {"7", ",", 0, {"7", "7", "7"}},
      {"", ",", 0, {"", "", ""}},
      {",", ",", 2, {"", "", "", ""}},
      {"4-5", "-", 2, {"4", "4", "5", "5"}},
      {"a,b,c", ",", 3, {"a", "a", "b", "c", "c"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CountFields(c.text, c.delimiter), c.count) << c.text;
    for (size_t n = 0; n < c.fields.size(); ++n)
      EXPECT_EQ(GetField(c.text, c.delimiter, static_cast<int>(n)), c.fields[n]) << c.text << " field " << n;
  }
}
