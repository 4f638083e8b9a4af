/*
 * Makes small test inputs: a project of rooms reset and laid out along x, an upright texture
 * rectangle on one face, and an empty level set as loaded.
 */
#include "pipeline_fixture.h"

#include "scene/room_ops.h"

tcuarto_list MakeProject(int count, uint16_t width, uint16_t depth, uint16_t height) {
  tcuarto_list p;
  p.RoomCount = static_cast<uint8_t>(count);
  // Slot 0 is left unused, since rooms are numbered from 1, and spare slots follow the last room.
  p.Rooms.resize(static_cast<std::size_t>(count) + 1 + kSpareRoomSlots);
  for (int r = 1; r <= count; ++r) {
    tcuarto& room = p.Rooms[static_cast<std::size_t>(r)];
    room.Width = width;
    room.Depth = depth;
    room.Height = height;
    // Each room starts two units past the previous one's end, so width 3 puts rooms at X 1, 6, 11.
    room.X = 1 + (r - 1) * (width + 2);
    room.Z = 1;
    room.Y = 1;
    room.LaraLight = -1;
    room.SpotLight = -1;
    ResetRoom(room);
  }
  return p;
}

void SetFaceRect(tface_texture& face, uint16_t texture, int x0, int y0, int x1, int y1) {
  face.Texture = texture;
  // Pixel p maps to (p + 1) / 256, so pixel 255 gives 1.0.
  auto c = [](int pixel) { return static_cast<float>(pixel + 1) / 256.0f; };
  face.UV[0] = {c(x0), c(y0)};
  face.UV[1] = {c(x1), c(y0)};
  face.UV[2] = {c(x1), c(y1)};
  face.UV[3] = {c(x0), c(y1)};
  face.Flip = 0;
  face.Rotation = 0;
  face.Attributes = 0;
}

Ttrlevel MakeLevel(int32_t versionCode) {
  Ttrlevel level;
  level.VersionCode = versionCode;
  level.LoadedMarker = kLevelLoadedMarker;
  return level;
}
