/*
 * Converts the built level data into the forms a version code needs. ConvertBuiltData fills each
 * room's 12-byte vertices and light fields, the items' intensity words and the sector-unit boxes
 * from the world-form data. BuildTr5Layers then derives the float vertices, polygon copies and
 * layer record from the 12-byte vertices, so ConvertBuiltData must run first.
 */
#include "level/build/convert.h"

#include <algorithm>

namespace {

// Bits of room.Flags[0].
constexpr uint8_t kWaterFlag = 0x01;
constexpr uint8_t kQuicksandFlag = 0x80;

void ConvertRoom(troom& room, int32_t code) {
  const uint16_t colour = Colour15(room.AmbientColour[0], room.AmbientColour[1], room.AmbientColour[2]);
  const bool water = (room.Flags[0] & kWaterFlag) != 0;
  // From TR3 on, the quicksand value replaces the water value when both flags are set.
  uint16_t attributes = 0x0010;
  if (code >= TR3) {
    if (water) attributes = 0x4010;
    if ((room.Flags[0] & kQuicksandFlag) != 0) attributes = 0x6000;
  }
  // Vertices12 is indexed directly, so it must hold at least this many entries.
  const std::size_t vertices = std::min<std::size_t>(room.NumVertices, room.Vertices.size());
  for (std::size_t i = 0; i < vertices; ++i) {
    const troom_vertex& v = room.Vertices[i];
    troom_vertex12& w = room.Vertices12[i];
    w.X = v.X;
    w.Y = v.Y;
    w.Z = v.Z;
    w.Light = v.Light;
    w.Attributes = attributes;
    w.Colour = code >= TR3 ? colour : uint16_t{0xFFFF};
  }
  room.Ambient2 = code >= TR3 ? uint16_t{0} : uint16_t{0xFFFF};
  // WaterScheme 0 gives light mode 3, 3 gives 0, and any other value passes through.
  room.LightMode = room.WaterScheme == 0 ? uint16_t{3} : room.WaterScheme == 3 ? uint16_t{0} : room.WaterScheme;
  if (code == TR4) {
    // The TR4 room colour: blue, green, red, 0 over the two ambient words.
    room.Ambient[0] = room.LightColour[2];
    room.Ambient[1] = room.LightColour[1];
    const uint8_t red = water ? uint8_t{0} : room.LightColour[0];
    // Only the low byte of Ambient2 takes red, which is 0 in water rooms.
    room.Ambient2 = static_cast<uint16_t>((room.Ambient2 & 0xFF00) | red);
  }
}

// 0xAB becomes 0xABAB.
uint16_t Doubled(uint8_t byte) { return static_cast<uint16_t>(byte | (byte << 8)); }

}  // namespace

uint16_t Colour15(uint8_t red, uint8_t green, uint8_t blue) {
  // Keeps the top 5 bits of each channel, red highest: (255, 128, 8) gives 31<<10 | 16<<5 | 1 =
  // 0x7E01.
  return static_cast<uint16_t>(((red >> 3) << 10) | ((green >> 3) << 5) | (blue >> 3));
}

