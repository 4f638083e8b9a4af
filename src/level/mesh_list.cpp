// Parsing a level's object meshes into a mesh list and storing them back.
#include "level/mesh_list.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "foundation/binio.h"

static_assert(std::endian::native == std::endian::little,
              "mesh words are handled as the file's little-endian bytes");

namespace {

// Starting values for the running minimum and maximum in Bounds. The minimum starts above, and the
// maximum below, any coordinate a vertex can give (an int16 divided by 100), so the first face
// vertex sets both. A mesh with no faces keeps them, with minimum above maximum.
constexpr double kBoundsMin = 2144883647.0;
constexpr double kBoundsMax = -2144883648.0;

// Moves between a mesh's file form and its entry, for both directions: the
// reader keeps counts within the entry's capacities (skipping the records
// beyond them), the writer writes the entry as held.
class TMeshIn {
 public:
  explicit TMeshIn(TByteReader& reader) : r(reader) {}
  void I16(int16_t& v) { v = r.ReadI16(); }
  void U16(uint16_t& v) { v = r.ReadU16(); }
  void I32(int32_t& v) { v = r.ReadI32(); }
  // A list count: the records to keep and those to skip past.
  int16_t Count(int16_t& n, std::size_t capacity, std::size_t record_bytes) {
    // Example: a count word of 600 with capacity 501 and 6-byte records keeps 501 and leaves 99 *
    // 6 = 594 bytes for AfterList to skip. A negative word keeps 0 and skips nothing. n is
    // overwritten, so the entry holds the kept count.
    n = r.ReadI16();
    const std::size_t wanted = n > 0 ? static_cast<std::size_t>(n) : 0;
    const std::size_t kept = std::min(wanted, capacity);
    skip_ = (wanted - kept) * record_bytes;
    n = static_cast<int16_t>(kept);
    return n;
  }
  // Called after the kept records are read, since the skipped records follow them in the file.
  void AfterList() { r.Skip(skip_); skip_ = 0; }
  void SkipBytes(std::size_t n) { r.Skip(n); }
  static constexpr bool kReading = true;
  TByteReader& r;

