// Object texture packing: the object textures the base level's meshes use,
// the animated ranges those meshes show and every sprite are packed into new
// 256 x 256 pages, the pages of the project's texture picture follow them,
// and every reference is rewritten to the new pages and indices.
//
// Everything is worked out first; the level changes only once the packing
// is known to fit, so a refused step leaves it as it was.
#include <algorithm>
#include <memory>
#include <vector>

#include "builder/build_steps.h"
#include "builder/store_pages.h"
#include "foundation/filinglist.h"
#include "foundation/palette_matcher.h"
#include "foundation/pixels.h"
#include "graphics/texture_store.h"
#include "level/draw/upload_pages.h"
#include "level/texpack/meshwords.h"
#include "level/texpack/pack_walk.h"
#include "level/texpack/refcheck.h"
#include "platform/pixel/pixel.h"

namespace build_steps {
namespace {

constexpr int32_t kMaxObjectPages = 256;  // a new page number is one byte
constexpr int32_t kFirstBasePage = 1000;

void Gauge(Ttrlevel& level, int32_t maximum, int32_t position) {
  if (level.Gauge == nullptr) return;
  level.Gauge->SetMaximum(maximum);
  level.Gauge->SetProgress(position);
}

// The filing of one run: the rectangle list, the copy list and the
// animated ranges the kept textures belong to, in the order first met.
class TTextureFiling {
 public:
  explicit TTextureFiling(const Ttrlevel& level) : level_(level) {}

  void AddObjectTextureRect(uint16_t word) {
    const uint32_t index = word & kPackedTextureIdBits;
    const tobject_texture& t = level_.ObjectTextures[index];
    const ObjTexCopy copy = MakeObjTexCopy(static_cast<uint16_t>(index), t, level_.IsTriangleTexture(index));
    FileRect(copy.Tile, TTexBox{copy.X0, copy.Y0, copy.X1, copy.Y1});
    std::string key = IdKey(static_cast<int32_t>(index), 6);
    if (copies_.Find(key) != nullptr) return;
    copies_.Add(std::move(key), std::make_unique<ObjTexCopy>(copy));
    if (t.RangeNumber != 0) AddUniqueWord(t.RangeNumber);
  }

  void AddSpriteTextureRects() {
    for (uint32_t i = 0; i < level_.NumSpriteTextures; ++i) {
      const tsprite_texture& sprite = level_.SpriteTextures[i];
      FileRect(static_cast<uint8_t>(sprite.Tile & 0xFF), SpriteTextureBox(sprite, level_.VersionCode));
    }
  }

  // The animated words with only the ranges a kept texture belongs to (the
  // level's words when it has none); the kept count and word count.
  std::vector<uint16_t> KeepUsedAnimatedRanges(uint16_t& words, uint16_t& ranges) const {
    words = ranges = 0;
    const std::vector<uint16_t> old(level_.AnimatedTextures.begin(),
                                    level_.AnimatedTextures.begin() + level_.NumAnimatedTextures);
    if (old.empty()) return old;
    if (used_ranges_.empty()) return {};
    std::vector<uint16_t> kept{static_cast<uint16_t>(used_ranges_.size())};
    std::size_t cursor = 1;
    for (uint32_t r = 1; r <= old[0]; ++r) {
      const std::size_t n = std::size_t{old[cursor]} + 1;
      if (ContainsWord(static_cast<uint16_t>(r))) kept.insert(kept.end(), old.begin() + static_cast<std::ptrdiff_t>(cursor), old.begin() + static_cast<std::ptrdiff_t>(cursor + n + 1));
      cursor += n + 1;
    }
    words = static_cast<uint16_t>(kept.size() - 1);
    ranges = static_cast<uint16_t>(used_ranges_.size());
    return kept;
  }

  void AddAnimatedTextureRects(const std::vector<uint16_t>& animated) {
    if (animated.empty()) return;
    std::size_t cursor = 1;
    for (uint32_t r = 0; r < animated[0]; ++r) {
      const std::size_t n = std::size_t{animated[cursor]} + 1;
      for (std::size_t k = 1; k <= n; ++k) AddObjectTextureRect(animated[cursor + k]);
      cursor += n + 1;
    }
  }

