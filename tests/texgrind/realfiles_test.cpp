// The repacker on every good real level file, checked independently: the
// repacked file reads back, every reference lands on an object texture and a
// page that exist, every used texel is the old texel after the page
// conversions, distinct rectangles do not overlap, everything that is not
// texture data is as in the same file saved without repacking, two runs give
// the same bytes, and sorted insertion files exactly as sorting after every
// addition.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iomanip>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "level/level.h"
#include "level/mesh_list.h"
#include "level/profile.h"
#include "levelfiles.h"
#include "platform/file/safefile.h"
#include "support/level_chunks.h"
#include "texgrind/job.h"
#include "level/texpack/meshwords.h"
#include "texgrind/repacker.h"

namespace {

struct TCountRow {
  std::string file;
  uint32_t pages_before, pages_after, textures_before, textures_after;
};
std::vector<TCountRow>& CountTable() {
  static std::vector<TCountRow> rows;
  return rows;
}

std::vector<uint8_t> ReadLevelBytes(const std::string& name) {
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_TRUE(ReadWholeFile(LevelsDir() + "/" + name, bytes, &error)) << error;
  return bytes;
}

// ---- the texel rules, written out here from their description ----------------

uint16_t To565(uint16_t w) {
  uint32_t r = (w >> 10) & 31, g = (w >> 5) & 31, b = w & 31;
  if (!(w & 0x8000)) {
    r = 31, g = 0, b = 31;
  } else if (r <= 2 && g <= 2 && b <= 2) {
    r = g = b = 3;
  }
  return static_cast<uint16_t>(r << 11 | g << 6 | b);
}

uint16_t To1555(uint16_t w, bool tr4) {
  const uint32_t r = w >> 11, g = (w >> 6) & 31, b = w & 31;
  if (r >= 29 && b >= 29 && g <= 2) return 0;
  if (!tr4 && r <= 2 && g <= 2 && b <= 2) return 0;
  return static_cast<uint16_t>(0x8000 | r << 10 | g << 5 | b);
}

uint8_t W5(uint32_t v) { return static_cast<uint8_t>(v << 3 | v >> 2); }
uint8_t W6(uint32_t v) { return static_cast<uint8_t>(v << 2 | v >> 4); }

class TTexelOracle {
 public:
  TTexelOracle(const Ttrlevel& before, const Ttrlevel& after) : a_(before), b_(after) {}

  // Checks the texel at (x, y) of old page p against (nx, ny) of new page np.
  bool Same(uint32_t p, int32_t x, int32_t y, uint32_t np, int32_t nx, int32_t ny, std::string& why) {
    const std::size_t o = std::size_t{p} * 65536 + static_cast<std::size_t>(y * 256 + x);
    const std::size_t n = std::size_t{np} * 65536 + static_cast<std::size_t>(ny * 256 + nx);
    const int32_t code = b_.VersionCode;
    if (code <= TR1_TUB) {
      if (a_.Pages8[o] == b_.Pages8[n]) return true;
      why = "8-bit index";
      return false;
    }
    const uint16_t e565 = To565(static_cast<uint16_t>(a_.Pages16[2 * o] | a_.Pages16[2 * o + 1] << 8));
    const uint16_t got16 = static_cast<uint16_t>(b_.Pages16[2 * n] | b_.Pages16[2 * n + 1] << 8);
    if (got16 != To1555(e565, code >= TR4)) {
      why = "16-bit texel";
      return false;
    }
    const uint8_t r = W5(e565 >> 11), g = W6((e565 >> 5) & 63), bl = W5(e565 & 31);
    if (code <= TR3) {
      if (b_.Pages8[n] != Nearest(r, g, bl)) {
        why = "8-bit nearest index";
        return false;
      }
    } else {
      const bool key = r >= 250 && g <= 5 && bl >= 250;
      const uint8_t want[4] = {key ? uint8_t{0} : bl, key ? uint8_t{0} : g, key ? uint8_t{0} : r,
                               key ? uint8_t{0} : uint8_t{255}};
      for (std::size_t k = 0; k < 4; ++k)
        if (b_.Pages32[4 * n + k] != want[k]) {
          why = "32-bit texel";
          return false;
        }
    }
    return true;
  }

