// TRC rooms: the room header with fixed offsets, the layered geometry, and
// the merge of the layers into the room's classic vertex and face lists.
#include <cmath>

#include "level/codec_io.h"
#include "level/pools.h"

namespace {

constexpr std::size_t kTrcRoomHeaderBytes = 216;
constexpr uint32_t kCD = 0xCDCDCDCDu;
constexpr std::array<uint32_t, 3> kLayerConstants{0x0036362Cu, 0x022E1DE4u, 0x01651DB0u};

// Truncates a TRC vertex coordinate toward zero to a pool coordinate. False
// for values that are no coordinate at all (not finite or far outside the
// 32-bit range).
bool TruncateCoordinate(float v, int16_t& out) {
  if (!std::isfinite(v) || std::fabs(v) >= 2147483648.0f) return false;
  out = static_cast<int16_t>(static_cast<int32_t>(v));
  return true;
}

void WriteCDs(TLevelBytes& w, int words) {
  for (int i = 0; i < words; ++i) w.WriteU32(kCD);
}

// The byte ranges of a TRC room header that hold no value the writer
// computes (sizes, offsets, counts) and no field the room keeps: written as
// constants or from the room's place by a build, and kept as read by the
// repacker profile.
struct TByteRange {
  std::size_t From, To;  // [From, To)
};
constexpr TByteRange kOpaqueHeaderRanges[] = {
    {8, 12},     // separator
    {72, 84},    // separators and the 0xFF bytes
    {90, 120},   // the words after the flags' word, a separator, the centre and its floats
    {120, 136},  // separators
    {140, 144},  // separator
    {168, 176},  // the room's top and bottom as floats
    {200, 216},  // separators
};

}  // namespace

uint32_t LayerTriangleTotal(const troom& room) {
  uint32_t total = 0;
  for (const ttr5_triangle_block& b : room.Layers.TriangleBlocks) total += b.Count;
  return total;
}

namespace {

// Sets *why (when given) and returns false.
bool Refused(std::string* why, const std::string& text) {
  if (why != nullptr) *why = text;
  return false;
}

// Why a face of a layer is refused: it names a vertex the layer lacks.
std::string FaceRefusal(const char* kind, std::size_t layer, uint16_t vertex, std::size_t vertices) {
  return std::string("has a ") + kind + " in layer " + std::to_string(layer) + " that names vertex " +
         std::to_string(vertex) + " of the layer's " + std::to_string(vertices);
}

}  // namespace

