// The object layers: ornaments and items drawn as the base level's meshes in
// place, the marker boxes with their colours and tags, the portal views'
// corner table and the start sector.
#include <gtest/gtest.h>

#include <cstring>

#include "foundation/pixels.h"
#include "level/catalog/moveable_catalog.h"
#include "level/draw/mesh_draw.h"
#include "level/level.h"
#include "level/mesh_list.h"
#include "view_fixture.h"

namespace {

using view_test::Colour;
using view_test::Rgb;

// Bounds starts lo at 1e9 and hi at -1e9 so the first vertex replaces both; an empty range keeps
// these values, leaving lo above hi.
struct Box {
  float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
};

// Bounds of vertices [from, to) with y turned upwards again.
Box Bounds(const TxGL& gl, int32_t from, int32_t to) {
  Box b;
  for (int32_t i = from; i < to; ++i) {
    const TxGLVertex& v = gl.VertexList()[i];
    // Stored vertices have y pointing down, so it is negated here; the results then compare
    // directly with kY and the other upward heights.
    const float p[3] = {v.x, -v.y, v.z};
    for (int a = 0; a < 3; ++a) {
      b.lo[a] = std::min(b.lo[a], p[a]);
      b.hi[a] = std::max(b.hi[a], p[a]);
    }
  }
  return b;
}

// Appends a flat square of side `size` at y 0 in the x-z plane, as one textured rectangle over its
// four corners, and keeps Count equal to the number of meshes. The ornament test later expects
// widths of 1.024 and 0.01 for the 1024 and 10 squares.
void AddSquare(Tmesh_list& list, int16_t size) {
  list.Meshes.emplace_back();
  tmesh_entry& m = list.Meshes.back();
  m.NumVertices = 4;
  m.Vertices[0] = {0, 0, 0};
  m.Vertices[1] = {size, 0, 0};
  m.Vertices[2] = {size, 0, size};
  m.Vertices[3] = {0, 0, size};
  m.NumNormals = 4;
  m.NumTexturedRectangles = 1;
  m.TexturedRectangles[0].Vertices = {0, 1, 2, 3};
  list.Count = static_cast<int32_t>(list.Meshes.size());
}

// A scene with a base level: meshes 0 (side 10) and 1 (side 1024); static
// mesh 0 on pointer 1; moveable 0 (object id 7) of mesh pointer 1; catalogue
// entry 7 drawn by moveable 0, entry 9 borrowing entry 7's body.
struct ObjectScene : view_test::Scene {
  std::unique_ptr<Ttrlevel> level = std::make_unique<Ttrlevel>();
  std::unique_ptr<Tmesh_list> meshes = std::make_unique<Tmesh_list>();
  std::unique_ptr<TMoveableCatalog> catalog = std::make_unique<TMoveableCatalog>();

