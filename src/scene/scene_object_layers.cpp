// The object layers of the 3D view: ornaments and items as the base level's
// own meshes, and the markers of lights, cameras, flyby cameras, sound
// sources, manual portal views and the player's start sector.
#include "foundation/pixels.h"
#include "level/catalog/moveable_catalog.h"
#include "level/draw/mesh_draw.h"
#include "level/level.h"
#include "level/mesh_list.h"
#include "scene/scene.h"
#include "scene/view_support.h"

namespace {

// Side and height of every marker box. MarkerBox callers shift their corner by half of this value
// to centre the box on a point.
constexpr float kMarker = 0.2f;  // side and height of a marker box

// Where an object standing on sector (c, r) of a room sits: the sector's
// corner x0, z0 and the object's base height.
struct TSpot {
  // x0 and z0 are the world coordinates of the sector corner that Spot derives, and y is the
  // height of the object's base.
  double x0 = 0, z0 = 0, y = 0;
};

// Column c and row r are 1-based. x grows with the column, while z is negated so it falls as the
// row grows. With room.X = 10, room.Z = 5, c = 3 and r = 2, x0 = 12 and z0 = -6. A height of 8
// raises y by 2 above the floor top that FloorTop gives.
TSpot Spot(const tcuarto& room, int c, int r, double height) {
  TSpot s;
  s.x0 = room.X + c - 1;
  s.z0 = -(static_cast<double>(room.Z) + r - 1);
  s.y = room.Y + FloorTop(room, c, r) + height / 4;
  return s;
}

// Each builder in this file passes its own kind value, and the room view uses another, so a pick
// can be traced back to its layer. The room is kept in 8 bits and the index in 16 bits.
TPickTag ObjectTag(uint8_t kind, int room, int index) {
  TPickTag tag;
  tag.Kind = kind;
  tag.Room = static_cast<uint8_t>(room);
  tag.ObjectIndex = static_cast<uint16_t>(index);
  return tag;
}

// Facing from an orientation in eighths of a turn: 360 - facing unless 0.
float Facing(int orientation) {
  // Orientation 2 gives 90 and then 270. Orientation 0 stays 0, and orientation 8 gives 360 and
  // then 0.
  const float facing = static_cast<float>(orientation * 45);
  return facing != 0 ? 360.0f - facing : facing;
}

// A marker box of side 0.2 whose low x, high z corner is (x, y, z).
void MarkerBox(TxGL& gl, double x, double y, double z) {
  // Both size arguments are kMarker, so the box is a cube of side 0.2 measured from the given
  // corner.
  gl.AddBox(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), kMarker, kMarker);
}

}  // namespace

// Returns without drawing unless the project, the base level and the mesh list are all present and
// ViewRoom finds the room.
void tr_scene::BuildOrnamentsView(int room) {
  if (Project == nullptr || Level == nullptr || MeshList == nullptr) return;
  const tcuarto* R = ViewRoom(*Project, room);
  if (R == nullptr) return;
  GL.ColorFaceTexture = kColoredTexture;
  // Clamped to both the stated count and the vector's real size, so an ornament whose Mesh is out
  // of range keeps mesh 0 and is never read past the end.
  const uint32_t statics = std::min<uint32_t>(Level->NumStaticMeshes, static_cast<uint32_t>(Level->StaticMeshes.size()));
  // Ornaments are 1-based, so element 0 is skipped. The loop also stops at kMaxOrnaments even if
  // OrnamentCount is larger.
  for (int k = 1; k <= std::min<int>(R->OrnamentCount, kMaxOrnaments); ++k) {
    const tcuarto_ornament& o = R->Ornaments[static_cast<std::size_t>(k)];
    const TSpot s = Spot(*R, o.Column, o.Row, o.Height);
    TMeshPlacement place;
    // Centre of the sector plus the adjustments in tenths. The z adjustment is subtracted because
    // world z is negated.
    place.X = s.x0 + 0.5 + o.AdjustX / 10.0;
    place.Y = s.y + o.AdjustY / 10.0;
    place.Z = s.z0 - 0.5 - o.AdjustZ / 10.0;
    place.Facing = Facing(o.Orientation);
    place.Scale = 0.1f;
    int32_t mesh = 0;
    if (o.Mesh < statics) {
      const uint16_t pointer = Level->StaticMeshes[o.Mesh].Mesh;
      // A level mesh pointer beyond PointerMesh also falls back to mesh 0 rather than being looked
      // up.
      if (pointer < MeshList->PointerMesh.size()) mesh = MeshList->PointerMesh[pointer];
    }
    // The current ornament gets its own slot only in Statics mode. In every other mode it is drawn
    // with the rest.
    GL.SetSlot(Mode == EditorMode::Statics && k == R->CurrentOrnament ? SceneLayer::CurrentOrnament
                                                                       : SceneLayer::Ornaments);
    uint32_t colour = 0xFFFFFF;
    // Without room lighting the mesh is drawn plain white. With it, an ornament whose Light is
    // negative takes the room's ambient colour and level instead of its own, and the level is
    // lowered by Gamma before shading.
    if (RoomLighting) {
      colour = o.Light >= 0 ? o.Colour : R->AmbientColour;
      ShadeColor(colour, (o.Light >= 0 ? o.Light : R->AmbientLevel) - Gamma);
    }
    GL.SetPickTag(ObjectTag(2, room, k));
    DrawMesh(*Level, GL, kFirstLevelPage, *MeshList, mesh, place, false, false, false, colour);
  }
}