bool FlattenTr5Layers(troom& room, std::string* why) {
  room.NumVertices = 0;
  const std::size_t layers = room.Layers.VertexBlocks.size();
  std::vector<uint16_t> map;
  uint16_t rectangles = 0;
  uint16_t triangles = 0;
  for (std::size_t l = 0; l < layers; ++l) {
    const ttr5_vertex_block& vb = room.Layers.VertexBlocks[l];
    const std::size_t nv = std::min<std::size_t>(vb.Count, kRoomMaxVertices);
    map.assign(nv, 0);
    for (std::size_t i = 0; i < nv; ++i) {
      const troom_vertex_trc& v = vb.Vertices[i];
      int16_t x = 0, y = 0, z = 0;
      if (!TruncateCoordinate(v.X, x) || !TruncateCoordinate(v.Y, y) || !TruncateCoordinate(v.Z, z)) {
        return Refused(why, "has vertex " + std::to_string(i) + " of layer " + std::to_string(l) +
                                " at no coordinate a room can hold");
      }
      const uint16_t k = AddPoolVertexIndex(room, x, y, z, 0);
      if (k == 0) {
        return Refused(why, "holds more than the " + std::to_string(kRoomMaxVertices) +
                                " vertices a room can hold in its layers");
      }
      room.VerticesTRC[k - 1] = v;
      const uint8_t blue = v.Colour[0], green = v.Colour[1], red = v.Colour[2];
      room.Vertices12[k - 1].Colour =
          static_cast<uint16_t>(((red >> 3) << 10) | ((green >> 3) << 5) | (blue >> 3));
      map[i] = static_cast<uint16_t>(k - 1);
    }
    const ttr5_rectangle_block& rb = room.Layers.RectangleBlocks[l];
    for (std::size_t i = 0; i < rb.Count; ++i) {
      const troom_rectangle_trc& f = rb.Rectangles[i];
      if (rectangles >= kRoomMaxRectangles) {
        return Refused(why, "holds more than the " + std::to_string(kRoomMaxRectangles) +
                                " rectangles a room can hold in its layers");
      }
      troom_rectangle_trc out = f;
      for (uint16_t& c : out.Vertices) {
        if (c >= nv) return Refused(why, FaceRefusal("rectangle", l, c, nv));
        c = map[c];
      }
      room.RectanglesTRC[rectangles] = out;
      room.Rectangles[rectangles] = {out.Vertices, out.Texture};
      ++rectangles;
    }
    const ttr5_triangle_block& tb = room.Layers.TriangleBlocks[l];
    for (std::size_t i = 0; i < tb.Count; ++i) {
      const troom_triangle_trc& f = tb.Triangles[i];
      if (triangles >= kRoomMaxTriangles) {
        return Refused(why, "holds more than the " + std::to_string(kRoomMaxTriangles) +
                                " triangles a room can hold in its layers");
      }
      troom_triangle_trc out = f;
      for (uint16_t& c : out.Vertices) {
        if (c >= nv) return Refused(why, FaceRefusal("triangle", l, c, nv));
        c = map[c];
      }
      room.TrianglesTRC[triangles] = out;
      room.Triangles[triangles] = {out.Vertices, out.Texture};
      ++triangles;
    }
  }
  room.NumRectangles = rectangles;
  room.NumTriangles = triangles;
  return true;
}

