// Room static meshes: each ornament of a project room becomes one placed
// static mesh of its game room.
#include <algorithm>

#include "builder/build_steps.h"
#include "foundation/pixels.h"
#include "graphics/ray_tests.h"
#include "level/build/sectors.h"
#include "level/profile.h"

namespace build_steps {

// Ornaments are 1-based, so index 0 is unused. The count is clamped to 0..kMaxOrnaments.
void BuildRoomStatics(TBuildContext& c, int32_t room) {
  tcuarto* pr = ProjectRoom(c.Project, room);
  if (pr == nullptr) {
    c.Report.Refuse("room " + std::to_string(room) + ": not a room of the project");
    return;
  }
  const int32_t count = std::clamp<int32_t>(pr->OrnamentCount, 0, kMaxOrnaments);
  for (int32_t i = 1; i <= count; ++i) {
    const tcuarto_ornament& o = pr->Ornaments[static_cast<std::size_t>(i)];
    TProjectColor colour = o.Colour;
    int32_t light = o.Light;
    // A negative light means the ornament takes the room's ambient colour and level instead.
    if (light < 0) {
      colour = pr->AmbientColour;
      light = pr->AmbientLevel;
    }
    ShadeColor(colour, light);
    // The colour holds red in its low byte, then green, then blue. Each channel is cut to 5 bits,
    // so 0xFF gives 31.
    const auto red5 = static_cast<uint8_t>((colour & 0xFF) >> 3);
    const auto green5 = static_cast<uint8_t>(((colour >> 8) & 0xFF) >> 3);
    const auto blue5 = static_cast<uint8_t>(((colour >> 16) & 0xFF) >> 3);
    // The adjustments use the same 102.4 units per step as TenthsToUnits, so 5 gives 512.0.
    // AddStaticMesh truncates them.
    const float dx = static_cast<float>(o.AdjustX) * 102.4f;
    const float dy = static_cast<float>(o.AdjustY) * 102.4f;
    const float dz = static_cast<float>(o.AdjustZ) * 102.4f;
    // The first bad mesh number stops the loop: it and every later ornament are dropped, while
    // earlier ones stay added.
    if (o.Mesh >= c.Level.NumStaticMeshes || o.Mesh >= c.Level.StaticMeshes.size()) {
      c.Report.Note("room " + std::to_string(room) + ": ornaments " + std::to_string(i) + " to " +
                    std::to_string(count) + " left out, ornament " + std::to_string(i) + " names static mesh " +
                    std::to_string(o.Mesh) + " that the level does not have");
      return;
    }
    const auto id = static_cast<uint16_t>(c.Level.StaticMeshes[o.Mesh].Id);
    AddStaticMesh(c, room, o.Column, o.Row, o.Height, id, o.Orientation, dx, dy, dz, light, red5, green5, blue5,
                  i);
  }
}

void AddStaticMesh(TBuildContext& c, int32_t room, int32_t column, int32_t row, int32_t height,
                   uint16_t objectId, int32_t facing, float xOffset, float yOffset, float zOffset,
                   int32_t light, uint8_t red5, uint8_t green5, uint8_t blue5, int32_t ornament) {
  troom* gr = LevelRoom(c.Level, room);
  TSectorPosition at;
  if (gr == nullptr || !SectorPosition(*gr, column, row, height, at)) {
    c.Report.Note(Where(room, column, row) + ": static mesh left out, the sector is not in the level");
    return;
  }
  // The room's limit is the smaller of RoomStaticCapacity() and kRoomMaxStatics. A full room drops
  // the mesh with a note.
  const uint16_t capacity = std::min<uint16_t>(RoomStaticCapacity(), kRoomMaxStatics);
  if (gr->NumStatics >= capacity) {
    c.Report.Note(Where(room, column, row) + ": static mesh left out, a room holds " + std::to_string(capacity));
    return;
  }
  // A wall sector still gets the mesh; it is only noted.
  if (at.OnWall) c.Report.Note(OnWallNote(room, column, row, "ornament " + std::to_string(ornament)));
  const int32_t x = at.X + TruncSingle(xOffset);
  const int32_t z = at.Z + TruncSingle(zOffset);
  // The y offset is subtracted because y grows downward, so a positive AdjustY raises the mesh.
  const int32_t y = at.Y - TruncSingle(yOffset);
  // Facing 2 gives 16384, and the cast wraps at 65536, so facing 8 gives 0. Light 31 gives
  // intensity 7936.
  const auto rotation = static_cast<uint16_t>(facing * 8192);
  const auto intensity = static_cast<uint16_t>(light * 256);
  // The post-increment reserves slot n before either record kind is filled.
  const std::size_t n = gr->NumStatics++;
  const int32_t code = c.Level.VersionCode;
  // Versions up to TR1_TUB take the short record, with no colour.
  if (code <= TR1_TUB) {
    gr->Statics[n] = {x, y, z, rotation, intensity, objectId};
    return;
  }
  // Blue is highest and red lowest, so red5 = 31 alone gives 0x001F.
  const uint16_t colour = static_cast<uint16_t>((blue5 << 10) | (green5 << 5) | red5);
  troom_static20& s = gr->Statics20[n];
  s = {x, y, z, rotation, intensity, intensity, objectId};
  // From TR2_TRG on, the colour replaces both intensities, except that TRC sets the second to 1.
  // Versions between keep the light intensity twice.
  if (code >= TR2_TRG) {
    s.Intensity1 = colour;
    s.Intensity2 = code == TRC ? 1 : colour;
  }
}

}  // namespace build_steps