void tr_scene::BuildLightsView(int room) {
  if (Project == nullptr) return;
  const tcuarto* R = ViewRoom(*Project, room);
  if (R == nullptr) return;
  GL.SetTexture(kColoredTexture);
  // Lights are read from the room itself, so unlike items or cameras no room filter is needed.
  for (int k = 1; k <= std::min<int>(R->LightCount, kMaxLights); ++k) {
    const tcuarto_light& light = R->Lights[static_cast<std::size_t>(k)];
    const TSpot s = Spot(*R, light.Column, light.Row, light.Height);
    const double x = s.x0 + 0.5, z = s.z0 - 0.5;
    // Yellow marks the current light in any mode; Update only calls this builder in Lights mode.
    if (k == R->CurrentLight) {
      GL.SetColor(255, 255, 0);
    } else {
      GL.SetColor(255, 255, 255);
    }
    GL.SetPickTag(ObjectTag(5, room, k));
    // Shifting by half a marker on x and z centres the box on the sector centre, and the box rises
    // from the light's height.
    MarkerBox(GL, x - kMarker / 2, s.y, z + kMarker / 2);
    // The optional sphere is centred on the light with its FallOff value as the radius argument.
    if (DrawLightMesh) GL.AddSphere(12, 12, x, s.y, z, light.FallOff);
  }
}

void tr_scene::BuildItemsView(int room) {
  if (Project == nullptr || Level == nullptr || MeshList == nullptr || Catalog == nullptr) return;
  const tcuarto* R = ViewRoom(*Project, room);
  if (R == nullptr) return;
  GL.ColorFaceTexture = kColoredTexture;
  const tcuarto_list& p = *Project;
  const uint32_t moveables = std::min<uint32_t>(Level->NumMoveables, static_cast<uint32_t>(Level->Moveables.size()));
  // Items are held project-wide, so every item is visited and those of other rooms are skipped.
  for (int i = 1; i <= std::min<int>(p.ItemCount, kMaxItems); ++i) {
    const tproject_item& item = p.Items[static_cast<std::size_t>(i)];
    if (item.Room != room) continue;
    const tmovable_record* entry = CatalogBodyEntry(*Catalog, item.Moveable);
    // Items with no catalog entry, or whose level moveable index is past the clamped moveable
    // count, are skipped.
    if (entry == nullptr || entry->LevelMoveable >= moveables) continue;
    // Only a moveable the base level really has for that object is drawn.
    const auto objectId = static_cast<uint32_t>(entry - Catalog->data());
    if (Level->Moveables[entry->LevelMoveable].ObjectId != objectId) continue;
    const TSpot s = Spot(*R, item.Column, item.Row, item.Height);
    TMeshPlacement place;
    place.X = s.x0 + 0.5 + item.AdjustX / 10.0;
    place.Y = s.y + item.AdjustY / 10.0;
    place.Z = s.z0 - 0.5 - item.AdjustZ / 10.0;
    place.Facing = Facing(item.Orientation);
    place.Scale = 0.1f;
    // Unmarked items stay white in the Items slot. The Items or Triggers checks below move an item
    // to MarkedItems and recolour it.
    int slot = SceneLayer::Items;
    GL.SetColor(255, 255, 255);
    if (Mode == EditorMode::Items && i == p.CurrentItem) {
      GL.SetColor(255, 0, 0);
      slot = SceneLayer::MarkedItems;
    }
    // In Triggers mode a trigger mark shows red and takes precedence. The trigger item without a
    // mark shows magenta.
    if (Mode == EditorMode::Triggers && (i == p.TriggerItem || item.TriggerMark != 0)) {
      if (item.TriggerMark != 0) {
        GL.SetColor(255, 0, 0);
      } else {
        GL.SetColor(255, 0, 255);
      }
      slot = SceneLayer::MarkedItems;
    }
    GL.SetSlot(static_cast<uint16_t>(slot));
    GL.SetPickTag(ObjectTag(3, room, i));
    // Drawn with the item's own colour left as set above; the empty braces pass a default final
    // argument.
    DrawPlacedMoveable(*Level, GL, kFirstLevelPage, *MeshList, entry->LevelMoveable, place, {});
  }
}