  TFilingList& Rects() { return rects_; }
  TFilingList& Copies() { return copies_; }

 private:
  void FileRect(uint8_t tile, const TTexBox& box) {
    std::string key = RectKey(tile, box.X0, box.Y0, box.X1, box.Y1);
    if (rects_.Find(key) == nullptr) rects_.Add(std::move(key), std::make_unique<TexRect>(MakeTexRect(tile, box)));
  }
  bool ContainsWord(uint16_t value) const {
    return std::find(used_ranges_.begin(), used_ranges_.end(), value) != used_ranges_.end();
  }
  void AddUniqueWord(uint16_t value) {
    if (!ContainsWord(value)) used_ranges_.push_back(value);
  }

  const Ttrlevel& level_;
  TFilingList rects_{TFilingMode::SortOnDemand};
  TFilingList copies_{TFilingMode::SortOnDemand};
  std::vector<uint16_t> used_ranges_;
};

// The pixels of the new pages, 256 texels a row: the level's 8-bit indices
// below version code 3, 5-6-5 words from code 3 on.
struct TAtlas {
  bool indexed = false;
  std::vector<uint8_t> indices;
  std::vector<uint16_t> words;
  uint8_t black = 0;

  std::size_t Rows() const { return (indexed ? indices.size() : words.size()) / kPageSide; }
  void AddRows(std::size_t rows) {
    if (indexed) indices.resize(indices.size() + rows * kPageSide, black);
    else words.resize(words.size() + rows * kPageSide, 0);
  }
};

uint16_t OldTexel565(const Ttrlevel& level, std::size_t at) {
  const auto word = static_cast<uint16_t>(level.Pages16[2 * at] | (level.Pages16[2 * at + 1] << 8));
  return Pixel1555To565(word);
}

void CopyRect(const Ttrlevel& level, TAtlas& atlas, const TexRect& rect, int32_t x, int32_t y) {
  for (int32_t row = 0; row < rect.Height; ++row) {
    const std::size_t from = (std::size_t{rect.Tile} * kPageSide + rect.Y0 + static_cast<std::size_t>(row)) * kPageSide + rect.X0;
    const std::size_t to = static_cast<std::size_t>(y + row) * kPageSide + static_cast<std::size_t>(x);
    for (std::size_t k = 0; k < rect.Width; ++k) {
      if (atlas.indexed) atlas.indices[to + k] = level.Pages8[from + k];
      else atlas.words[to + k] = OldTexel565(level, from + k);
    }
  }
}

// Store pages 1 .. count drawn below the object pages; a page the store does
// not hold as a 256 x 256 picture stays black (noted).
void AppendRoomPages(TBuildContext& c, TAtlas& atlas, int32_t count, const Td3dTexture_buffer& store,
                     TPaletteMatcher& matcher) {
  for (int32_t i = 1; i <= count; ++i) {
    const std::size_t top = atlas.Rows();
    atlas.AddRows(kPageSide);
    std::vector<uint16_t> page;
    if (!StorePage565(store, i, page)) {
      c.Report.Note("texture page " + std::to_string(i) + " of the texture picture is missing, left black");
      continue;
    }
    for (std::size_t k = 0; k < page.size(); ++k) {
      const std::size_t at = top * kPageSide + k;
      if (atlas.indexed) {
        const TRgb8 rgb = Rgb565To888(page[k]);
        atlas.indices[at] = matcher.Nearest(rgb.r, rgb.g, rgb.b);
      } else {
        atlas.words[at] = page[k];
      }
    }
  }
}

// The level's page blocks from the atlas, in every form its code stores.
void WritePages(Ttrlevel& level, const TAtlas& atlas, TPaletteMatcher& matcher) {
  const int32_t code = level.VersionCode;
  const std::size_t texels = atlas.Rows() * kPageSide;
  if (code <= TR3) {
    if (atlas.indexed) {
      level.Pages8 = atlas.indices;
    } else {
      level.Pages8.resize(texels);
      for (std::size_t i = 0; i < texels; ++i) {
        const TRgb8 rgb = Rgb565To888(atlas.words[i]);
        level.Pages8[i] = matcher.Nearest(rgb.r, rgb.g, rgb.b);
      }
    }
  }
  if (code >= TR4) {
    level.Pages32.resize(4 * texels);
    for (std::size_t i = 0; i < texels; ++i) {
      const TRgb8 rgb = Rgb565To888(atlas.words[i]);
      level.Pages32[4 * i] = rgb.b;
      level.Pages32[4 * i + 1] = rgb.g;
      level.Pages32[4 * i + 2] = rgb.r;
      level.Pages32[4 * i + 3] = 0;
    }
    level.KeyTransparentTexels();
  }
  if (code >= TR2) {
    level.Pages16.resize(2 * texels);
    for (std::size_t i = 0; i < texels; ++i) {
      level.Pages16[2 * i] = static_cast<uint8_t>(atlas.words[i]);
      level.Pages16[2 * i + 1] = static_cast<uint8_t>(atlas.words[i] >> 8);
    }
    Buffer565To1555(level.Pages16.data(), static_cast<int32_t>(level.Pages16.size()), code >= TR4);
  }
}

// The tiles the steps below read: every kept texture's and sprite's page
// must be one byte (new pages are, and the old ones are read by that byte).
bool TilesFit(TBuildContext& c) {
  const Ttrlevel& level = c.Level;
  for (uint32_t i = 0; i < level.NumSpriteTextures; ++i) {
    if ((level.SpriteTextures[i].Tile & 0x7FFF) > 0xFF) {
      c.Report.Refuse("sprite texture " + std::to_string(i) + " lies on a page past 255");
      return false;
    }
  }
  return true;
}

}  // namespace

bool AddObjectTextures(TBuildContext& c, TTexturePackCounters& counters, Td3dTexture_buffer& store) {
  Ttrlevel& level = c.Level;
  std::string why;
  // Nothing the level names may be read out of range: a face, range or
  // sprite naming a texture or page the level lacks refuses the step, and so
  // does one naming an object texture past the 4096 that the filing's ids
  // can name (its word's top bits would be taken for flags).
  if (!CheckRepackReferences(level, &why, false)) {
    c.Report.Refuse("the base level's textures cannot be packed: " + why);
    return false;
  }
  if (!TilesFit(c)) return false;
  TMeshTextureWords faces;
  LocateMeshTextureWords(level, faces, &why);  // checked above

  counters.AnimatedWordCount = counters.KeptRangeCount = 0;
  TTextureFiling filing(level);
  const auto meshes = static_cast<int32_t>(faces.Meshes.size());
  for (int32_t m = 0; m < meshes; ++m) {
    const TMeshFaceWords& mesh = faces.Meshes[static_cast<std::size_t>(m)];
    for (uint32_t k = 0; k < mesh.Quads + mesh.Triangles; ++k) {
      filing.AddObjectTextureRect(level.MeshData[faces.Positions[mesh.First + k]]);
    }
    Gauge(level, meshes - 1, m);
  }
  Gauge(level, std::max(meshes - 1, 0), 0);
  uint16_t animatedWords = 0, keptRanges = 0;
  const std::vector<uint16_t> animated = filing.KeepUsedAnimatedRanges(animatedWords, keptRanges);
  filing.AddAnimatedTextureRects(animated);
  filing.AddSpriteTextureRects();

  // ---- packing ----
  Gauge(level, 100, 0);
  std::unique_ptr<Tlistmem> rects = filing.Rects().Release();
  for (int32_t i = 0; i < rects->Count(); ++i) {
    auto* rect = rects->DataAs<TexRect>(i);
    rects->SetName(i, SizeKey(rect->Height, rect->Width));
    rect->Placed = 0;
  }
  rects->Sort();
  TPaletteMatcher matcher(level.Palette);
  TAtlas atlas;
  atlas.indexed = level.VersionCode <= TR1_TUB;
  atlas.black = matcher.Nearest(0, 0, 0);
  atlas.AddRows(kPageSide);
  const int32_t objectPages = PackTexRects(
      *rects, kMaxObjectPages, [&](const TexRect& r, int32_t, int32_t x, int32_t y) { CopyRect(level, atlas, r, x, y); },
      [&] { atlas.AddRows(kPageSide); });
  if (objectPages > kMaxObjectPages) {
    c.Report.Refuse("the base level's object textures need more than " + std::to_string(kMaxObjectPages) + " pages");
    Gauge(level, 100, 0);
    return false;
  }
  level.SetGauge(50);
  AppendRoomPages(c, atlas, counters.RoomPageCount, store, matcher);

  // ---- from here the level changes ----
  counters.ObjectPageCount = static_cast<uint16_t>(objectPages);
  counters.AnimatedWordCount = animatedWords;
  counters.KeptRangeCount = keptRanges;
  level.NumPages = static_cast<uint32_t>(objectPages + counters.RoomPageCount);
  level.PageBytes = static_cast<uint32_t>(kPageTexels) * level.NumPages;
  level.NumRoomPages = counters.RoomPageCount;
  level.NumObjectPages = counters.ObjectPageCount;
  level.NumBumpPages = 0;
  WritePages(level, atlas, matcher);
  level.SetGauge(100);

  // ---- rewriting the references ----
  for (int32_t i = 0; i < rects->Count(); ++i) {
    const auto* rect = rects->DataAs<TexRect>(i);
    rects->SetName(i, RectKey(rect->Tile, rect->X0, rect->Y0, rect->X1, rect->Y1));
  }
  rects->Sort();
  std::unique_ptr<Tlistmem> copies = filing.Copies().Release();
  const int32_t kept = copies->Count();
  std::vector<uint16_t> newIndex(kPackedTextureIds, 0);
  level.SetObjectTextureCount(static_cast<uint32_t>(kept));
  for (int32_t i = 0; i < kept; ++i) {
    auto* copy = copies->DataAs<ObjTexCopy>(i);
    const auto* rect =
        static_cast<const TexRect*>(rects->DataByName(RectKey(copy->Tile, copy->X0, copy->Y0, copy->X1, copy->Y1)));
    copy->NewIndex = static_cast<uint16_t>(i);
    newIndex[copy->Id] = static_cast<uint16_t>(i);
    level.ObjectTextures[static_cast<std::size_t>(i)] = PlacedObjectTexture(*copy, *rect);
    Gauge(level, kept - 1, i);
  }
  counters.MeshTextureCount = static_cast<uint16_t>(kept);
  RewriteMeshTextureWords(level, faces, c.MeshList, [&](uint16_t word) {
    return static_cast<uint16_t>((word & 0xF000) | newIndex[word & kPackedTextureIdBits]);
  });
  Gauge(level, 100, 30);
  level.SetAnimatedTextureLength(static_cast<uint32_t>(animated.size()));
  std::copy(animated.begin(), animated.end(), level.AnimatedTextures.begin());
  if (!animated.empty()) {
    std::size_t cursor = 1;
    for (uint32_t r = 0; r < animated[0]; ++r) {
      const std::size_t n = std::size_t{animated[cursor]} + 1;
      for (std::size_t k = 1; k <= n; ++k) {
        uint16_t& w = level.AnimatedTextures[cursor + k];
        w = newIndex[w & kPackedTextureIdBits];
      }
      cursor += n + 1;
    }
  }
  for (uint32_t i = 0; i < level.NumSpriteTextures; ++i) {
    tsprite_texture& sprite = level.SpriteTextures[i];
    PlaceSpriteTexture(sprite, *SpriteRect(*rects, sprite, level.VersionCode), level.VersionCode);
  }
  level.SetGauge(70);
  for (int32_t n = 0; n < counters.BasePageCount; ++n) store.Delete(kFirstBasePage + n);
  counters.BasePageCount = static_cast<uint16_t>(UploadTexturePages(level, store, kFirstBasePage));
  Gauge(level, 100, 100);
  level.SetGauge(0);
  return true;
}

}  // namespace build_steps