void ConvertBuiltData(Ttrlevel& level) {
  const int32_t code = level.VersionCode;
  for (troom& room : level.Rooms) ConvertRoom(room, code);

  const std::size_t items = std::min({std::size_t{level.NumItems}, level.ItemsTR1.size(), level.Items.size()});
  for (std::size_t i = 0; i < items; ++i) {
    const tlevel_item_tr1& from = level.ItemsTR1[i];
    tlevel_item& to = level.Items[i];
    to.ObjectId = from.ObjectId;
    to.Room = from.Room;
    to.X = from.X;
    to.Y = from.Y;
    to.Z = from.Z;
    to.Angle = from.Angle;
    to.Flags = from.Flags;
    // The low intensity byte feeds Intensity1 and the high byte Intensity2, each doubled to 16
    // bits; from TR4 on, both are fixed.
    to.Intensity1 = Doubled(static_cast<uint8_t>(from.Intensity & 0xFF));
    to.Intensity2 = Doubled(static_cast<uint8_t>(from.Intensity >> 8));
    if (code >= TR4) {
      to.Intensity1 = 0xFFFF;
      to.Intensity2 = 0;
    }
  }

  const std::size_t boxes = std::min({std::size_t{level.NumBoxes}, level.BoxesTR1.size(), level.Boxes.size()});
  for (std::size_t i = 0; i < boxes; ++i) {
    const tlevel_box_world& w = level.BoxesTR1[i];
    tlevel_box& b = level.Boxes[i];
    // World units become sectors of 1024, kept to 8 bits: 5120 gives 5.
    b.ZMin = static_cast<uint8_t>(w.ZMin / 1024);
    b.ZMax = static_cast<uint8_t>(w.ZMax / 1024);
    b.XMin = static_cast<uint8_t>(w.XMin / 1024);
    b.XMax = static_cast<uint8_t>(w.XMax / 1024);
    b.Floor = w.Floor;
    b.OverlapIndex = w.OverlapIndex;
  }
}

void BuildTr5Layers(Ttrlevel& level) {
  for (troom& room : level.Rooms) {
    const std::size_t vertices = std::min<std::size_t>(room.NumVertices, room.Vertices12.size());
    for (std::size_t i = 0; i < vertices; ++i) {
      const troom_vertex12& v = room.Vertices12[i];
      troom_vertex_trc& t = room.VerticesTRC[i];
      t.X = static_cast<float>(v.X);
      t.Y = static_cast<float>(v.Y);
      t.Z = static_cast<float>(v.Z);
      // Normals stay zero, and every vertex takes the room's ambient colour in blue, green, red
      // order.
      t.NormalX = t.NormalY = t.NormalZ = 0.0f;
      t.Colour = {room.AmbientColour[2], room.AmbientColour[1], room.AmbientColour[0], 0};
    }
    const std::size_t rectangles = std::min<std::size_t>(room.NumRectangles, room.Rectangles.size());
    for (std::size_t i = 0; i < rectangles; ++i) {
      // Polygons keep their vertices and texture, with the added field set to 0.
      room.RectanglesTRC[i] = {room.Rectangles[i].Vertices, room.Rectangles[i].Texture, 0};
    }
    const std::size_t triangles = std::min<std::size_t>(room.NumTriangles, room.Triangles.size());
    for (std::size_t i = 0; i < triangles; ++i) {
      room.TrianglesTRC[i] = {room.Triangles[i].Vertices, room.Triangles[i].Texture, 0};
    }

    room.TrcNumTriangles = room.NumTriangles;
    room.TrcNumRectangles = room.NumRectangles;
    room.NumFogBulbs = 0;
    room.TrcCentre = {};
    room.TrcColour = {room.LightColour[2], room.LightColour[1], room.LightColour[0], 0};
    room.TrcInfoSeparator = 0;
    room.TrcReverbWater = {1, 0, 0, 0};
    room.TrcFiller1 = 0x7FFF;
    room.TrcFiller2 = 0x7FFF;
    room.TrcSeparator5 = 0;
    room.TrcSeparator6 = 0;

    // A room without layers gets one, and only layer 0 is written.
    if (room.LayerInfo.empty()) {
      room.LayerInfo.resize(1);
      room.NumLayers = 1;
    }
    ttr5_layer_info& layer = room.LayerInfo[0];
    layer.Word1 = 0;
    layer.Word2 = 0;
    layer.Long1 = 0;
    layer.Long2 = 0;
    layer.Constants = {0x0036362Cu, 0x022E1DE4u, 0x01651DB0u};
    // The bounds run from YTop to YBottom and over the room's size: 4 by 3 sectors gives 4096 and
    // 3072.
    layer.Bounds = {0.0f, static_cast<float>(room.YTop), 0.0f, static_cast<float>(room.NumXSectors * 1024),
                    static_cast<float>(room.YBottom), static_cast<float>(room.NumZSectors * 1024)};
  }
}