void tr_scene::BuildCamerasView(int room) {
  if (Project == nullptr) return;
  const tcuarto* R = ViewRoom(*Project, room);
  if (R == nullptr) return;
  const tcuarto_list& p = *Project;
  GL.SetTexture(kColoredTexture);
  for (int k = 1; k <= std::min<int>(p.CameraCount, kMaxCameras); ++k) {
    const tproject_camera& camera = p.Cameras[static_cast<std::size_t>(k)];
    if (camera.Room != room) continue;
    const TSpot s = Spot(*R, camera.Column, camera.Row, camera.Height);
    // Only in Cameras mode is the current camera distinguished, by halving the intensity of its
    // colour.
    const bool current = Mode == EditorMode::Cameras && k == p.CurrentCamera;
    // Kind 0 cameras are green, and every other kind is blue.
    if (camera.Kind == 0) {
      GL.SetColor(0, current ? 96 : 192, 0);
    } else {
      GL.SetColor(0, 0, current ? 124 : 248);
    }
    GL.SetPickTag(ObjectTag(4, room, k));
    // A corner at x0 + 0.4 and z0 - 0.4 with side 0.2 spans 0.4 to 0.6 into the sector, so the box
    // sits on the sector centre.
    MarkerBox(GL, s.x0 + 0.4, s.y, s.z0 - 0.4);
  }
}

void tr_scene::BuildFlybyView(int room) {
  if (Project == nullptr) return;
  const tcuarto* R = ViewRoom(*Project, room);
  if (R == nullptr) return;
  const tcuarto_list& p = *Project;
  GL.SetTexture(kColoredTexture);
  for (int f = 1; f <= std::min<int>(p.FlybyCount, kMaxFlybys); ++f) {
    const tproject_flyby& flyby = p.Flybys[static_cast<std::size_t>(f)];
    if (flyby.Room != room) continue;
    const TSpot s = Spot(*R, flyby.Column, flyby.Row, flyby.Height);
    const auto x = static_cast<float>(s.x0 + 0.5), y = static_cast<float>(s.y), z = static_cast<float>(s.z0 - 0.5);
    if (f == p.CurrentFlyby) {
      GL.SetColor(255, 0, 0);
    } else {
      GL.SetColor(255, 255, 0);
    }
    GL.SetPickTag(ObjectTag(7, room, f));
    // Unlike the other markers, the box is also centred vertically on the flyby's height.
    MarkerBox(GL, x - kMarker / 2, y - kMarker / 2, z + kMarker / 2);
    // The push and pop keep the flyby's own translate and rotate steps from leaking into the scene
    // matrix used for later objects.
    GL.PushMatrix();
    GL.Translate(x, y, z);
    // Yaw is applied before pitch in call order; swapping the two rotations would point the
    // pyramid in a different direction.
    GL.Rotate(0, flyby.Yaw, 0);
    GL.Rotate(flyby.Pitch, 0, 0);
    GL.AddPyramid(0, 0, 0, 1.0f, 0.3f, 0.3f);
    GL.PopMatrix();
  }
}

void tr_scene::BuildSoundSourcesView(int room) {
  if (Project == nullptr) return;
  const tcuarto* R = ViewRoom(*Project, room);
  if (R == nullptr) return;
  const tcuarto_list& p = *Project;
  GL.SetTexture(kColoredTexture);
  for (int k = 1; k <= std::min<int>(p.SoundCount, kMaxSounds); ++k) {
    const tproject_sound& sound = p.Sounds[static_cast<std::size_t>(k)];
    if (sound.Room != room) continue;
    const TSpot s = Spot(*R, sound.Column, sound.Row, sound.Height);
    // The current sound is shown in a darker magenta whatever the mode; Update only calls this
    // builder in SoundSources mode.
    if (k == p.CurrentSound) {
      GL.SetColor(127, 0, 127);
    } else {
      GL.SetColor(255, 0, 255);
    }
    GL.SetPickTag(ObjectTag(8, room, k));
    MarkerBox(GL, s.x0 + 0.4, s.y, s.z0 - 0.4);
  }
}

