// Stand-in room view for the scene benchmark: per sector a floor and a
// ceiling quad on the sector's own textures, and the walls of the border
// ring, one quad per whole unit of height; drawn through the scene's drawing
// layer as the room view does. Object views draw nothing (the benchmark's
// project has no objects).
#include "scene/project.h"
#include "scene/scene.h"

namespace {

int32_t ViewTexture(const tface_texture& face) { return face.Texture == 0 ? kSolidTexture : face.Texture; }

}  // namespace

void tr_scene::BuildRoomView(int room) {
  if (room < 1 || room > Project->RoomCount) return;
  const tcuarto& r = Project->Rooms[static_cast<size_t>(room)];
  const float top = static_cast<float>(r.Y + r.Height);
  for (int c = 1; c <= r.Width; ++c) {
    for (int row = 1; row <= r.Depth; ++row) {
      const tcuarto_sector& s = r.Sectors[static_cast<size_t>(c)][static_cast<size_t>(row)];
      TPickTag tag;
      tag.Kind = 1;
      tag.Room = static_cast<uint8_t>(room);
      tag.Column = static_cast<uint8_t>(c);
      tag.Row = static_cast<uint8_t>(row);
      GL.SetPickTag(tag);
      const float x = static_cast<float>(r.X + c - 1), z = static_cast<float>(-(r.Z + row - 1));
      const float floor = static_cast<float>(r.Y) + static_cast<float>(s.Floor) + 0.25f * s.FloorClicks;
      const float ceiling = top - static_cast<float>(s.Ceiling) - 0.25f * s.CeilingClicks;
      GL.SetTexture(ViewTexture(s.FloorFace));
      GL.AddQuad(x, floor, z, 0, 0, x + 1, floor, z, 1, 0, x + 1, floor, z - 1, 1, 1, x, floor, z - 1, 0, 1);
      GL.SetTexture(ViewTexture(s.CeilingFace));
      GL.AddQuad(x, ceiling, z - 1, 0, 0, x + 1, ceiling, z - 1, 1, 0, x + 1, ceiling, z, 1, 1, x, ceiling, z, 0, 1);
      if (c != 1 && c != r.Width && row != 1 && row != r.Depth) continue;
      for (int band = 0; band < r.Height; ++band) {
        const float y0 = static_cast<float>(r.Y + band), y1 = y0 + 1.0f;
        GL.SetTexture(ViewTexture(s.WallFaces[static_cast<size_t>(band)]));
        GL.AddQuad(x, y1, z, 0, 0, x + 1, y1, z, 1, 0, x + 1, y0, z, 1, 1, x, y0, z, 0, 1);
      }
    }
  }
}

void tr_scene::LightRoomView(int, int) {}
void tr_scene::LightRoomViewLights(int, int) {}
bool tr_scene::ViewShadowTest(int, int, float, float, float, float, float, float) { return true; }
void tr_scene::BuildOrnamentsView(int) {}
void tr_scene::BuildItemsView(int) {}
void tr_scene::BuildCamerasView(int) {}
void tr_scene::BuildLightsView(int) {}
void tr_scene::BuildFlybyView(int) {}
void tr_scene::BuildSoundSourcesView(int) {}
void tr_scene::BuildPortalsView() {}
void tr_scene::DrawStartSector() {}