  ObjectScene() : view_test::Scene(6, 6, 4) {
    level->LoadedMarker = kLevelLoadedMarker;
    level->VersionCode = TR4;
    level->ObjectTextures.resize(1);
    level->NumObjectTextures = 1;
    AddSquare(*meshes, 10);
    AddSquare(*meshes, 1024);
    // Pointer 0 names mesh 0 and pointer 1 names mesh 1, so static mesh 0 (Mesh 1) draws the
    // side-1024 square.
    meshes->PointerMesh = {0, 1};
    level->StaticMeshes.resize(1);
    level->StaticMeshes[0].Mesh = 1;
    level->NumStaticMeshes = 1;
    level->Moveables.resize(2);
    level->Moveables[0] = {7, 1, 1, 0, 0, -1, 0};
    // Object 30 is the level's second moveable, so catalogue entry 8 (LevelMoveable 1) finds no
    // level object 8 and draws nothing.
    level->Moveables[1] = {30, 1, 0, 0, 0, -1, 0};
    level->NumMoveables = 2;
    PresetMoveableCatalog(*catalog);
    (*catalog)[7].LevelMoveable = 0;
    (*catalog)[9].USE_BODY_FROM = 7;
    // The scene keeps raw pointers; the fixture's unique_ptrs own the data and keep it alive for
    // as long as the fixture exists.
    scene->Level = level.get();
    scene->MeshList = meshes.get();
    scene->Catalog = catalog.get();
    // Sector (3, 4): highest floor corner 0.5 above the room bottom at Y 2.
    Room().Y = 2;
    Sector(3, 4).FloorShape = {2, 0, 0, 0};
  }
  // The scene x, y (upwards), z of the middle of sector (3, 4) on its floor.
  static constexpr float kX = 10 + 3 - 1 + 0.5f, kY = 2 + 0.5f, kZ = -(20 + 4 - 1) - 0.5f;
};

TEST(ObjectLayers, OrnamentsFaceTheOtherWayRoundAndSitOnTheFloor) {
  struct Case {
    uint16_t orientation;
    float facing;
  };
  // Each case pairs an orientation with the facing it must produce: facing = (360 - 45 x
  // orientation) mod 360, e.g. 1 gives 315, 2 gives 270 and 6 gives 90.
  for (const Case& c : {Case{0, 0}, Case{2, 270}, Case{1, 315}, Case{4, 180}, Case{6, 90}}) {
    ObjectScene s;
    tcuarto_ornament& o = s.Room().Ornaments[1];
    s.Room().OrnamentCount = 1;
    o = {0, 4, 3, 2, c.orientation, 5, 10, -5, 0, 0};
    s.scene->BuildOrnamentsView(1);
    TxGL expected;
    expected.LoadIdentity();
    // The reference is the same mesh drawn directly through DrawMesh at the sector middle shifted
    // by 0.5, 1.5 and 0.5 with the expected facing. The loop then needs BuildOrnamentsView to emit
    // the same vertices in the same order.
    TMeshPlacement place{ObjectScene::kX + 0.5, ObjectScene::kY + 0.5 + 1.0, ObjectScene::kZ + 0.5, c.facing, 0.1f};
    DrawMesh(*s.level, expected, 1000, *s.meshes, 1, place, false, false, false, 0xFFFFFF);
    ASSERT_EQ(s.Count(), expected.VertexList().Count()) << c.orientation;
    for (int32_t i = 0; i < s.Count(); ++i) {
      EXPECT_NEAR(s.V(i).x, expected.VertexList()[i].x, 1e-5) << c.orientation;
      EXPECT_NEAR(s.V(i).y, expected.VertexList()[i].y, 1e-5) << c.orientation;
      EXPECT_NEAR(s.V(i).z, expected.VertexList()[i].z, 1e-5) << c.orientation;
      // Kind 2 marks ornament faces, and ObjectIndex carries the ornament's index 1.
      EXPECT_EQ(s.V(i).Tag.Kind, 2);
      EXPECT_EQ(s.V(i).Tag.ObjectIndex, 1);
    }
  }
}

TEST(ObjectLayers, OrnamentMeshSlotAndColour) {
  struct Case {
    const char* name;
    uint32_t mesh;
    bool lighting;
    int8_t light;
    EditorMode mode;
    int16_t current;
    float width;  // of the mesh drawn
    int slot;
    uint32_t colour;
  };
  // The expected lit colours are shaded by light level minus Gamma 3: the ornament's own light 10
  // gives 7, and a light of -1 falls back to the room's ambient level 20, giving 17.
  uint32_t own = Rgb(200, 100, 40);
  ShadeColor(own, 10 - 3);
  uint32_t ambient = Rgb(50, 60, 200);
  ShadeColor(ambient, 20 - 3);
  // Mesh 0 is a static mesh drawing the 1024 square (width 1.024); mesh 3 lies past the single
  // static and draws the side-10 square. Slot 4 is used only for the current ornament in Statics
  // mode; without RoomLighting the colour stays white.
  const Case cases[] = {
      {"static mesh", 0, false, 5, EditorMode::Geometry, 1, 1.024f, 3, Rgb(255, 255, 255)},
      {"past the statics", 3, false, 5, EditorMode::Geometry, 1, 0.01f, 3, Rgb(255, 255, 255)},
      {"current in Statics", 0, false, 5, EditorMode::Statics, 1, 1.024f, 4, Rgb(255, 255, 255)},
      {"other in Statics", 0, false, 5, EditorMode::Statics, 2, 1.024f, 3, Rgb(255, 255, 255)},
      {"own light", 0, true, 10, EditorMode::Geometry, 1, 1.024f, 3, own},
      {"room ambient", 0, true, -1, EditorMode::Geometry, 1, 1.024f, 3, ambient},
  };
  for (const Case& c : cases) {
    ObjectScene s;
    s.scene->RoomLighting = c.lighting;
    s.scene->Gamma = 3;
    s.scene->Mode = c.mode;
    s.Room().AmbientColour = Rgb(50, 60, 200);
    s.Room().AmbientLevel = 20;
    s.Room().OrnamentCount = 1;
    s.Room().CurrentOrnament = c.current;
    s.Room().Ornaments[1] = {c.mesh, 4, 3, 0, 0, 0, 0, 0, Rgb(200, 100, 40), c.light};
    s.scene->BuildOrnamentsView(1);
    // Six vertices are the square's rectangle as two triangles.
    ASSERT_EQ(s.Count(), 6) << c.name;
    const Box b = Bounds(s.GL(), 0, 6);
    EXPECT_NEAR(b.hi[0] - b.lo[0], c.width, 1e-5) << c.name;
    EXPECT_EQ(s.V(0).Slot, c.slot) << c.name;
    EXPECT_EQ(Colour(s.V(0)), c.colour) << c.name;
  }
  // A static mesh naming a pointer past the table draws mesh 0.
  ObjectScene s;
  // Pointer 40 lies past the two-entry pointer table, so the width of 0.01 shows that mesh 0 is
  // drawn instead.
  s.level->StaticMeshes[0].Mesh = 40;
  s.Room().OrnamentCount = 1;
  s.Room().Ornaments[1] = {0, 4, 3, 0, 0, 0, 0, 0, 0, 0};
  s.scene->BuildOrnamentsView(1);
  ASSERT_EQ(s.Count(), 6);
  EXPECT_NEAR(Bounds(s.GL(), 0, 6).hi[0] - Bounds(s.GL(), 0, 6).lo[0], 0.01f, 1e-5);
}

TEST(ObjectLayers, ItemsByModeAndOnlyWhenTheLevelHasThem) {
  struct Case {
    const char* name;
    int16_t moveable;
    EditorMode mode;
    int16_t current, triggerItem;
    uint8_t mark;
    int32_t vertices;
    int slot;
    uint32_t colour;
  };
  const uint32_t white = Rgb(255, 255, 255), red = Rgb(255, 0, 0), magenta = Rgb(255, 0, 255);
  // Entry 9 borrows entry 7's body and is still drawn. Only the current item in Items mode, or the
  // trigger item or a marked item in Triggers mode, gets slot 6. The mark's red beats the trigger
  // item's magenta. Entries 8, 600 and -1 draw nothing.
  const Case cases[] = {
      {"plain", 7, EditorMode::Geometry, 1, 0, 0, 6, 5, white},
      {"body of another", 9, EditorMode::Geometry, 0, 0, 0, 6, 5, white},
      {"current in Items", 7, EditorMode::Items, 1, 0, 0, 6, 6, red},
      {"current elsewhere", 7, EditorMode::Geometry, 1, 0, 1, 6, 5, white},
      {"trigger item", 7, EditorMode::Triggers, 0, 1, 0, 6, 6, magenta},
      {"marked", 7, EditorMode::Triggers, 0, 0, 1, 6, 6, red},
      {"both: the mark wins", 7, EditorMode::Triggers, 0, 1, 1, 6, 6, red},
      {"missing from the level", 8, EditorMode::Geometry, 0, 0, 0, 0, 0, 0},  // LevelMoveable 1 is object 30
      {"outside the catalogue", 600, EditorMode::Geometry, 0, 0, 0, 0, 0, 0},
      {"negative", -1, EditorMode::Geometry, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    ObjectScene s;
    s.scene->Mode = c.mode;
    s.project->ItemCount = 2;
    s.project->Items[1].Room = 1;
    s.project->Items[1].Column = 3;
    s.project->Items[1].Row = 4;
    s.project->Items[1].Moveable = c.moveable;
    s.project->Items[1].TriggerMark = c.mark;
    // The copy in room 2 must be skipped by BuildItemsView(1), so each drawn case still counts
    // only six vertices.
    s.project->Items[2] = s.project->Items[1];
    s.project->Items[2].Room = 2;  // another room: not drawn here
    s.project->CurrentItem = c.current;
    s.project->TriggerItem = c.triggerItem;
    s.scene->BuildItemsView(1);
    ASSERT_EQ(s.Count(), c.vertices) << c.name;
    if (c.vertices == 0) continue;
    EXPECT_EQ(s.V(0).Slot, c.slot) << c.name;
    EXPECT_EQ(Colour(s.V(0)), c.colour) << c.name;
    EXPECT_EQ(s.V(0).Tag.Kind, 3);
    EXPECT_EQ(s.V(0).Tag.ObjectIndex, 1);
    // The square's low corner sits at the sector middle on its floor, so the mesh origin is at the
    // placement point.
    const Box b = Bounds(s.GL(), 0, 6);
    EXPECT_NEAR(b.lo[0], ObjectScene::kX, 1e-5) << c.name;
    EXPECT_NEAR(b.lo[1], ObjectScene::kY, 1e-5) << c.name;
  }
}

TEST(ObjectLayers, MarkerColoursAndPlaces) {
  struct Case {
    const char* name;
    // A set-up function and a tr_scene member pointer let one loop drive cameras, sounds and
    // lights.
    void (*setUp)(ObjectScene&);
    void (tr_scene::*build)(int);
    uint8_t kind;
    uint32_t colour;
    float x0, y0, z1;  // box: low x, low y, high z
  };
  using S = ObjectScene;
  // Every box is 0.2 wide with its low x at x + 0.4 = kX - 0.1 and its high z at z - 0.4 = kZ +
  // 0.1, so it is centred on the sector middle.
  const float x = S::kX - 0.5f, z = S::kZ + 0.5f;  // the sector's corner x0, z0
  const Case cases[] = {
      {"camera", [](S& s) { s.project->CameraCount = 1, s.project->Cameras[1] = {0, 1, 3, 4, 4, 0, 0}; },
       &tr_scene::BuildCamerasView, 4, Rgb(0, 192, 0), x + 0.4f, S::kY + 1, z - 0.4f},
      {"current camera", [](S& s) {
         s.project->CameraCount = 1, s.project->Cameras[1] = {0, 1, 3, 4, 0, 0, 0};
         s.project->CurrentCamera = 1, s.scene->Mode = EditorMode::Cameras;
       }, &tr_scene::BuildCamerasView, 4, Rgb(0, 96, 0), x + 0.4f, S::kY, z - 0.4f},
      {"sink", [](S& s) { s.project->CameraCount = 1, s.project->Cameras[1] = {1, 1, 3, 4, 0, 0, 0}; },
       &tr_scene::BuildCamerasView, 4, Rgb(0, 0, 248), x + 0.4f, S::kY, z - 0.4f},
      {"current sink", [](S& s) {
         s.project->CameraCount = 1, s.project->Cameras[1] = {2, 1, 3, 4, 0, 0, 0};
         s.project->CurrentCamera = 1, s.scene->Mode = EditorMode::Cameras;
       }, &tr_scene::BuildCamerasView, 4, Rgb(0, 0, 124), x + 0.4f, S::kY, z - 0.4f},
      {"sound", [](S& s) { s.project->SoundCount = 1, s.project->Sounds[1] = {1, 3, 4, 0, 0, 0, {}}; },
       &tr_scene::BuildSoundSourcesView, 8, Rgb(255, 0, 255), x + 0.4f, S::kY, z - 0.4f},
      {"current sound", [](S& s) {
         s.project->SoundCount = 1, s.project->Sounds[1] = {1, 3, 4, 0, 0, 0, {}}, s.project->CurrentSound = 1;
       }, &tr_scene::BuildSoundSourcesView, 8, Rgb(127, 0, 127), x + 0.4f, S::kY, z - 0.4f},
      {"light", [](S& s) { s.Room().LightCount = 1, s.Room().Lights[1].Column = 3, s.Room().Lights[1].Row = 4; },
       &tr_scene::BuildLightsView, 5, Rgb(255, 255, 255), S::kX - 0.1f, S::kY, S::kZ + 0.1f},
      {"current light", [](S& s) {
         s.Room().LightCount = 1, s.Room().Lights[1].Column = 3, s.Room().Lights[1].Row = 4, s.Room().CurrentLight = 1;
       }, &tr_scene::BuildLightsView, 5, Rgb(255, 255, 0), S::kX - 0.1f, S::kY, S::kZ + 0.1f},
      // A light outside its room: the marker at its own column, on the floor
      // of the nearest border sector (the ring is as high as the room).
      {"light outside", [](S& s) { s.Room().LightCount = 1, s.Room().Lights[1].Column = 9, s.Room().Lights[1].Row = 4; },
       &tr_scene::BuildLightsView, 5, Rgb(255, 255, 255), S::kX + 6 - 0.1f, 2 + 4, S::kZ + 0.1f},
  };
  for (const Case& c : cases) {
    S s;
    c.setUp(s);
    (s.scene.get()->*c.build)(1);
    // Thirty-six vertices are twelve triangles, the six faces of one box.
    ASSERT_EQ(s.Count(), 36) << c.name;  // one box
    EXPECT_EQ(Colour(s.V(0)), c.colour) << c.name;
    EXPECT_EQ(s.V(0).Tag.Kind, c.kind) << c.name;
    EXPECT_EQ(s.V(0).Tag.ObjectIndex, 1) << c.name;
    // Marker boxes use kColoredTexture, so their colour comes from the vertex alone.
    EXPECT_EQ(s.V(0).Texture, kColoredTexture) << c.name;
    const Box b = Bounds(s.GL(), 0, 36);
    EXPECT_NEAR(b.lo[0], c.x0, 1e-5) << c.name;
    EXPECT_NEAR(b.lo[1], c.y0, 1e-5) << c.name;
    EXPECT_NEAR(b.hi[2], c.z1, 1e-5) << c.name;
    EXPECT_NEAR(b.hi[0] - b.lo[0], 0.2f, 1e-5) << c.name;
    EXPECT_NEAR(b.hi[1] - b.lo[1], 0.2f, 1e-5) << c.name;
  }
}

TEST(ObjectLayers, FlybyBoxAndPyramidAndTheLightSphere) {
  for (int16_t current : {0, 1}) {
    ObjectScene s;
    s.project->FlybyCount = 1;
    s.project->Flybys[1].Room = 1;
    s.project->Flybys[1].Column = 3;
    s.project->Flybys[1].Row = 4;
    s.project->Flybys[1].Yaw = 90;
    s.project->CurrentFlyby = current;
    s.scene->BuildFlybyView(1);
    // The vertices are the 36 of the box, four triangular pyramid sides (12), and six more after
    // them.
    ASSERT_EQ(s.Count(), 36 + 4 * 3 + 6);
    EXPECT_EQ(Colour(s.V(0)), current == 1 ? Rgb(255, 0, 0) : Rgb(255, 255, 0));
    EXPECT_EQ(s.V(0).Tag.Kind, 7);
    const Box box = Bounds(s.GL(), 0, 36);
    // Unlike the floor-standing markers, the flyby box extends 0.1 below the point.
    EXPECT_NEAR(box.lo[1], ObjectScene::kY - 0.1f, 1e-5);  // centred in all three axes
    EXPECT_NEAR(box.lo[0], ObjectScene::kX - 0.1f, 1e-5);
    // The pyramid's apex at the point, its base 1.0 away in the horizontal
    // plane after the yaw of 90 degrees.
    EXPECT_NEAR(s.V(36).x, ObjectScene::kX, 1e-5);
    EXPECT_NEAR(-s.V(36).y, ObjectScene::kY, 1e-5);
    const Box pyramid = Bounds(s.GL(), 36, s.Count());
    // The larger of the two horizontal extents is checked, so the test holds whichever axis the
    // 1.0 base length lies along after the yaw.
    EXPECT_NEAR(std::max(pyramid.hi[0] - pyramid.lo[0], pyramid.hi[2] - pyramid.lo[2]), 1.0f, 1e-4);
    EXPECT_NEAR(pyramid.hi[1] - pyramid.lo[1], 0.6f, 1e-4);
    // A depth of zero means building the flyby left no matrix pushed on the stack.
    EXPECT_EQ(s.GL().StackDepth(), 0);
  }
  ObjectScene s;
  // With DrawLightMesh set, a sphere follows the 36 vertices of the light box. FallOff 2 gives a
  // width of about 4.
  s.scene->DrawLightMesh = true;
  s.Room().LightCount = 1;
  s.Room().Lights[1].Column = 3;
  s.Room().Lights[1].Row = 4;
  s.Room().Lights[1].FallOff = 2;
  s.scene->BuildLightsView(1);
  ASSERT_GT(s.Count(), 36);
  const Box sphere = Bounds(s.GL(), 36, s.Count());
  EXPECT_NEAR(sphere.hi[0] - sphere.lo[0], 4.0f, 0.1f);
}

TEST(ObjectLayers, PortalViewsFollowTheCornerTable) {
  struct Case {
    uint8_t facing;
    std::array<std::array<float, 3>, 4> corners;  // relative to (x0, floor, z0)
  };
  // W 2, H 3, sector corner x0, z0, floor top 0.5 above the room bottom, lift 1:
  // y0 = floor + 1; the room top lies at 4 above the bottom (3.5 above the floor).
  const float y0 = 1, top = 3.5f;
  // Side portals lie 0.001 off the sector's edges (facing 2 at x0 + 1.001, facing 3 at x0 -
  // 0.001), and floor and ceiling portals 0.001 inside the room's floor and top. Each table lists
  // its corners in drawing order.
  const Case cases[] = {
      {0, {{{0, y0 + 3, 0.001f}, {2, y0 + 3, 0.001f}, {2, y0, 0.001f}, {0, y0, 0.001f}}}},
      {1, {{{2, y0 + 3, -1.001f}, {0, y0 + 3, -1.001f}, {0, y0, -1.001f}, {2, y0, -1.001f}}}},
      {2, {{{1.001f, y0 + 3, 0}, {1.001f, y0 + 3, -2}, {1.001f, y0, -2}, {1.001f, y0, 0}}}},
      {3, {{{-0.001f, y0 + 3, -1}, {-0.001f, y0 + 3, 1}, {-0.001f, y0, 1}, {-0.001f, y0, -1}}}},
      {4, {{{0, top - 0.001f, 2}, {2, top - 0.001f, 2}, {2, top - 0.001f, -1}, {0, top - 0.001f, -1}}}},
      {5, {{{0, 0.001f, -1}, {2, 0.001f, -1}, {2, 0.001f, 2}, {0, 0.001f, 2}}}},
  };
  const float x0 = ObjectScene::kX - 0.5f, floor = ObjectScene::kY, z0 = ObjectScene::kZ + 0.5f;
  for (const Case& c : cases) {
    ObjectScene s;
    s.Room().PortalCount = 2;
    s.Room().CurrentPortal = 2;
    // Portal 2 is current but its facing 9 draws nothing, so the six vertices come from portal 1
    // alone, drawn yellow as a portal that is not current.
    s.Room().Portals[1] = {c.facing, 2, 1, 2, 3, 4, 3};
    s.Room().Portals[2] = {9, 2, 1, 2, 3, 4, 3};  // no such facing: nothing
    s.scene->BuildPortalsView();
    ASSERT_EQ(s.Count(), 6) << int{c.facing};
    const auto q = view_test::QuadAt(s.GL(), 0);
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_NEAR(q[i].x, x0 + c.corners[i][0], 1e-5) << int{c.facing} << " corner " << i + 1;
      EXPECT_NEAR(-q[i].y, floor + c.corners[i][1], 1e-5) << int{c.facing} << " corner " << i + 1;
      EXPECT_NEAR(q[i].z, z0 + c.corners[i][2], 1e-5) << int{c.facing} << " corner " << i + 1;
      EXPECT_EQ(q[i].u, 0);
    }
    EXPECT_EQ(Colour(q[0]), Rgb(255, 255, 0));
    EXPECT_EQ(q[0].Tag.Kind, 6);
  }
}

TEST(ObjectLayers, StartSectorIsRedAndNotPickable) {
  ObjectScene s;
  s.project->StartSector = {1, 3, 4};
  // The preset tag of all ones must be replaced by an empty tag, proving that the start-sector box
  // is drawn unpickable whatever tag was set before.
  s.GL().SetPickTag(TPickTag{1, 1, 1, 1, 1, 1, 1, 1});
  s.scene->DrawStartSector();
  ASSERT_EQ(s.Count(), 36);
  EXPECT_EQ(s.V(0).Tag, TPickTag{});
  EXPECT_EQ(Colour(s.V(0)), Rgb(255, 0, 0));
  EXPECT_NEAR(Bounds(s.GL(), 0, 36).lo[1], ObjectScene::kY, 1e-5);
  // Start sectors naming room 0 or room 2 draw nothing.
  for (std::array<int16_t, 3> start : {std::array<int16_t, 3>{0, 3, 4}, std::array<int16_t, 3>{2, 3, 4}}) {
    ObjectScene none;
    none.project->StartSector = start;
    none.scene->DrawStartSector();
    EXPECT_EQ(none.Count(), 0);
  }
}

// Rooms 0, 2 and -3 draw nothing at all. In room 1, an ornament far outside the grid and a light
// at column 65535 are still drawn: six vertices for the square and 36 for the light box.
TEST(ObjectLayers, RoomsOutsideTheProjectAndObjectsOutsideTheirRoom) {
  ObjectScene s;
  s.Room().OrnamentCount = 1;
  s.Room().Ornaments[1] = {0, 300, 300, 0, 0, 0, 0, 0, 0, 0};  // far outside the grid
  s.Room().LightCount = 1;
  s.Room().Lights[1].Column = 65535;
  for (int room : {0, 2, -3}) {
    s.scene->BuildOrnamentsView(room);
    s.scene->BuildLightsView(room);
    s.scene->BuildItemsView(room);
  }
  EXPECT_EQ(s.Count(), 0);
  s.scene->BuildOrnamentsView(1);
  s.scene->BuildLightsView(1);
  EXPECT_EQ(s.Count(), 6 + 36);
}

}  // namespace