// Only the current room's portals are drawn, each as one flat quad whose plane depends on its
// Facing value.
void tr_scene::BuildPortalsView() {
  if (Project == nullptr) return;
  const int room = Project->CurrentRoom;
  const tcuarto* R = ViewRoom(*Project, room);
  if (R == nullptr) return;
  GL.SetTexture(kColoredTexture);
  for (int n = 1; n <= std::min<int>(R->PortalCount, kMaxPortals); ++n) {
    const tcuarto_portal& portal = R->Portals[static_cast<std::size_t>(n)];
    // The same sector corner as Spot, but the base height here is the floor top raised by the
    // portal's Lift instead of a quarter of a height.
    const double x0 = R->X + portal.Column - 1;
    const double z0 = -(static_cast<double>(R->Z) + portal.Row - 1);
    const double floor = R->Y + FloorTop(*R, portal.Column, portal.Row);
    const double y0 = floor + portal.Lift;
    const double top = static_cast<double>(R->Y) + R->Height;
    const double W = portal.Width, H = portal.Height;
    if (n == R->CurrentPortal) {
      GL.SetColor(128, 128, 0);
    } else {
      GL.SetColor(255, 255, 0);
    }
    GL.SetPickTag(ObjectTag(6, room, n));
    double q[4][3];  // x, y, z of corners 1..4
    const auto set = [&q](int i, double x, double y, double z) {
      q[i][0] = x;
      q[i][1] = y;
      q[i][2] = z;
    };
    switch (portal.Facing) {
      // Each wall case lifts the quad 0.001 off the sector's edge plane so it does not coincide
      // with the wall drawn there. Width runs along the edge and height runs up from y0.
      case 0: {
        const double z = z0 + 0.001;
        set(0, x0, y0 + H, z), set(1, x0 + W, y0 + H, z), set(2, x0 + W, y0, z), set(3, x0, y0, z);
        break;
      }
      // The opposite z edge, one unit below z0, with the corner order mirrored.
      case 1: {
        const double z = z0 - 1.001;
        set(0, x0 + W, y0 + H, z), set(1, x0, y0 + H, z), set(2, x0, y0, z), set(3, x0 + W, y0, z);
        break;
      }
      case 2: {
        const double x = x0 + 1.001;
        set(0, x, y0 + H, z0), set(1, x, y0 + H, z0 - W), set(2, x, y0, z0 - W), set(3, x, y0, z0);
        break;
      }
      case 3: {
        const double x = x0 - 0.001;
        set(0, x, y0 + H, z0 - 1), set(1, x, y0 + H, z0 - 1 + W), set(2, x, y0, z0 - 1 + W), set(3, x, y0, z0 - 1);
        break;
      }
      // Horizontal quad just under the room top. Here Height runs along z from the sector's low z
      // edge, and Lift is not used.
      case 4: {
        const double y = top - 0.001;
        set(0, x0, y, z0 - 1 + H), set(1, x0 + W, y, z0 - 1 + H), set(2, x0 + W, y, z0 - 1), set(3, x0, y, z0 - 1);
        break;
      }
      // Horizontal quad just above the floor top, again ignoring Lift, with the corner order
      // reversed against the top case.
      case 5: {
        const double y = floor + 0.001;
        set(0, x0, y, z0 - 1), set(1, x0 + W, y, z0 - 1), set(2, x0 + W, y, z0 - 1 + H), set(3, x0, y, z0 - 1 + H);
        break;
      }
      default:
        // An unknown Facing skips this portal; continue applies to the enclosing for loop.
        continue;
    }
    const auto f = [](double v) { return static_cast<float>(v); };
    // The four corners are sent in the order set above, with all texture coordinates zero.
    GL.AddQuad(f(q[0][0]), f(q[0][1]), f(q[0][2]), 0, 0, f(q[1][0]), f(q[1][1]), f(q[1][2]), 0, 0,
               f(q[2][0]), f(q[2][1]), f(q[2][2]), 0, 0, f(q[3][0]), f(q[3][1]), f(q[3][2]), 0, 0);
  }
}

void tr_scene::DrawStartSector() {
  if (Project == nullptr) return;
  const std::array<int16_t, 3>& start = Project->StartSector;
  // StartSector holds the room, then the column, then the row.
  const tcuarto* R = ViewRoom(*Project, start[0]);
  if (R == nullptr) return;
  const TSpot s = Spot(*R, start[1], start[2], 0);
  GL.SetColor(255, 0, 0);
  // A default tag is set, not an object tag, so the start marker carries none of the object kinds
  // used above.
  GL.SetPickTag(TPickTag{});
  GL.SetTexture(kColoredTexture);
  MarkerBox(GL, s.x0 + 0.4, s.y, s.z0 - 0.4);
}