bool ReadTrcRoom(TByteReader& r, troom& room, Ttrlevel& level, std::string* why) {
  TLevelIn io(r);
  // The refusal a count or condition gave, when the data did not just end.
  const auto refused = [&] {
    if (why != nullptr) *why = io.refusal;
    return false;
  };
  const std::size_t start = r.Pos();
  if (!r.Has(kTrcRoomHeaderBytes)) return false;
  r.Skip(4);  // "XELA"
  io.U32(room.TrcDataSize);
  const std::size_t end = r.Pos() + room.TrcDataSize;
  if (room.TrcDataSize > r.Remaining()) return false;
  r.Skip(4);
  io.U32(room.TrcEndSDOffset);
  io.U32(room.TrcStartSDOffset);
  io.U32(room.TrcSeparator);
  io.U32(room.TrcEndPortalOffset);
  io.I32(room.X);
  io.U32(room.TrcInfoSeparator);
  io.I32(room.Z);
  io.I32(room.YBottom);
  io.I32(room.YTop);
  io.U16(room.NumZSectors);
  io.U16(room.NumXSectors);
  io.Bytes(room.TrcColour);
  io.Part("lights");
  io.Count16(room.NumLights, kRoomMaxLights);
  io.Part("static meshes");
  io.Count16(room.NumStatics, RoomStaticCapacity());
  io.Bytes(room.TrcReverbWater);
  io.U32(room.TrcFiller1);
  io.U32(room.TrcFiller2);
  r.Skip(12);  // separators, 0xFF bytes
  io.U16(room.TrcAlternateWord);
  io.Bytes(room.Flags);
  io.U16(room.TrcExtra);
  r.Skip(14);
  io.Bytes(room.TrcCentre);
  r.Skip(16);
  io.U32(room.TrcSeparator5);
  r.Skip(4);
  io.U32(room.TrcNumTriangles);
  io.U32(room.TrcNumRectangles);
  io.U32(room.TrcSeparator6);
  io.U32(room.TrcLightDataSize);
  io.U32(room.TrcNumLights);
  io.U32(room.NumFogBulbs);
  if (room.NumFogBulbs > kRoomMaxFogBulbs) {
    io.Refuse("holds " + std::to_string(room.NumFogBulbs) + " fog bulbs, more than the " +
              std::to_string(kRoomMaxFogBulbs) + " a room can hold");
  }
  io.F32(room.TrcYTop);
  io.F32(room.TrcYBottom);
  io.U32(room.NumLayers);
  io.U32(room.TrcLayerOffset);
  io.U32(room.TrcVerticesOffset);
  io.U32(room.TrcPolyOffset);
  io.U32(room.TrcPolyOffset2);
  io.U32(room.TrcVertexBytes);
  r.Skip(16);
  if (!r.Ok() || r.Pos() != start + kTrcRoomHeaderBytes) return refused();
  const std::span<const uint8_t> header = r.Data().subspan(start, kTrcRoomHeaderBytes);
  std::copy(header.begin(), header.end(), room.TrcHeaderBytes.begin());
  room.TrcHeaderRead = true;

  for (uint16_t i = 0; i < room.NumLights; ++i) Xfer(io, room.LightsTRC[i]);
  for (uint32_t i = 0; i < room.NumFogBulbs; ++i) Xfer(io, room.FogBulbs[i]);
  const uint32_t sectors = uint32_t{room.NumZSectors} * room.NumXSectors;
  if (sectors > kRoomMaxSectors) io.Refuse(SectorRefusal(room));
  if (!r.Ok()) return refused();
  for (uint32_t i = 0; i < sectors; ++i) Xfer(io, room.Sectors[i]);
  io.Part("portals");
  io.Count16(room.NumPortals, kRoomMaxPortals);
  if (!r.Ok()) return refused();
  for (uint16_t i = 0; i < room.NumPortals; ++i) Xfer(io, room.Portals[i]);
  r.Skip(2);
  for (uint16_t i = 0; i < room.NumStatics; ++i) Xfer(io, room.Statics20[i]);

  room.NumVertices = 0;
  room.NumRectangles = 0;
  room.NumTriangles = 0;
  room.NumSprites = 0;
  const uint32_t layers = room.NumLayers;
  if (layers > kRoomMaxLayers) {
    io.Refuse("holds " + std::to_string(layers) + " layers, more than the " + std::to_string(kRoomMaxLayers) +
              " a room can hold");
  }
  r.CanRead(layers, 56);
  if (!r.Ok()) return refused();
  room.Layers.Count = layers;
  room.LayerInfo.assign(layers, ttr5_layer_info{});
  room.Layers.VertexBlocks.resize(layers);
  room.Layers.RectangleBlocks.resize(layers);
  room.Layers.TriangleBlocks.resize(layers);
  for (uint32_t l = 0; l < layers; ++l) {
    ttr5_layer_info& info = room.LayerInfo[l];
    Xfer(io, info);
    const std::pair<uint32_t, std::size_t> counts[] = {
        {info.NumVertices, kRoomMaxVertices}, {info.NumRectangles, kRoomMaxRectangles},
        {info.NumTriangles, kRoomMaxTriangles}};
    const char* const kinds[] = {"vertices", "rectangles", "triangles"};
    for (std::size_t k = 0; k < 3; ++k) {
      if (counts[k].first > counts[k].second) {
        io.Refuse("holds " + std::to_string(counts[k].first) + " " + kinds[k] + " in layer " + std::to_string(l) +
                  ", more than the " + std::to_string(counts[k].second) + " a room can hold");
      }
    }
    room.Layers.VertexBlocks[l].Count = static_cast<uint16_t>(info.NumVertices);
    room.Layers.RectangleBlocks[l].Count = info.NumRectangles;
    room.Layers.TriangleBlocks[l].Count = info.NumTriangles;
  }
  level.TrcWriteFlags = 0x0C2A;
  if (!r.Ok()) return refused();
  for (uint32_t l = 0; l < layers; ++l) {
    ttr5_rectangle_block& rb = room.Layers.RectangleBlocks[l];
    for (uint16_t i = 0; i < rb.Count; ++i) Xfer(io, rb.Rectangles[i]);
    ttr5_triangle_block& tb = room.Layers.TriangleBlocks[l];
    for (uint16_t i = 0; i < tb.Count; ++i) Xfer(io, tb.Triangles[i]);
  }
  if ((LayerTriangleTotal(room) & 1u) != 0) r.Skip(2);
  for (uint32_t l = 0; l < layers; ++l) {
    ttr5_vertex_block& vb = room.Layers.VertexBlocks[l];
    for (uint16_t i = 0; i < vb.Count; ++i) Xfer(io, vb.Vertices[i]);
  }
  if (!r.Ok()) return refused();
  if (!FlattenTr5Layers(room, why)) return false;

  if (layers > 0) {
    ttr5_layer_info& first = room.LayerInfo[0];
    first.Word1 = 0;
    first.Word2 = 0;
    first.Long1 = 0;
    first.Bounds = {0.0f, static_cast<float>(room.YTop), 0.0f,
                    static_cast<float>(room.NumXSectors * 1024), static_cast<float>(room.YBottom),
                    static_cast<float>(room.NumZSectors * 1024)};
    first.Long2 = 0;
    first.Constants = kLayerConstants;
  }
  if (r.Pos() > end) {
    io.Refuse("runs past its stated size of " + std::to_string(room.TrcDataSize) + " bytes");
    return refused();
  }
  room.TrcTailBytes = static_cast<uint32_t>(end - r.Pos());
  r.Seek(end);
  return r.Ok();
}

