/*
 * Builds small in-memory levels for the repacker's tests. MakeSynthLevel fills every texture page
 * with a per-texel pattern and sets a palette. The Add helpers then append object textures,
 * sprites, room faces and mesh faces, each growing its list by one through the level's Set*Count
 * calls. Mesh faces collect in the separate Tmesh_list, so SyncMeshes must run after the last
 * AddMesh call to put them into the level. Texel8 and Texel16 read pages back with the same
 * page*65536 + y*256 + x indexing.
 */
#include "synthlevel.h"

#include <algorithm>

void MakeSynthLevel(TSynthLevel& s, int32_t code, int32_t pages) {
  Ttrlevel& l = s.level;
  l.LoadedMarker = kLevelLoadedMarker;
  l.VersionCode = code;
  // The word is chosen by where the code falls: up to TR1_TUB, up to TR2_TRG, exactly TR3, or any
  // later code.
  l.VersionWord = code <= TR1_TUB ? 0x20u : code <= TR2_TRG ? 0x2Du : code == TR3 ? 0xFF080038u : 0x00345254u;
  l.NumPages = static_cast<uint32_t>(pages);
  // Each page is 256 by 256 texels, so 2 pages give 131072.
  l.PageBytes = l.NumPages * 65536u;
  // 8-bit pages exist only through TR3, 16-bit pages from TR2 on at two bytes a texel, and 32-bit
  // pages from TR4 on at four bytes; all start zeroed.
  if (code <= TR3) l.Pages8.assign(l.PageBytes, 0);
  if (code >= TR2) l.Pages16.assign(std::size_t{l.PageBytes} * 2, 0);
  if (code >= TR4) l.Pages32.assign(std::size_t{l.PageBytes} * 4, 0);
  for (int32_t p = 0; p < pages; ++p)
    for (int32_t y = 0; y < 256; ++y)
      for (int32_t x = 0; x < 256; ++x) {
        // Only codes up to TR1_TUB get 8-bit indices. Later codes get 16-bit texels, so their
        // 8-bit pages stay zero and their 32-bit pages are never filled.
        if (code <= TR1_TUB) l.Pages8[static_cast<std::size_t>(p * 65536 + y * 256 + x)] = SynthTexel8(p, x, y);
        else SetTexel16(l, p, x, y, SynthTexel16(p, x, y));
      }
  // Each channel stays in 0..63; for example, entry 13 is 13, 1, 15.
  for (std::size_t i = 0; i < 256; ++i) {
    l.Palette[3 * i] = static_cast<uint8_t>(i % 64);
    l.Palette[3 * i + 1] = static_cast<uint8_t>((i * 5) % 64);
    l.Palette[3 * i + 2] = static_cast<uint8_t>((i * 11) % 64);
  }
  // Clears any earlier meshes, so a reused TSynthLevel starts with none.
  s.meshes = Tmesh_list();
}

uint16_t SynthTexel16(int32_t p, int32_t x, int32_t y) {
  // Opaque and never near black or magenta-like: red 8..23, green from x,
  // blue from y and the page.
  const uint32_t r = 8 + static_cast<uint32_t>((x / 32 + p * 3) % 16);
  const uint32_t g = static_cast<uint32_t>(x % 32);
  const uint32_t b = static_cast<uint32_t>((y + p * 7) % 32);
  // For p=0, x=40, y=3: r=9, g=8, b=3, giving 0xA503, with bit 15 set.
  return static_cast<uint16_t>(0x8000 | (r << 10) | (g << 5) | b);
}

uint8_t SynthTexel8(int32_t p, int32_t x, int32_t y) {
  // The modulo gives 0..254, so the texel is 1..255 and never 0; for p=0, x=1, y=0 it is 4.
  return static_cast<uint8_t>(1 + (x * 3 + y * 7 + p * 11) % 255);
}

void SetTexel16(Ttrlevel& level, int32_t p, int32_t x, int32_t y, uint16_t texel) {
  // Byte offset is twice the texel index, and the low byte is stored first.
  const std::size_t at = (static_cast<std::size_t>(p) * 65536 + static_cast<std::size_t>(y) * 256 + x) * 2;
  level.Pages16[at] = static_cast<uint8_t>(texel & 0xFF);
  level.Pages16[at + 1] = static_cast<uint8_t>(texel >> 8);
}

uint16_t Texel16(const Ttrlevel& level, int32_t p, int32_t x, int32_t y) {
  const std::size_t at = (static_cast<std::size_t>(p) * 65536 + static_cast<std::size_t>(y) * 256 + x) * 2;
  return static_cast<uint16_t>(level.Pages16[at] | (level.Pages16[at + 1] << 8));
}

uint8_t Texel8(const Ttrlevel& level, int32_t p, int32_t x, int32_t y) {
  return level.Pages8[static_cast<std::size_t>(p) * 65536 + static_cast<std::size_t>(y) * 256 + x];
}

uint16_t AddObjectTexture(Ttrlevel& level, uint16_t tile, uint8_t x0, uint8_t y0, uint8_t x1, uint8_t y1,
                          bool triangle) {
  // The new id is the count before the call, so ids run 0, 1, 2 in call order.
  const uint32_t id = level.NumObjectTextures;
  level.SetObjectTextureCount(id + 1);
  tobject_texture& t = level.ObjectTextures[id];
  t.Tile = tile;
  // Attribute cycles 0, 1, 2 with the id.
  t.Attribute = static_cast<uint16_t>(id % 3);
  // Corner order is (x0,y0), (x1,y0), (x1,y1), (x0,y1).
  const uint8_t xs[4] = {x0, x1, x1, x0};
  const uint8_t ys[4] = {y0, y0, y1, y1};
  for (std::size_t c = 0; c < 4; ++c) {
    t.Corners[c].XPixel = xs[c];
    t.Corners[c].YPixel = ys[c];
    t.Corners[c].XFraction = 1;
    t.Corners[c].YFraction = 255;
  }
  if (triangle) t.Corners[3] = tobject_texture_corner{};
  return static_cast<uint16_t>(id);
}