 private:
  uint8_t Nearest(uint8_t r, uint8_t g, uint8_t b) {
    const uint32_t key = uint32_t{r} << 16 | uint32_t{g} << 8 | b;
    if (auto it = nearest_.find(key); it != nearest_.end()) return it->second;
    int32_t best = 0, best_d = 1 << 30;
    for (int32_t i = 0; i < 256; ++i) {
      const int32_t dr = static_cast<uint8_t>(b_.Palette[static_cast<std::size_t>(3 * i)] * 4) - r;
      const int32_t dg = static_cast<uint8_t>(b_.Palette[static_cast<std::size_t>(3 * i + 1)] * 4) - g;
      const int32_t db = static_cast<uint8_t>(b_.Palette[static_cast<std::size_t>(3 * i + 2)] * 4) - b;
      const int32_t d = dr * dr + dg * dg + db * db;
      if (d < best_d) best_d = d, best = i;
    }
    return nearest_[key] = static_cast<uint8_t>(best);
  }

  const Ttrlevel& a_;
  const Ttrlevel& b_;
  std::map<uint32_t, uint8_t> nearest_;
};

bool Triangle(const tobject_texture& t) {
  const tobject_texture_corner& c = t.Corners[3];
  return (c.XPixel == 0 && c.YPixel == 0) || (c.XFraction == 0 && c.YFraction == 0);
}

struct TBox {
  int32_t x0 = 255, y0 = 255, x1 = 0, y1 = 0;
};
TBox TextureBox(const tobject_texture& t) {
  TBox b;
  for (std::size_t c = 0; c < (Triangle(t) ? 3u : 4u); ++c) {
    b.x0 = std::min<int32_t>(b.x0, t.Corners[c].XPixel);
    b.x1 = std::max<int32_t>(b.x1, t.Corners[c].XPixel);
    b.y0 = std::min<int32_t>(b.y0, t.Corners[c].YPixel);
    b.y1 = std::max<int32_t>(b.y1, t.Corners[c].YPixel);
  }
  return b;
}

// One placed piece of a new page: where it is and where its texels came from.
struct TPiece {
  uint32_t new_page;
  TBox box;
  uint32_t old_page;
  int32_t dx, dy;
  auto Key() const { return std::tuple(new_page, box.x0, box.y0, box.x1, box.y1, old_page, dx, dy); }
  bool operator<(const TPiece& o) const { return Key() < o.Key(); }
};

class TIndependentCheck {
 public:
  TIndependentCheck(const Ttrlevel& before, const Ttrlevel& after) : a_(before), b_(after), texels_(before, after) {}

