/*
 * Loads a room-mesh file into a level in two phases: every room record, the weather word and the
 * zone arrays are first read and checked into a TMeshFile, and the level is changed only after all
 * of it has passed. ReadRoom picks each list's record form from the level's version code, which
 * must match the file's. ApplyRoom copies the lists into the level's room and derives the older
 * vertex and face forms from the newer ones. LoadMeshFile opens the container and passes its bytes
 * to LoadMeshFromMemory.
 */
#include "level/build/meshfile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "foundation/binio.h"
#include "foundation/zfile.h"
#include "level/build/convert.h"
#include "level/build/mesh_records.h"

namespace {

// One room record of the file, in the forms of the file's version code.
struct TMeshRoom {
  // Only the lists of the version's forms are filled; the others stay empty, so the larger size of
  // a group is the filled list's count.
  std::vector<troom_vertex> Vertices8;
  std::vector<troom_vertex12> Vertices12;
  std::vector<troom_vertex_trc> VerticesTRC;
  std::vector<troom_rectangle> Rectangles;
  std::vector<troom_rectangle_trc> RectanglesTRC;
  std::vector<troom_triangle> Triangles;
  std::vector<troom_triangle_trc> TrianglesTRC;
  std::array<uint8_t, 3> Ambient{};
  uint8_t Flags = 0;
  std::vector<troom_light> Lights18;
  std::vector<troom_light24> Lights24;
  std::vector<troom_light46> Lights46;
  std::vector<troom_light_trc> LightsTRC;
};

struct TMeshFile {
  std::vector<TMeshRoom> Rooms;
  uint16_t Weather = 0;
  // For codes below TR2, arrays 3 and 4 (indexes 2 and 3) stay empty and are never written to the
  // level.
  std::array<std::vector<uint16_t>, 5> Zones;  // arrays 1..5
};

// A u16 count checked against the room's capacity and against the bytes
// left, then that many records.
template <class T>
void ReadList(TMeshIn& io, std::vector<T>& list, std::size_t capacity, std::size_t recordBytes) {
  uint16_t n = 0;
  io.U16(n);
  // A failed reader makes io.Ok() false, so the list stays empty and ReadRoom reports the room as
  // damaged.
  if (n > capacity) io.r.Fail();
  // The byte check comes before the resize, so a large count in a short file allocates nothing:
  // 1000 vertices of 12 bytes need 12000 bytes left.
  if (!io.Ok() || !io.r.CanRead(n, recordBytes)) return;
  list.resize(n);
  for (T& item : list) Xfer(io, item);
}

bool ReadRoom(TMeshIn& io, int32_t code, TMeshRoom& room) {
  // The version codes are compared by order, so TR2 to TR4 take 12-byte vertices and every code
  // above TR4 takes 28-byte vertices.
  if (code <= TR1_TUB) {
    ReadList(io, room.Vertices8, kRoomMaxVertices, 8);
  } else if (code <= TR4) {
    ReadList(io, room.Vertices12, kRoomMaxVertices, 12);
  } else {
    ReadList(io, room.VerticesTRC, kRoomMaxVertices, 28);
  }
  if (code == TRC) {
    ReadList(io, room.RectanglesTRC, kRoomMaxRectangles, 12);
    ReadList(io, room.TrianglesTRC, kRoomMaxTriangles, 10);
  } else {
    ReadList(io, room.Rectangles, kRoomMaxRectangles, 10);
    ReadList(io, room.Triangles, kRoomMaxTriangles, 8);
  }
  io.Bytes(room.Ambient);
  io.U8(room.Flags);
  if (code <= TR1_TUB) {
    ReadList(io, room.Lights18, kRoomMaxLights, 18);
  } else if (code <= TR3) {
    ReadList(io, room.Lights24, kRoomMaxLights, 24);
  } else if (code == TR4) {
    ReadList(io, room.Lights46, kRoomMaxLights, 46);
  } else {
    ReadList(io, room.LightsTRC, kRoomMaxLights, 88);
  }
  return io.Ok();
}

// A TRC coordinate as the 8-byte form holds it: truncated toward zero. False
// when it is not a number or does not fit in 16 bits.
bool ToShort(float value, int16_t& out) {
  const float t = std::trunc(value);
  // The comparison is written negated so that NaN, for which every comparison is false, is
  // refused. 32767.9 truncates to 32767 and fits; 32768.0 does not.
  if (!(t >= -32768.0f && t <= 32767.0f)) return false;
  out = static_cast<int16_t>(t);
  return true;
}

bool VerticesFit(const TMeshRoom& room) {
  // Only the success of each conversion matters here; ApplyRoom converts the coordinates again.
  int16_t unused = 0;
  return std::all_of(room.VerticesTRC.begin(), room.VerticesTRC.end(), [&](const troom_vertex_trc& v) {
    return ToShort(v.X, unused) && ToShort(v.Y, unused) && ToShort(v.Z, unused);
  });
}

// Every face names vertices of its own room and an object texture the level
// has.
template <class Face>
bool FacesFit(const std::vector<Face>& faces, std::size_t vertices, uint32_t textures) {
  return std::all_of(faces.begin(), faces.end(), [&](const Face& f) {
    // Only the bits of kFaceTextureIndex are compared against the level's texture count; the rest
    // of the texture word is ignored.
    return (f.Texture & kFaceTextureIndex) < textures &&
           std::all_of(f.Vertices.begin(), f.Vertices.end(), [&](uint16_t v) { return v < vertices; });
  });
}

bool FacesFit(const TMeshRoom& room, uint32_t textures) {
  // Only one vertex list is filled for a given version, so the maximum is that list's size.
  const std::size_t vertices = std::max({room.Vertices8.size(), room.Vertices12.size(), room.VerticesTRC.size()});
  return FacesFit(room.Rectangles, vertices, textures) && FacesFit(room.RectanglesTRC, vertices, textures) &&
         FacesFit(room.Triangles, vertices, textures) && FacesFit(room.TrianglesTRC, vertices, textures);
}

uint16_t ListCount(std::size_t a, std::size_t b) { return static_cast<uint16_t>(std::max(a, b)); }

void ApplyRoom(const TMeshRoom& from, int32_t code, troom& room) {
  // ReadList has already bounded each list by the room capacity constants.
  std::copy(from.Vertices8.begin(), from.Vertices8.end(), room.Vertices.begin());
  std::copy(from.Vertices12.begin(), from.Vertices12.end(), room.Vertices12.begin());
  std::copy(from.VerticesTRC.begin(), from.VerticesTRC.end(), room.VerticesTRC.begin());
  room.NumVertices = ListCount(std::max(from.Vertices8.size(), from.Vertices12.size()), from.VerticesTRC.size());
  std::copy(from.Rectangles.begin(), from.Rectangles.end(), room.Rectangles.begin());
  std::copy(from.RectanglesTRC.begin(), from.RectanglesTRC.end(), room.RectanglesTRC.begin());
  room.NumRectangles = ListCount(from.Rectangles.size(), from.RectanglesTRC.size());
  std::copy(from.Triangles.begin(), from.Triangles.end(), room.Triangles.begin());
  std::copy(from.TrianglesTRC.begin(), from.TrianglesTRC.end(), room.TrianglesTRC.begin());
  room.NumTriangles = ListCount(from.Triangles.size(), from.TrianglesTRC.size());
  if (code == TRC) {
    std::copy(from.Ambient.begin(), from.Ambient.end(), room.TrcColour.begin());
  } else {
    room.Ambient[0] = from.Ambient[0];
    room.Ambient[1] = from.Ambient[1];
    // The third ambient byte goes into the low byte of Ambient2; its high byte keeps the value the
    // build set.
    room.Ambient2 = static_cast<uint16_t>((room.Ambient2 & 0xFF00) | from.Ambient[2]);
  }
  room.Flags[0] = from.Flags;
  std::copy(from.Lights18.begin(), from.Lights18.end(), room.Lights.begin());
  std::copy(from.Lights24.begin(), from.Lights24.end(), room.Lights24.begin());
  std::copy(from.Lights46.begin(), from.Lights46.end(), room.Lights46.begin());
  std::copy(from.LightsTRC.begin(), from.LightsTRC.end(), room.LightsTRC.begin());
  room.NumLights = ListCount(std::max(from.Lights18.size(), from.Lights24.size()),
                             std::max(from.Lights46.size(), from.LightsTRC.size()));

  // The other forms of the vertices and faces.
  if (code >= TR2) {
    // For TR2 to TR4 the 12-byte vertices come from the file; for TRC the block below then
    // overwrites the coordinates.
    for (std::size_t i = 0; i < room.NumVertices; ++i) {
      const troom_vertex12& v = room.Vertices12[i];
      room.Vertices[i] = {v.X, v.Y, v.Z, v.Light};
    }
  }
  if (code == TRC) {
    for (std::size_t i = 0; i < room.NumVertices; ++i) {
      const troom_vertex_trc& t = room.VerticesTRC[i];
      // The result is not checked because VerticesFit has already accepted every coordinate of the
      // room.
      ToShort(t.X, room.Vertices[i].X);
      ToShort(t.Y, room.Vertices[i].Y);
      ToShort(t.Z, room.Vertices[i].Z);
      // The colour bytes are passed in reverse index order: index 2 as red and index 0 as blue.
      room.Vertices12[i].Colour = Colour15(t.Colour[2], t.Colour[1], t.Colour[0]);
    }
    for (std::size_t i = 0; i < room.NumRectangles; ++i) {
      room.Rectangles[i] = {room.RectanglesTRC[i].Vertices, room.RectanglesTRC[i].Texture};
    }
    for (std::size_t i = 0; i < room.NumTriangles; ++i) {
      room.Triangles[i] = {room.TrianglesTRC[i].Vertices, room.TrianglesTRC[i].Texture};
    }
  }
}

bool VersionMatches(uint8_t fileCode, int32_t levelCode) {
  if (fileCode == levelCode) return true;
  // A TR1 file loads into a TR1_TUB level and the reverse.
  return (fileCode == TR1 && levelCode == TR1_TUB) || (fileCode == TR1_TUB && levelCode == TR1);
}

}  // namespace