static tmesh_entry& MeshAt(Tmesh_list& meshes, std::size_t m) {
  // Grows the list up to index m and raises Count to at least m+1, so skipped indices become
  // default meshes; Count never shrinks.
  if (meshes.Meshes.size() <= m) meshes.Meshes.resize(m + 1);
  meshes.Count = std::max<int32_t>(meshes.Count, static_cast<int32_t>(m + 1));
  return meshes.Meshes[m];
}

void AddMeshQuad(Tmesh_list& meshes, std::size_t m, uint16_t word) {
  tmesh_entry& e = MeshAt(meshes, m);
  // The face goes in the slot at the old face count, and the count then goes up by one.
  e.TexturedRectangles[static_cast<std::size_t>(e.NumTexturedRectangles++)].Texture = word;
}

void AddMeshTriangle(Tmesh_list& meshes, std::size_t m, uint16_t word) {
  tmesh_entry& e = MeshAt(meshes, m);
  e.TexturedTriangles[static_cast<std::size_t>(e.NumTexturedTriangles++)].Texture = word;
}

void SyncMeshes(TSynthLevel& s) {
  // Pointer i maps to mesh i. Store runs before Parse, so s.meshes ends up in the form read back
  // from the level.
  s.level.SetMeshPointerCount(static_cast<uint32_t>(s.meshes.Count));
  s.meshes.PointerMesh.resize(static_cast<std::size_t>(s.meshes.Count));
  for (int32_t i = 0; i < s.meshes.Count; ++i) s.meshes.PointerMesh[static_cast<std::size_t>(i)] = i;
  Ttrlevel::StoreMeshes(s.meshes, s.level);
  Ttrlevel::ParseMeshes(s.meshes, s.level, 0);
}

static troom& RoomAt(Ttrlevel& level, uint16_t room) {
  // The room count grows only when room is past the end.
  if (level.NumRooms <= room) level.SetRoomCount(static_cast<uint16_t>(room + 1));
  return level.Rooms[room];
}

void AddRoomRectangle(Ttrlevel& level, uint16_t room, uint16_t word) {
  troom& r = RoomAt(level, room);
  // Writes the same index of both face arrays, so either form carries the word.
  r.Rectangles[r.NumRectangles].Texture = word;
  r.RectanglesTRC[r.NumRectangles].Texture = word;
  ++r.NumRectangles;
}

void AddRoomTriangle(Ttrlevel& level, uint16_t room, uint16_t word) {
  troom& r = RoomAt(level, room);
  r.Triangles[r.NumTriangles].Texture = word;
  r.TrianglesTRC[r.NumTriangles].Texture = word;
  ++r.NumTriangles;
}

void AddSprite(Ttrlevel& level, uint16_t tile, uint8_t x0, uint8_t y0, uint8_t x1, uint8_t y1) {
  const uint32_t i = level.NumSpriteTextures;
  level.SetSpriteTextureCount(i + 1);
  tsprite_texture& s = level.SpriteTextures[i];
  s.Tile = tile;
  // From TR4 on, right and bottom are stored one past the box: x 10..19 gives Left 10 and Right
  // 20. Earlier versions store the span in the high byte with 0xFF below it: 10..19 gives 0x09FF.
  if (level.VersionCode >= TR4) {
    s.Left = x0;
    s.Top = y0;
    s.Right = static_cast<uint16_t>(x1 + 1);
    s.Bottom = static_cast<uint16_t>(y1 + 1);
  } else {
    s.X = x0;
    s.Y = y0;
    s.Width = static_cast<uint16_t>(((x1 - x0) << 8) | 0xFF);
    s.Height = static_cast<uint16_t>(((y1 - y0) << 8) | 0xFF);
  }
}

void SetAnimatedRanges(Ttrlevel& level, const std::vector<std::vector<uint16_t>>& ranges) {
  // The braces make a one-word vector holding the range count. Each range then adds its size minus
  // one and its ids, so {{4,5,6}} becomes 1, 2, 4, 5, 6.
  std::vector<uint16_t> words{static_cast<uint16_t>(ranges.size())};
  for (const auto& r : ranges) {
    words.push_back(static_cast<uint16_t>(r.size() - 1));
    words.insert(words.end(), r.begin(), r.end());
  }
  // The length is set before the copy so AnimatedTextures has room for every word.
  level.SetAnimatedTextureLength(static_cast<uint32_t>(words.size()));
  std::copy(words.begin(), words.end(), level.AnimatedTextures.begin());
}

TBoxOf BoxOf(const tobject_texture& t, bool triangle) {
  // Min starts at 255 and max at 0, so the first corner sets both. Triangles read only three
  // corners, because the zeroed fourth would pull the minimum to 0.
  TBoxOf b{255, 255, 0, 0};
  for (std::size_t c = 0; c < (triangle ? 3u : 4u); ++c) {
    b.x0 = std::min<int32_t>(b.x0, t.Corners[c].XPixel);
    b.y0 = std::min<int32_t>(b.y0, t.Corners[c].YPixel);
    b.x1 = std::max<int32_t>(b.x1, t.Corners[c].XPixel);
    b.y1 = std::max<int32_t>(b.y1, t.Corners[c].YPixel);
  }
  return b;
}