  // A reference from old object texture `old_word` to new `new_word`.
  void Texture(uint16_t old_word, uint16_t new_word, const char* what) {
    const uint32_t oid = old_word & 0xFFF, nid = new_word & 0xFFF;
    if ((old_word & 0xF000) != (new_word & 0xF000)) {
      ADD_FAILURE() << what << ": flag bits changed";
      return;
    }
    if (nid >= b_.NumObjectTextures) {
      ADD_FAILURE() << what << " names object texture " << nid << " of " << b_.NumObjectTextures;
      return;
    }
    if (!checked_.insert({oid, nid}).second) return;
    const tobject_texture& o = a_.ObjectTextures[oid];
    const tobject_texture& n = b_.ObjectTextures[nid];
    if ((n.Tile & 0x7FFF) >= b_.NumPages) {
      ADD_FAILURE() << what << ": object texture " << nid << " on page " << (n.Tile & 0x7FFF);
      return;
    }
    EXPECT_EQ(o.Tile & 0x8000, n.Tile & 0x8000) << what << ": triangle bit";
    EXPECT_EQ(o.Attribute, n.Attribute) << what;
    EXPECT_EQ(Triangle(o), Triangle(n)) << what;
    // Every corner moved by the same amount.
    const int32_t dx = n.Corners[0].XPixel - o.Corners[0].XPixel;
    const int32_t dy = n.Corners[0].YPixel - o.Corners[0].YPixel;
    for (std::size_t c = 0; c < 4; ++c) {
      EXPECT_EQ(static_cast<uint8_t>(o.Corners[c].XPixel + dx), n.Corners[c].XPixel) << what;
      EXPECT_EQ(static_cast<uint8_t>(o.Corners[c].YPixel + dy), n.Corners[c].YPixel) << what;
      EXPECT_EQ(o.Corners[c].XFraction, n.Corners[c].XFraction) << what;
      EXPECT_EQ(o.Corners[c].YFraction, n.Corners[c].YFraction) << what;
    }
    Region(o.Tile & 0x7FFF, TextureBox(o), n.Tile & 0x7FFF, TextureBox(n), what);
  }

  void Region(uint32_t old_page, TBox ob, uint32_t new_page, TBox nb, const char* what) {
    ASSERT_EQ(ob.x1 - ob.x0, nb.x1 - nb.x0) << what;
    ASSERT_EQ(ob.y1 - ob.y0, nb.y1 - nb.y0) << what;
    ASSERT_LT(new_page, b_.NumPages) << what;
    const TPiece piece{new_page, nb, old_page, nb.x0 - ob.x0, nb.y0 - ob.y0};
    if (!pieces_.insert(piece).second) return;
    std::string why;
    for (int32_t y = 0; y <= ob.y1 - ob.y0; ++y)
      for (int32_t x = 0; x <= ob.x1 - ob.x0; ++x)
        if (!texels_.Same(old_page, ob.x0 + x, ob.y0 + y, new_page, nb.x0 + x, nb.y0 + y, why)) {
          ADD_FAILURE() << what << ": " << why << " differs at old (" << old_page << ", " << ob.x0 + x << ", "
                        << ob.y0 + y << ")";
          return;
        }
    ++texels_checked_;
  }

  // Pieces that overlap on a new page must be the same part of the same old
  // page (a room-face fragment inside its root, or one rectangle shared).
  void Overlaps() {
    const std::vector<TPiece> pieces(pieces_.begin(), pieces_.end());
    for (std::size_t i = 0; i < pieces.size(); ++i)
      for (std::size_t j = i + 1; j < pieces.size(); ++j) {
        const TPiece& p = pieces[i];
        const TPiece& q = pieces[j];
        if (p.new_page != q.new_page) continue;
        const bool overlap = p.box.x0 <= q.box.x1 && q.box.x0 <= p.box.x1 && p.box.y0 <= q.box.y1 && q.box.y0 <= p.box.y1;
        if (!overlap) continue;
        EXPECT_TRUE(p.old_page == q.old_page && p.dx == q.dx && p.dy == q.dy)
            << "distinct rectangles overlap on new page " << p.new_page << ": (" << p.box.x0 << "," << p.box.y0 << ")-("
            << p.box.x1 << "," << p.box.y1 << ") and (" << q.box.x0 << "," << q.box.y0 << ")-(" << q.box.x1 << ","
            << q.box.y1 << ")";
      }
  }

  std::size_t Pieces() const { return pieces_.size(); }