uint8_t LoadMeshFromMemory(Ttrlevel& level, std::span<const uint8_t> bytes) {
  TByteReader reader(bytes);
  TMeshIn io(reader);
  std::array<uint8_t, 17> signature{};
  // The 17 bytes are the length byte 16 followed by the 16 signature characters, compared without
  // the string's terminating null.
  io.Bytes(signature);
  if (!io.Ok() || signature[0] != 16 ||
      std::memcmp(signature.data() + 1, kMeshFileSignature, 16) != 0) {
    return kMeshFileBadSignature;
  }
  uint32_t version = 0;
  io.U32(version);
  const int32_t code = level.VersionCode;
  // Only the version's low byte is compared; its upper three bytes are ignored.
  if (!io.Ok() || !VersionMatches(static_cast<uint8_t>(version & 0xFF), code)) return kMeshFileWrongVersion;

  TMeshFile file;
  uint16_t rooms = 0;
  io.U16(rooms);
  // After a failed read there are no rooms, and the zone count read below fails in turn.
  file.Rooms.resize(io.Ok() ? rooms : 0);
  for (TMeshRoom& room : file.Rooms) {
    if (!ReadRoom(io, code, room) || !VerticesFit(room) || !FacesFit(room, level.NumObjectTextures)) {
      return kMeshFileDamaged;
    }
  }
  if (code == TRC) io.U16(file.Weather);
  uint32_t zones = 0;
  const std::size_t arrays = code >= TR2 ? 5 : 3;
  io.U32(zones);
  // Each entry takes 2 bytes in each array the version has: 100 entries in a TR1 file need 600
  // bytes, in a TR2 file 1000.
  if (!io.Ok() || !reader.CanRead(zones, 2 * arrays)) return kMeshFileDamaged;
  for (std::size_t a = 0; a < 5; ++a) {
    if (code < TR2 && (a == 2 || a == 3)) continue;
    file.Zones[a].resize(zones);
    for (uint16_t& entry : file.Zones[a]) io.U16(entry);
  }
  if (!io.Ok()) return kMeshFileDamaged;

  // Everything is read and fits: now the level changes.
  const std::size_t applied = std::min<std::size_t>(file.Rooms.size(), level.Rooms.size());
  for (std::size_t k = 0; k < applied; ++k) ApplyRoom(file.Rooms[k], code, level.Rooms[k]);
  if (code == TRC) {
    level.TrcHeader[2] = static_cast<uint8_t>(file.Weather & 0xFF);
    level.TrcHeader[3] = static_cast<uint8_t>(file.Weather >> 8);
  }
  for (std::size_t a = 0; a < 5; ++a) {
    if (code < TR2 && (a == 2 || a == 3)) continue;
    std::vector<uint16_t>& target = level.Zones[a];
    // Each array takes only as many entries as the file, the level's NumZones and the target array
    // all allow.
    const std::size_t n = std::min({std::size_t{zones}, std::size_t{level.NumZones}, target.size()});
    std::copy_n(file.Zones[a].begin(), n, target.begin());
  }
  return kMeshFileRead;
}

uint8_t LoadMeshFile(Ttrlevel& level, const std::string& fileName) {
  TZfile f;
  ZAssign(f, fileName);
  try {
    ZReset(f);
  } catch (const EInOutError&) {
    return kMeshFileUnreadable;
  } catch (const std::bad_alloc&) {  // too large to hold
    return kMeshFileUnreadable;
  }
  // A container whose stream is damaged (already reported) reads as nothing.
  const uint8_t result = f.damaged ? uint8_t{kMeshFileDamaged} : LoadMeshFromMemory(level, ZContent(f));
  ZClose(f, false);
  return result;
}