 private:
  std::size_t skip_ = 0;
};

// Writing counterpart with the same members, so one XferMesh and XferFaces serve both directions;
// skipping and AfterList do nothing here.
class TMeshOut {
 public:
  explicit TMeshOut(TByteWriter& writer) : w(writer) {}
  void I16(int16_t v) { w.WriteI16(v); }
  void U16(uint16_t v) { w.WriteU16(v); }
  void I32(int32_t v) { w.WriteI32(v); }
  int16_t Count(int16_t n, std::size_t capacity, std::size_t /*record_bytes*/) {
    // The written count is clamped to 0 .. capacity and returned, so the word matches the records
    // XferFaces then writes; for example, -3 writes 0 records.
    const int16_t kept = static_cast<int16_t>(std::clamp<int>(n, 0, static_cast<int>(capacity)));
    w.WriteI16(kept);
    return kept;
  }
  void AfterList() {}
  void SkipBytes(std::size_t /*n*/) {}
  static constexpr bool kReading = false;
  TByteWriter& w;
};

template <class IO>
void XferVector(IO& io, tmesh_vector& v) {
  for (int16_t& c : v) io.I16(c);
}

template <class IO, class Face>
void XferFaces(IO& io, int16_t& count, Face* faces, std::size_t capacity, bool extra) {
  constexpr std::size_t corners = std::tuple_size_v<decltype(Face::Vertices)>;
  // Bytes per record: two per vertex index, plus the texture word, plus the extra word when
  // present. That makes a rectangle 10 or 12 bytes and a triangle 8 or 10; MeshBytes assumes these
  // sizes.
  const std::size_t bytes = corners * 2 + 2 + (extra ? 2 : 0);
  const int16_t n = io.Count(count, capacity, bytes);
  for (int16_t i = 0; i < n; ++i) {
    Face& f = faces[i];
    for (uint16_t& v : f.Vertices) io.U16(v);
    io.U16(f.Texture);
    if (extra) io.U16(f.Extra);
  }
  io.AfterList();
}

// One mesh in the layout of the version (faces with an extra word and no
// coloured faces from code 6).
template <class IO>
void XferMesh(IO& io, tmesh_entry& m, int32_t code) {
  const bool modern = code >= TR4;
  XferVector(io, m.Centre);
  io.I32(m.Radius);
  const int16_t nv = io.Count(m.NumVertices, kMeshMaxVertices, 6);
  for (int16_t i = 0; i < nv; ++i) XferVector(io, m.Vertices[static_cast<std::size_t>(i)]);
  io.AfterList();
  // Normals when the count is 0 or more, else minus the number of lights.
  int16_t raw = m.NumNormals;
  // When writing, the count comes from the entry and may exceed a list's capacity. Clamping it
  // before the word is written keeps the word equal to the records that follow.
  if constexpr (!IO::kReading) {
    raw = static_cast<int16_t>(std::clamp<int>(raw, -static_cast<int>(kMeshMaxVertices),
                                                static_cast<int>(kMeshMaxVertices)));
  }
  io.I16(raw);
  const bool lights = raw < 0;
  // The sign picks the list and the magnitude its length. A word of -4 means four 2-byte lights; a
  // word of 4 means four 6-byte normals. The entry keeps the sign with the length cut to capacity,
  // and the reader skips the rest.
  const std::size_t wanted = lights ? static_cast<std::size_t>(-static_cast<int32_t>(raw))
                                    : static_cast<std::size_t>(raw);
  const std::size_t kept = std::min(wanted, kMeshMaxVertices);
  m.NumNormals = static_cast<int16_t>(lights ? -static_cast<int32_t>(kept) : static_cast<int32_t>(kept));
  for (std::size_t i = 0; i < kept; ++i) {
    if (lights) {
      io.I16(m.Lights[i]);
    } else {
      XferVector(io, m.Normals[i]);
    }
  }
  io.SkipBytes((wanted - kept) * (lights ? 2 : 6));
  XferFaces(io, m.NumTexturedRectangles, m.TexturedRectangles.data(), kMeshMaxTexturedRectangles, modern);
  XferFaces(io, m.NumTexturedTriangles, m.TexturedTriangles.data(), kMeshMaxFaces, modern);
  if (!modern) {
    XferFaces(io, m.NumColouredRectangles, m.ColouredRectangles.data(), kMeshMaxFaces, false);
    XferFaces(io, m.NumColouredTriangles, m.ColouredTriangles.data(), kMeshMaxFaces, false);
  }
}

// Folds one vertex into Bounds as (x/100, -y/100, -z/100); for example, (250, -100, 40) becomes
// (2.5, 1, -0.4). Indices at or past NumVertices are ignored.
void Widen(tmesh_entry& m, uint16_t index) {
  if (index >= std::max<int16_t>(m.NumVertices, 0)) return;
  const tmesh_vector& v = m.Vertices[index];
  const float p[3] = {static_cast<float>(v[0]) / 100.0f, static_cast<float>(-v[1]) / 100.0f,
                      static_cast<float>(-v[2]) / 100.0f};
  for (int a = 0; a < 3; ++a) {
    m.Bounds[static_cast<std::size_t>(a)] = std::min<double>(m.Bounds[static_cast<std::size_t>(a)], p[a]);
    m.Bounds[static_cast<std::size_t>(a + 3)] =
        std::max<double>(m.Bounds[static_cast<std::size_t>(a + 3)], p[a]);
  }
}

template <class Face>
void WidenFaces(tmesh_entry& m, const Face* faces, int16_t count) {
  for (int16_t i = 0; i < count; ++i) {
    for (uint16_t v : faces[i].Vertices) Widen(m, v);
  }
}

// Byte size XferMesh writes for the entry, so StoreMeshes can place offsets first; it must agree
// with XferMesh. The fixed 18 bytes are the centre (6), the radius (4) and four 2-byte counts;
// older codes add 4 for the coloured counts. Example: a TR4 mesh with 1 vertex and 1 normal is 18
// + 6 + 6 = 30 bytes.
std::size_t MeshBytes(const tmesh_entry& m, int32_t code) {
  const bool modern = code >= TR4;
  // Counts as the writer writes them: within 0 .. capacity.
  auto n = [](int32_t c, std::size_t capacity) {
    return std::min(static_cast<std::size_t>(std::max(c, 0)), capacity);
  };
  std::size_t size = 18 + 6 * n(m.NumVertices, kMeshMaxVertices);
  size += m.NumNormals >= 0 ? 6 * n(m.NumNormals, kMeshMaxVertices)
                            : 2 * n(-static_cast<int32_t>(m.NumNormals), kMeshMaxVertices);
  size += (modern ? 12 : 10) * n(m.NumTexturedRectangles, kMeshMaxTexturedRectangles);
  size += (modern ? 10 : 8) * n(m.NumTexturedTriangles, kMeshMaxFaces);
  if (!modern) {
    size += 4 + 10 * n(m.NumColouredRectangles, kMeshMaxFaces) +
            8 * n(m.NumColouredTriangles, kMeshMaxFaces);
  }
  return size;
}

}  // namespace

// Searches only the first Count meshes. A return of 0 means either a match on the first mesh or no
// match.
int32_t FindMeshByOffset(const Tmesh_list& list, int32_t offset) {
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(list.Count, 0)),
                                              list.Meshes.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (list.Meshes[i].Offset == offset) return static_cast<int32_t>(i);
  }
  return 0;
}

void Ttrlevel::MeshBounds(Tmesh_list& list, int32_t meshIndex) {
  if (meshIndex < 0 || static_cast<std::size_t>(meshIndex) >= list.Meshes.size()) return;
  tmesh_entry& m = list.Meshes[static_cast<std::size_t>(meshIndex)];
  m.Bounds = {kBoundsMin, kBoundsMin, kBoundsMin, kBoundsMax, kBoundsMax, kBoundsMax};
  // Only vertices named by faces widen the bounds; unused vertices do not.
  WidenFaces(m, m.TexturedRectangles.data(), m.NumTexturedRectangles);
  WidenFaces(m, m.TexturedTriangles.data(), m.NumTexturedTriangles);
  WidenFaces(m, m.ColouredRectangles.data(), m.NumColouredRectangles);
  WidenFaces(m, m.ColouredTriangles.data(), m.NumColouredTriangles);
  for (std::size_t a = 0; a < 3; ++a) {
    // Minus the midpoint per axis: min 2 and max 6 give -(2 + 2) = -4.
    m.CentringOffset[a] = -(m.Bounds[a] + (m.Bounds[a + 3] - m.Bounds[a]) / 2);
  }
}