 private:
  const Ttrlevel& a_;
  const Ttrlevel& b_;
  TTexelOracle texels_;
  std::set<std::pair<uint32_t, uint32_t>> checked_;
  std::set<TPiece> pieces_;
  std::size_t texels_checked_ = 0;
};

TBox SpriteBox(const tsprite_texture& s, int32_t code) {
  TBox b;
  if (code >= TR4) {
    b = {s.Left, s.Top, s.Right - 1, s.Bottom - 1};
  } else {
    b = {s.X, s.Y, s.X + (s.Width >> 8), s.Y + (s.Height >> 8)};
  }
  b.x1 = std::min(b.x1, 255);
  b.y1 = std::min(b.y1, 255);
  return b;
}

// Where the texture word of every textured face lies in the raw mesh words:
// walked here from each parsed mesh start, whatever the parsed list holds.
std::vector<std::size_t> MeshFaceWords(const Ttrlevel& level) {
  Tmesh_list meshes;
  Ttrlevel::ParseMeshes(meshes, level, 0);
  const bool tr4 = level.VersionCode >= TR4;
  std::vector<std::size_t> at;
  for (int32_t m = 0; m < meshes.Count; ++m) {
    std::size_t w = static_cast<std::size_t>(meshes.Meshes[static_cast<std::size_t>(m)].Offset) / 2 + 5;  // centre, radius
    const auto nv = static_cast<int16_t>(level.MeshData[w]);
    w += 1 + 3 * static_cast<std::size_t>(std::max<int16_t>(nv, 0));
    const auto nn = static_cast<int16_t>(level.MeshData[w]);
    w += 1 + (nn >= 0 ? 3 * static_cast<std::size_t>(nn) : static_cast<std::size_t>(-nn));
    const auto nr = static_cast<int16_t>(level.MeshData[w]);
    w += 1;
    for (int16_t i = 0; i < nr; ++i, w += tr4 ? 6 : 5) at.push_back(w + 4);
    const auto nt = static_cast<int16_t>(level.MeshData[w]);
    w += 1;
    for (int16_t i = 0; i < nt; ++i, w += tr4 ? 5 : 4) at.push_back(w + 3);
  }
  return at;
}

// Removes every piece of texture data, leaving what must not change.
void DropTextureData(Ttrlevel& level) {
  for (const std::size_t at : MeshFaceWords(level)) level.MeshData[at] = 0;
  for (uint16_t r = 0; r < level.NumRooms; ++r) {
    troom& room = level.Rooms[r];
    for (uint16_t i = 0; i < room.NumRectangles; ++i) room.Rectangles[i].Texture = room.RectanglesTRC[i].Texture = 0;
    for (uint16_t i = 0; i < room.NumTriangles; ++i) room.Triangles[i].Texture = room.TrianglesTRC[i].Texture = 0;
  }
  level.SetObjectTextureCount(0);
  level.SetSpriteTextureCount(0);
  level.SetAnimatedTextureLength(0);
  level.NumPages = 0;
  level.PageBytes = 0;
  level.Pages8.clear();
  level.Pages16.clear();
  level.Pages32.clear();
  level.NumRoomPages = level.NumObjectPages = level.NumBumpPages = 0;
}

std::vector<uint8_t> Repacked(const std::vector<uint8_t>& bytes, const std::string& name, TFilingMode mode) {
  Ttrlevel level;
  EXPECT_EQ(level.LoadFromMemory(bytes.data(), bytes.size(), name), kLevelReadOk);
  Tmesh_list meshes;
  std::string why;
  EXPECT_EQ(RepackLoadedLevel(level, meshes, &why, mode), kTexgrindWritten) << why;
  std::vector<uint8_t> out;
  EXPECT_EQ(level.SaveToBuffer(name, out), kLevelSaveOk);
  return out;
}

class RealLevel : public ::testing::TestWithParam<std::string> {
 protected:
  static void SetUpTestSuite() { SetLevelProfile(TLevelProfile::Repacker); }
  static void TearDownTestSuite() {
    std::cout << "\nPages and object textures before and after repacking:\n";
    std::cout << std::left << std::setw(20) << "file" << std::right << std::setw(8) << "pages" << std::setw(8) << "->"
              << std::setw(10) << "textures" << std::setw(8) << "->" << "\n";
    for (const TCountRow& r : CountTable())
      std::cout << std::left << std::setw(20) << r.file << std::right << std::setw(8) << r.pages_before << std::setw(8)
                << r.pages_after << std::setw(10) << r.textures_before << std::setw(8) << r.textures_after << "\n";
  }
};

// Repacks the bytes of a level and checks the result independently: it
// reads back, every reference lands on an object texture and a page that
// exist and every texel it covers is the old one, distinct rectangles do not
// overlap, two runs give the same bytes, and everything that is not texture
// data is as in the same file saved without repacking.
void ExpectRepackHolds(const std::vector<uint8_t>& bytes, const std::string& name) {
  Ttrlevel before;
  ASSERT_EQ(before.LoadFromMemory(bytes.data(), bytes.size(), name), kLevelReadOk);
  std::vector<uint8_t> plain;
  {
    Ttrlevel copy;
    ASSERT_EQ(copy.LoadFromMemory(bytes.data(), bytes.size(), name), kLevelReadOk);
    ASSERT_EQ(copy.SaveToBuffer(name, plain), kLevelSaveOk);
  }

  const std::vector<uint8_t> repacked = Repacked(bytes, name, TFilingMode::SortOnDemand);
  ASSERT_FALSE(repacked.empty());
  EXPECT_EQ(Repacked(bytes, name, TFilingMode::SortOnDemand), repacked) << "two runs differ";

  Ttrlevel after;
  ASSERT_EQ(after.LoadFromMemory(repacked.data(), repacked.size(), name), kLevelReadOk);
  CountTable().push_back({name, before.NumPages, after.NumPages, before.NumObjectTextures, after.NumObjectTextures});
  if (after.VersionCode == TRC) {
    for (const std::string& fault : level_chunks::TrcFileHeaderFaults(repacked)) ADD_FAILURE() << name << ", " << fault;
  }

  TIndependentCheck check(before, after);
  // Mesh faces, word by word in the mesh words: every face of every mesh,
  // also past what the parsed mesh list holds.
  const std::vector<std::size_t> old_faces = MeshFaceWords(before), new_faces = MeshFaceWords(after);
  ASSERT_EQ(old_faces, new_faces);
  for (const std::size_t at : old_faces) check.Texture(before.MeshData[at], after.MeshData[at], "mesh face");
  // Room faces, with the TRC copies.
  ASSERT_EQ(before.NumRooms, after.NumRooms);
  for (uint16_t r = 0; r < before.NumRooms; ++r) {
    const troom& o = before.Rooms[r];
    const troom& n = after.Rooms[r];
    ASSERT_EQ(o.NumRectangles, n.NumRectangles);
    ASSERT_EQ(o.NumTriangles, n.NumTriangles);
    for (uint16_t i = 0; i < o.NumRectangles; ++i) {
      check.Texture(o.Rectangles[i].Texture, n.Rectangles[i].Texture, "room rectangle");
      if (after.VersionCode == TRC)
        check.Texture(o.RectanglesTRC[i].Texture, n.RectanglesTRC[i].Texture, "TRC room rectangle");
    }
    for (uint16_t i = 0; i < o.NumTriangles; ++i) {
      check.Texture(o.Triangles[i].Texture, n.Triangles[i].Texture, "room triangle");
      if (after.VersionCode == TRC)
        check.Texture(o.TrianglesTRC[i].Texture, n.TrianglesTRC[i].Texture, "TRC room triangle");
    }
  }
  // Animated ranges, word by word.
  ASSERT_GE(after.NumAnimatedTextures, std::min<uint32_t>(before.NumAnimatedTextures, 16));
  if (before.NumAnimatedTextures != 0 && before.AnimatedTextures[0] != 0) {
    ASSERT_EQ(before.AnimatedTextures[0], after.AnimatedTextures[0]);
    std::size_t cursor = 1;
    for (uint32_t r = 0; r < before.AnimatedTextures[0]; ++r) {
      ASSERT_EQ(before.AnimatedTextures[cursor], after.AnimatedTextures[cursor]);
      const std::size_t n = std::size_t{before.AnimatedTextures[cursor]} + 1;
      for (std::size_t k = 1; k <= n; ++k)
        check.Texture(before.AnimatedTextures[cursor + k], after.AnimatedTextures[cursor + k], "animated range");
      cursor += n + 1;
    }
  }
  // Sprites.
  ASSERT_EQ(before.NumSpriteTextures, after.NumSpriteTextures);
  for (uint32_t i = 0; i < before.NumSpriteTextures; ++i) {
    const tsprite_texture& o = before.SpriteTextures[i];
    const tsprite_texture& n = after.SpriteTextures[i];
    ASSERT_LT(n.Tile & 0x7FFFu, after.NumPages) << "sprite " << i;
    check.Region(o.Tile & 0x7FFF, SpriteBox(o, before.VersionCode), n.Tile & 0x7FFF, SpriteBox(n, after.VersionCode),
                 "sprite");
  }
  check.Overlaps();
  EXPECT_GT(check.Pieces(), 0u);

  // Everything but texture data is as in the file saved without repacking.
  Ttrlevel plain_level, repacked_level;
  ASSERT_EQ(plain_level.LoadFromMemory(plain.data(), plain.size(), name), kLevelReadOk);
  ASSERT_EQ(repacked_level.LoadFromMemory(repacked.data(), repacked.size(), name), kLevelReadOk);
  DropTextureData(plain_level);
  DropTextureData(repacked_level);
  std::vector<uint8_t> plain_rest, repacked_rest;
  ASSERT_EQ(plain_level.SaveToBuffer(name, plain_rest), kLevelSaveOk);
  ASSERT_EQ(repacked_level.SaveToBuffer(name, repacked_rest), kLevelSaveOk);
  ASSERT_EQ(plain_rest.size(), repacked_rest.size());
  EXPECT_TRUE(plain_rest == repacked_rest) << "non-texture data changed";
}


TEST_P(RealLevel, RepackHoldsTheIndependentChecks) {
  const std::string name = GetParam();
  const std::vector<uint8_t> bytes = ReadLevelBytes(name);
  ASSERT_FALSE(bytes.empty());
  ExpectRepackHolds(bytes, name);
  ASSERT_FALSE(CountTable().empty());
  const TCountRow& row = CountTable().back();
  RecordProperty("pages_before", static_cast<int>(row.pages_before));
  RecordProperty("pages_after", static_cast<int>(row.pages_after));
  RecordProperty("object_textures_before", static_cast<int>(row.textures_before));
  RecordProperty("object_textures_after", static_cast<int>(row.textures_after));
}

// Sorted insertion files in the very order that sorting after every addition
// gives, and the whole repack comes out the same.
TEST_P(RealLevel, SortOnDemandFilesAsSortingAfterEveryAdd) {
  const std::string name = GetParam();
  const std::vector<uint8_t> bytes = ReadLevelBytes(name);
  Ttrlevel fast_level, exact_level;
  ASSERT_EQ(fast_level.LoadFromMemory(bytes.data(), bytes.size(), name), kLevelReadOk);
  ASSERT_EQ(exact_level.LoadFromMemory(bytes.data(), bytes.size(), name), kLevelReadOk);
  Tmesh_list fast_meshes, exact_meshes;
  Ttrlevel::ParseMeshes(fast_meshes, fast_level, 0);
  Ttrlevel::ParseMeshes(exact_meshes, exact_level, 0);
  TTextureRepacker fast(fast_level, fast_meshes, TFilingMode::SortOnDemand);
  TTextureRepacker exact(exact_level, exact_meshes, TFilingMode::AutoSort);
  fast.FileTextures();
  exact.FileTextures();
  for (auto [a, b] : {std::pair(&fast.RectList(), &exact.RectList()), std::pair(&fast.TextureList(), &exact.TextureList()),
                      std::pair(&fast.FragmentList(), &exact.FragmentList())}) {
    ASSERT_EQ(a->Count(), b->Count());
    for (int32_t i = 0; i < a->Count(); ++i) ASSERT_EQ(a->NameAt(i), b->NameAt(i)) << "position " << i;
  }
  EXPECT_GT(fast.RectList().Count(), 0);
  EXPECT_EQ(Repacked(bytes, name, TFilingMode::AutoSort), Repacked(bytes, name, TFilingMode::SortOnDemand));
}

// tr4-test.tr4 with one of its meshes grown past what the parsed mesh list
// holds: 520 textured quads and 320 textured triangles, the added faces
// naming the level's object textures in turn (every fifth with the top flag
// bit set). The mesh pointers behind the mesh move with it.
struct TGrownLevel {
  std::vector<uint8_t> bytes;
  int32_t offset = 0;  // byte offset of the grown mesh
};

TGrownLevel GrownTr4Level() {
  TGrownLevel grown;
  const std::vector<uint8_t> bytes = ReadLevelBytes("tr4-test.tr4");
  Ttrlevel level;
  EXPECT_EQ(level.LoadFromMemory(bytes.data(), bytes.size(), "tr4-test.tr4"), kLevelReadOk);
  Tmesh_list meshes;
  Ttrlevel::ParseMeshes(meshes, level, 0);
  const tmesh_entry* mesh = nullptr;
  for (int32_t m = 0; m < meshes.Count; ++m) {
    const tmesh_entry& e = meshes.Meshes[static_cast<std::size_t>(m)];
    if (e.NumTexturedRectangles > 0 && e.NumTexturedTriangles > 0 &&
        (mesh == nullptr || e.NumTexturedRectangles > mesh->NumTexturedRectangles))
      mesh = &e;
  }
  EXPECT_NE(mesh, nullptr);
  if (mesh == nullptr) return grown;
  grown.offset = mesh->Offset;

  std::vector<uint16_t> words(level.MeshData.begin(), level.MeshData.begin() + level.NumMeshData);
  std::size_t quad_count = static_cast<std::size_t>(mesh->Offset) / 2 + 5;
  quad_count += 1 + 3 * static_cast<std::size_t>(words[quad_count]);
  const auto normals = static_cast<int16_t>(words[quad_count]);
  quad_count += 1 + (normals >= 0 ? 3 * static_cast<std::size_t>(normals) : static_cast<std::size_t>(-normals));
  const std::size_t quads = words[quad_count];
  const std::size_t triangle_count = quad_count + 1 + 6 * quads;
  const std::size_t triangles = words[triangle_count];
  const std::size_t triangles_end = triangle_count + 1 + 5 * triangles;
  const std::size_t add_quads = 520 - quads, add_triangles = 320 - triangles + (triangles % 2);

  uint32_t next = 0;
  auto word = [&]() {
    const uint32_t id = next++ % level.NumObjectTextures;
    return static_cast<uint16_t>(id | (next % 5 == 0 ? 0x8000u : 0u));
  };
  std::vector<uint16_t> more_triangles;
  for (std::size_t i = 0; i < add_triangles; ++i) {
    const auto first = words.begin() + static_cast<std::ptrdiff_t>(triangle_count + 1);
    more_triangles.insert(more_triangles.end(), first, first + 5);
    more_triangles[more_triangles.size() - 2] = word();
  }
  std::vector<uint16_t> more_quads;
  for (std::size_t i = 0; i < add_quads; ++i) {
    const auto first = words.begin() + static_cast<std::ptrdiff_t>(quad_count + 1);
    more_quads.insert(more_quads.end(), first, first + 6);
    more_quads[more_quads.size() - 2] = word();
  }
  words.insert(words.begin() + static_cast<std::ptrdiff_t>(triangles_end), more_triangles.begin(), more_triangles.end());
  words[triangle_count] = static_cast<uint16_t>(triangles + add_triangles);
  words.insert(words.begin() + static_cast<std::ptrdiff_t>(triangle_count), more_quads.begin(), more_quads.end());
  words[quad_count] = static_cast<uint16_t>(quads + add_quads);
  const auto moved = static_cast<int32_t>(2 * (more_quads.size() + more_triangles.size()));
  for (uint32_t i = 0; i < level.NumMeshPointers; ++i)
    if (level.MeshPointers[i] > mesh->Offset) level.MeshPointers[i] += moved;
  level.SetMeshDataLength(static_cast<uint32_t>(words.size()));
  level.MeshData = words;
  EXPECT_EQ(level.SaveToBuffer("tr4-test.tr4", grown.bytes), kLevelSaveOk);
  return grown;
}

// A mesh with more faces than the parsed mesh list holds is repacked whole:
// every face word of it, also past the list's capacities, names a new object
// texture whose texels are the old ones.
TEST(RepackLargeMesh, AMeshPastTheListCapacitiesIsRepackedWhole) {
  SetLevelProfile(TLevelProfile::Repacker);
  const TGrownLevel grown = GrownTr4Level();
  ASSERT_FALSE(grown.bytes.empty());
  Ttrlevel level;
  ASSERT_EQ(level.LoadFromMemory(grown.bytes.data(), grown.bytes.size(), "tr4-test.tr4"), kLevelReadOk);
  // The fixture holds what it should: the words hold the whole mesh, the
  // parsed list only what it can hold.
  TMeshTextureWords faces;
  std::string why;
  ASSERT_TRUE(LocateMeshTextureWords(level, faces, &why)) << why;
  const auto mesh = std::find_if(faces.Meshes.begin(), faces.Meshes.end(), [&](const TMeshFaceWords& m) {
    return static_cast<int32_t>(m.Offset) == grown.offset;
  });
  ASSERT_NE(mesh, faces.Meshes.end());
  EXPECT_EQ(mesh->Quads, 520u);
  EXPECT_EQ(mesh->Triangles, 320u);
  Tmesh_list meshes;
  Ttrlevel::ParseMeshes(meshes, level, 0);
  const int32_t entry = FindMeshByOffset(meshes, grown.offset);
  EXPECT_EQ(meshes.Meshes[static_cast<std::size_t>(entry)].NumTexturedRectangles, 501);
  EXPECT_EQ(meshes.Meshes[static_cast<std::size_t>(entry)].NumTexturedTriangles, 301);

  ExpectRepackHolds(grown.bytes, "tr4-test.tr4");

  // The parsed list of the repack holds the new words, as far as it goes.
  Tmesh_list repacked_meshes;
  ASSERT_EQ(RepackLoadedLevel(level, repacked_meshes, &why), kTexgrindWritten) << why;
  const tmesh_entry& repacked = repacked_meshes.Meshes[static_cast<std::size_t>(entry)];
  ASSERT_EQ(repacked.Offset, grown.offset);
  for (std::size_t k = 0; k < 501; ++k)
    ASSERT_EQ(repacked.TexturedRectangles[k].Texture, level.MeshData[faces.Positions[mesh->First + k]]) << k;
  for (std::size_t k = 0; k < 301; ++k)
    ASSERT_EQ(repacked.TexturedTriangles[k].Texture, level.MeshData[faces.Positions[mesh->First + 520 + k]]) << k;
  SetLevelProfile(TLevelProfile::Editor);
}

INSTANTIATE_TEST_SUITE_P(Files, RealLevel, ::testing::ValuesIn(GoodLevelFiles()),
                         LevelFileTestName);

}  // namespace