bool WriteTrcRoom(TLevelBytes& w, troom& room) {
  TLevelOut io(w);
  const std::size_t start = w.Size();
  const std::size_t base = start + kTrcRoomHeaderBytes;
  auto patch = [&](std::size_t at) {
    w.PatchU32(start + at, static_cast<uint32_t>(w.Size() - base));
  };
  const bool repacker = LevelProfile() == TLevelProfile::Repacker;

  w.WriteBytes("XELA", 4);
  w.WriteU32(0);  // room data size
  w.WriteU32(kCD);
  w.WriteU32(0);  // end of the sectors
  w.WriteU32(0);  // start of the sectors
  w.WriteU32(room.TrcSeparator);
  w.WriteU32(0);  // end of the portals
  w.WriteI32(room.X);
  w.WriteU32(room.TrcInfoSeparator);
  w.WriteI32(room.Z);
  w.WriteI32(room.YBottom);
  w.WriteI32(room.YTop);
  w.WriteU16(room.NumZSectors);
  w.WriteU16(room.NumXSectors);
  io.Bytes(room.TrcColour);
  io.Count16(room.NumLights, kRoomMaxLights);
  io.Count16(room.NumStatics, RoomStaticCapacity());
  if (repacker) {
    io.Bytes(room.TrcReverbWater);
  } else {
    const std::array<uint8_t, 4> reverb{0, room.AlternateGroup, 0, 0};
    io.Bytes(reverb);
  }
  w.WriteU32(room.TrcFiller1);
  w.WriteU32(room.TrcFiller2);
  WriteCDs(w, 2);
  w.WriteU32(0xFFFFFFFFu);
  w.WriteU16(repacker ? room.TrcAlternateWord : static_cast<uint16_t>(room.AlternateRoom));
  io.Bytes(room.Flags);
  w.WriteU16(room.TrcExtra);
  w.WriteZeros(10);
  w.WriteU32(kCD);
  w.WriteBytes(room.TrcCentre.data(), 4);
  w.WriteF32(static_cast<float>(room.X));
  w.WriteF32(0.0f);
  w.WriteF32(static_cast<float>(room.Z));
  WriteCDs(w, 4);
  w.WriteU32(room.TrcSeparator5);
  w.WriteU32(kCD);
  // The face counts of the header are those of the faces written below,
  // whatever replaced the faces since the header was filled.
  room.TrcNumTriangles = room.NumTriangles;
  room.TrcNumRectangles = room.NumRectangles;
  w.WriteU32(room.TrcNumTriangles);
  w.WriteU32(room.TrcNumRectangles);
  w.WriteU32(room.TrcSeparator6);
  room.TrcLightDataSize = uint32_t{room.NumLights} * 88;
  w.WriteU32(room.TrcLightDataSize);
  // The game reads the room's lights by this second count as well: it
  // always follows the lights the room holds.
  room.TrcNumLights = room.NumLights;
  w.WriteU32(room.TrcNumLights);
  w.WriteU32(room.NumFogBulbs);
  // The room's top and bottom again, as the floats the game's files hold.
  w.WriteF32(static_cast<float>(room.YTop));
  w.WriteF32(static_cast<float>(room.YBottom));
  w.WriteU32(1);  // layers
  w.WriteZeros(20);  // layer, vertex, polygon offsets and vertex data size
  WriteCDs(w, 4);
  if (repacker && room.TrcHeaderRead) {
    for (const TByteRange& range : kOpaqueHeaderRanges) {
      w.PatchBytes(start + range.From, room.TrcHeaderBytes.data() + range.From, range.To - range.From);
    }
  }
  io.Require(room.NumFogBulbs <= kRoomMaxFogBulbs && room.NumPortals <= kRoomMaxPortals &&
             uint32_t{room.NumZSectors} * room.NumXSectors <= kRoomMaxSectors &&
             room.NumVertices <= kRoomMaxVertices && room.NumRectangles <= kRoomMaxRectangles &&
             room.NumTriangles <= kRoomMaxTriangles);
  if (!io.Ok()) return false;

  for (uint16_t i = 0; i < room.NumLights; ++i) Xfer(io, room.LightsTRC[i]);
  for (uint32_t i = 0; i < room.NumFogBulbs; ++i) Xfer(io, room.FogBulbs[i]);
  patch(16);
  const uint32_t sectors = uint32_t{room.NumZSectors} * room.NumXSectors;
  for (uint32_t i = 0; i < sectors; ++i) Xfer(io, room.Sectors[i]);
  patch(12);
  w.WriteU16(room.NumPortals);
  for (uint16_t i = 0; i < room.NumPortals; ++i) Xfer(io, room.Portals[i]);
  w.WriteU16(0xCDCD);
  patch(24);
  for (uint16_t i = 0; i < room.NumStatics; ++i) Xfer(io, room.Statics20[i]);
  patch(180);

  w.WriteU32(room.NumVertices);
  ttr5_layer_info first = room.LayerInfo.empty() ? ttr5_layer_info{} : room.LayerInfo[0];
  w.WriteU16(room.NumLayers == 0 ? uint16_t{0} : first.Word1);
  w.WriteU16(room.NumRectangles);
  w.WriteU16(room.NumTriangles);
  if (room.NumLayers == 0 || room.LayerInfo.empty()) {
    w.WriteZeros(46);
  } else {
    XferLayerTail(io, first);
  }
  patch(188);
  patch(192);
  for (uint16_t i = 0; i < room.NumRectangles; ++i) Xfer(io, room.RectanglesTRC[i]);
  for (uint16_t i = 0; i < room.NumTriangles; ++i) Xfer(io, room.TrianglesTRC[i]);
  if ((room.NumTriangles & 1u) != 0) w.WriteU16(0xCDCD);
  patch(184);
  for (uint16_t i = 0; i < room.NumVertices; ++i) Xfer(io, room.VerticesTRC[i]);
  w.WriteU16(0xCDCD);
  w.PatchU32(start + 4, static_cast<uint32_t>(w.Size() - (start + 8)));
  // The vertex data size counts the vertices alone, in whole 28-byte
  // records, as in the game's own files (readers of the format refuse any
  // other value); the 2 bytes after them are not part of it.
  w.PatchU32(start + 196, uint32_t{room.NumVertices} * 28);
  return io.Ok();
}