void Ttrlevel::ParseMeshes(Tmesh_list& list, const Ttrlevel& level, uint8_t sourceFlag) {
  const std::size_t words = std::min<std::size_t>(level.NumMeshData, level.MeshData.size());
  TByteReader r(reinterpret_cast<const uint8_t*>(level.MeshData.data()), words * 2);
  list.Count = 0;
  list.Meshes.clear();
  TMeshIn io(r);
  while (!r.AtEnd()) {
    const std::size_t start = r.Pos();
    list.Meshes.emplace_back();
    tmesh_entry& m = list.Meshes.back();
    m.SourceFlag = sourceFlag;
    m.Offset = static_cast<int32_t>(start);
    XferMesh(io, m, level.VersionCode);
    if (!r.Ok()) {  // the mesh words end inside this mesh
      // A truncated mesh is dropped and parsing stops; earlier meshes stay.
      list.Meshes.pop_back();
      break;
    }
    // Count still equals the new mesh's index here.
    MeshBounds(list, list.Count);
    ++list.Count;
    // Mesh sizes are even, so at most 2 padding bytes align the next mesh to 4; for example, a
    // 30-byte mesh is followed by 2 bytes.
    if ((r.Pos() - start) % 4 != 0) r.Skip(std::min<std::size_t>(2, r.Remaining()));
  }
  const std::size_t pointers = std::min<std::size_t>(level.NumMeshPointers, level.MeshPointers.size());
  // Each pointer, a byte offset, becomes the index of the mesh starting there.
  list.PointerMesh.assign(pointers, 0);
  for (std::size_t i = 0; i < pointers; ++i) {
    list.PointerMesh[i] = FindMeshByOffset(list, level.MeshPointers[i]);
  }
  // The skin id and the exempt moveable and mesh depend on the version code; other codes keep skin
  // id 0 and these defaults.
  uint32_t skin = 0;
  list.SkinExemptMoveable = 0;
  list.SkinExemptMesh = 1;
  if (level.VersionCode == TR3) {
    skin = 315;
    list.SkinExemptMoveable = 1;
    list.SkinExemptMesh = 2;
  } else if (level.VersionCode >= TR4) {
    skin = 8;
    list.SkinExemptMoveable = 1;
    list.SkinExemptMesh = 11;
  }
  // Stays 0 when no moveable has the skin id.
  list.SkinFirstPointer = 0;
  const std::size_t moveables = std::min<std::size_t>(level.NumMoveables, level.Moveables.size());
  for (std::size_t i = 0; i < moveables; ++i) {
    if (level.Moveables[i].ObjectId == skin) {
      list.SkinFirstPointer = level.Moveables[i].StartingMesh;
      break;
    }
  }
}

void Ttrlevel::StoreMeshes(const Tmesh_list& list, Ttrlevel& level) {
  const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(std::max(list.Count, 0)),
                                                  list.Meshes.size());
  // First pass: each mesh's offset, with sizes rounded up to 4, so the writer can be sized to o
  // and pointers remapped.
  std::vector<int32_t> offsets(count);
  std::size_t o = 0;
  for (std::size_t i = 0; i < count; ++i) {
    offsets[i] = static_cast<int32_t>(o);
    const std::size_t size = MeshBytes(list.Meshes[i], level.VersionCode);
    o += size + (size % 4 != 0 ? 2 : 0);
  }
  TByteWriter w(o);
  TMeshOut io(w);
  for (std::size_t i = 0; i < count; ++i) {
    // A copy, since XferMesh takes a non-const entry and rewrites NumNormals.
    tmesh_entry m = list.Meshes[i];
    XferMesh(io, m, level.VersionCode);
    if (w.Size() % 4 != 0) w.WriteU16(0);
  }
  level.SetMeshDataLength(static_cast<uint32_t>(o / 2));
  if (o != 0) std::memcpy(level.MeshData.data(), w.Bytes().data(), std::min(o, w.Size()));
  const std::size_t pointers = std::min<std::size_t>(level.NumMeshPointers, level.MeshPointers.size());
  // An in-range mesh index gives its new offset, and any other gives 0. Pointers past
  // PointerMesh's length keep their old value.
  for (std::size_t i = 0; i < pointers && i < list.PointerMesh.size(); ++i) {
    const int32_t mesh = list.PointerMesh[i];
    level.MeshPointers[i] =
        mesh >= 0 && static_cast<std::size_t>(mesh) < count ? offsets[static_cast<std::size_t>(mesh)] : 0;
  }
}
