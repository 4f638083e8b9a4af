/*
 * Repacks a level's textures in two phases. FileTextures gathers every object texture used by mesh
 * faces, animated ranges and sprites into a deduplicated rectangle list and a texture list, then
 * collects room-face fragments and files only those not contained in another. BuildTexturePages
 * sorts the rectangles by size, packs them onto fresh pages built by TNewPages, and replaces the
 * level's page blocks and counts. It then rewrites object textures, mesh face words, animated
 * ranges, room faces and sprites through new_index_ and the fragment map. FileTextures must come
 * first, since BuildTexturePages reads every list it fills.
 */
#include "texgrind/repacker.h"

#include <algorithm>
#include <map>

#include "level/level.h"
#include "level/mesh_list.h"
#include "level/texpack/pack_walk.h"
#include "level/texpack/meshwords.h"

TTextureRepacker::TTextureRepacker(Ttrlevel& level, Tmesh_list& meshes, TFilingMode mode)
    : level_(level),
      meshes_(meshes),
      rect_list_(mode),
      texture_list_(mode),
      fragment_list_(mode) {}

TTextureRepacker::~TTextureRepacker() = default;

void TTextureRepacker::SetGauge(int32_t value, int32_t maximum) {
  // Turns a step into a percentage, widened to 64 bits so value * 100 cannot overflow; value 3 of
  // maximum 6 gives 50, and a maximum of 0 (one mesh or one room) gives 0.
  level_.SetGauge(maximum > 0 ? static_cast<int32_t>(int64_t{value} * 100 / maximum) : 0);
}

TRepackResult TTextureRepacker::OptimizeTextures() {
  // Every face word and range is read whole: one naming an object texture
  // past what a texture id can name is refused here, before its top bits
  // could be taken for face flags.
  switch (JudgeRepackReferences(level_, &message_)) {
    case TRepackReferences::InRange:
      break;
    case TRepackReferences::OutOfRange:
      return TRepackResult::ReferencesOutOfRange;
    case TRepackReferences::PastTextureIds:
      // The judge has written its detail into message_; this only wraps it.
      message_ = "Too many object textures: " + message_ + ".";
      return TRepackResult::TooManyObjectTextures;
  }
  FileTextures();
  return BuildTexturePages();
}

// ---- filing -----------------------------------------------------------------

void TTextureRepacker::FileTextures() {
  // Empties the lists and re-zeroes filed_ids_, so filing a second time starts from nothing.
  Release();
  // The textured faces of every mesh, found in the mesh words: a mesh with
  // more faces than the parsed list holds is filed whole.
  mesh_words_ok_ = LocateMeshTextureWords(level_, mesh_words_, &message_);
  const auto count = static_cast<int32_t>(mesh_words_.Meshes.size());
  // A failed location stops the loop before any mesh is read; BuildTexturePages then refuses with
  // ReferencesOutOfRange.
  for (int32_t i = 0; mesh_words_ok_ && i < count; ++i) {
    const TMeshFaceWords& mesh = mesh_words_.Meshes[static_cast<std::size_t>(i)];
    for (uint32_t k = 0; k < mesh.Quads + mesh.Triangles; ++k)
      AddUsedTexture(level_.MeshData[mesh_words_.Positions[mesh.First + k]]);
    // The maximum is count - 1 so the last mesh shows 100.
    SetGauge(i, count - 1);
  }
  level_.SetGauge(0);
  AddAnimatedTextures();
  AddSpriteRects();
  // Runs last: it files the root room fragments through AddUsedTexture into the same lists as the
  // meshes, animated ranges and sprites.
  FindTextureFragments();
}

void TTextureRepacker::FileRect(uint8_t tile, const TTexBox& box) {
  std::string key = RectKey(tile, box.X0, box.Y0, box.X1, box.Y1);
  // A tile and box already filed are not filed again, so textures covering the same pixels share
  // one packed rectangle.
  if (rect_list_.Find(key) != nullptr) return;
  rect_list_.Add(std::move(key), std::make_unique<TexRect>(MakeTexRect(tile, box)));
}

void TTextureRepacker::AddUsedTexture(uint16_t word) {
  // Masks off the flag bits, leaving the object-texture id that indexes filed_ids_ and
  // ObjectTextures.
  const int32_t id = word & kPackedTextureIdBits;
  // An id files the same rectangle and copy every time: once is enough. The
  // reference mode looks both lists up every time.
  const bool fast = texture_list_.Mode() == TFilingMode::SortOnDemand;
  if (fast && filed_ids_[static_cast<std::size_t>(id)] != 0) return;
  // Also set in the reference mode, where it is not read; there FileRect and the Find below do the
  // deduplication.
  filed_ids_[static_cast<std::size_t>(id)] = 1;
  const tobject_texture& texture = level_.ObjectTextures[static_cast<std::size_t>(id)];
  const bool triangle = level_.IsTriangleTexture(static_cast<uint32_t>(id));
  const ObjTexCopy copy = MakeObjTexCopy(static_cast<uint16_t>(id), texture, triangle);
  FileRect(copy.Tile, TTexBox{copy.X0, copy.Y0, copy.X1, copy.Y1});

  std::string id_key = IdKey(id);
  if (fast || texture_list_.Find(id_key) == nullptr) {  // fast: the id is new
    texture_list_.Add(std::move(id_key), std::make_unique<ObjTexCopy>(copy));
  }
}

void TTextureRepacker::AddAnimatedTextures() {
  if (level_.NumAnimatedTextures == 0) return;
  const std::vector<uint16_t>& words = level_.AnimatedTextures;
  // The words are a range count followed by ranges, each a word holding its length minus one and
  // then its ids. For {1, 2, 7, 8, 9} there is one range with n = 3, ids 7, 8 and 9 are filed, and
  // the cursor moves from 1 to 5.
  const uint32_t ranges = words[0];
  std::size_t cursor = 1;
  for (uint32_t r = 0; r < ranges; ++r) {
    const std::size_t n = std::size_t{words[cursor]} + 1;
    for (std::size_t k = 1; k <= n; ++k) AddUsedTexture(words[cursor + k]);
    cursor += n + 1;
  }
}

void TTextureRepacker::AddSpriteRects() {
  for (uint32_t i = 0; i < level_.NumSpriteTextures; ++i) {
    const tsprite_texture& sprite = level_.SpriteTextures[i];
    // Bit 15 is cleared, and the narrowing cast keeps only the low byte as the page number.
    const auto tile = static_cast<uint8_t>(sprite.Tile & 0x7FFF);
    FileRect(tile, SpriteTextureBox(sprite, level_.VersionCode));
  }
}

// Returns true for an id met before and lists it otherwise. Here fragment_list_ is only a seen
// set; PlaceFragments rebuilds it as an id-to-new-index map.
bool TTextureRepacker::MarkFragmentSeen(int32_t id) {
  std::string key = IdKey(id);
  if (fragment_list_.Find(key) != nullptr) return true;
  auto rec = std::make_unique<FragmentMapRec>();
  rec->Id = id;
  fragment_list_.Add(std::move(key), std::move(rec));
  return false;
}

void TTextureRepacker::FindTextureFragments() {
  // With no rooms nothing is gathered; fragments_ is already empty from the Release at the start
  // of FileTextures.
  if (level_.NumRooms == 0) return;
  fragments_.clear();
  fragment_list_.Clear();

  // Records each distinct room-face id once, in first-seen order, with its box on the old page and
  // its original texture.
  auto file_face = [this](uint16_t word) {
    const int32_t id = word & kPackedTextureIdBits;
    if (MarkFragmentSeen(id)) return;
    const tobject_texture& texture = level_.ObjectTextures[static_cast<std::size_t>(id)];
    const TTexBox box = TextureBox(texture, level_.IsTriangleTexture(static_cast<uint32_t>(id)));
    TexFragment f;
    f.Id = id;
    f.Parent = -1;
    f.Tile = static_cast<uint16_t>(texture.Tile & 0x7FFF);
    f.X0 = box.X0;
    f.Y0 = box.Y0;
    f.X1 = box.X1;
    f.Y1 = box.Y1;
    f.Texture = texture;
    fragments_.push_back(f);
  };
  const int32_t rooms = level_.NumRooms;
  for (int32_t r = 0; r < rooms; ++r) {
    const troom& room = level_.Rooms[static_cast<std::size_t>(r)];
    for (uint16_t i = 0; i < room.NumRectangles; ++i) file_face(room.Rectangles[i].Texture);
    for (uint16_t i = 0; i < room.NumTriangles; ++i) file_face(room.Triangles[i].Texture);
    SetGauge(r, rooms - 1);
  }

  // Containment: a fragment whose box lies inside another's on the same page
  // (with a different id and a different box) takes the last such one in
  // index order as its parent. Walking the candidates of the same page from
  // the last one and stopping at the first hit gives that same parent.
  std::map<uint16_t, std::vector<int32_t>> by_tile;
  for (int32_t i = 0; i < static_cast<int32_t>(fragments_.size()); ++i)
    by_tile[fragments_[static_cast<std::size_t>(i)].Tile].push_back(i);
  for (int32_t v = 0; v < static_cast<int32_t>(fragments_.size()); ++v) {
    TexFragment& fv = fragments_[static_cast<std::size_t>(v)];
    const std::vector<int32_t>& same_tile = by_tile[fv.Tile];
    for (auto it = same_tile.rbegin(); it != same_tile.rend(); ++it) {
      if (*it == v) continue;
      const TexFragment& fi = fragments_[static_cast<std::size_t>(*it)];
      if (fi.Id == fv.Id) continue;
      const bool identical = fi.X0 == fv.X0 && fi.Y0 == fv.Y0 && fi.X1 == fv.X1 && fi.Y1 == fv.Y1;
      if (identical) continue;
      // The test is inclusive, but identical boxes were skipped, so a parent's box is strictly
      // larger. Parent links therefore cannot form a cycle. Example: a box from (10, 10) to (20,
      // 20) inside one from (0, 0) to (32, 32) takes that one as its parent.
      if (fv.X0 >= fi.X0 && fv.X1 <= fi.X1 && fv.Y0 >= fi.Y0 && fv.Y1 <= fi.Y1) {
        fv.Parent = *it;
        break;
      }
    }
  }

  for (const TexFragment& f : fragments_) {
    // Only roots become used textures. Each contained fragment instead gets its own object
    // texture, appended in PlaceFragments.
    if (f.Parent < 0) AddUsedTexture(static_cast<uint16_t>(f.Id));
  }
}

int32_t TTextureRepacker::NewObjectTextureCount() const {
  int32_t contained = 0;
  for (const TexFragment& f : fragments_)
    if (f.Parent >= 0) ++contained;
  // Example: 40 filed textures and 5 contained fragments give 45.
  return texture_list_.Count() + contained;
}

// ---- packing and rewriting -------------------------------------------------

TRepackResult TTextureRepacker::BuildTexturePages() {
  // Mesh words that could not be located are refused before the level is touched.
  if (!mesh_words_ok_) {
    Release();
    return TRepackResult::ReferencesOutOfRange;
  }
  const int32_t new_count = NewObjectTextureCount();
  if (new_count > kMaxRepackObjectTextures) {
    message_ = "Too many object textures: the repacked level would need " + std::to_string(new_count) +
               ", and a texture word can name " + std::to_string(kMaxRepackObjectTextures) + ".";
    Release();
    return TRepackResult::TooManyObjectTextures;
  }

  // 1. The first black page of the atlas. The old pages are read where the
  // level holds them (they stay as they are until step 5), each texel
  // converted as it is copied.
  atlas_ = std::make_unique<TNewPages>(level_.VersionCode, level_.Palette);
  // Room for twice the old page count, which the new pages rarely pass; room
  // that is never written costs no memory.
  atlas_->Reset(1, 2 * static_cast<int32_t>(std::min<uint32_t>(level_.NumPages, kMaxRepackPages)) + 2);

  // 2. Packing order: tallest first, widest first among equal heights.
  pack_list_ = rect_list_.Release();
  for (int32_t i = 0; i < pack_list_->Count(); ++i) {
    auto* rect = pack_list_->DataAs<TexRect>(i);
    pack_list_->SetName(i, SizeKey(rect->Height, rect->Width));
    // Clears each rectangle's placement before packing.
    rect->Placed = 0;
  }
  pack_list_->Sort();

  // 3. Packing.
  PackRectangles();
  // The level's page blocks are still the old ones here, because WritePages has not run yet.
  if (new_pages_ > kMaxRepackPages) {
    message_ = "Too many texture pages: the repacked level would need more than " +
               std::to_string(kMaxRepackPages) + ", and a page number can name " + std::to_string(kMaxRepackPages) +
               ".";
    Release();
    return TRepackResult::TooManyPages;
  }

  // 4. Page counts.
  level_.NumPages = static_cast<uint32_t>(new_pages_);
  // All new pages are counted as object pages; room and bump page counts are zeroed.
  level_.PageBytes = static_cast<uint32_t>(kPageTexels) * level_.NumPages;
  level_.NumRoomPages = 0;
  level_.NumObjectPages = static_cast<uint16_t>(new_pages_);
  level_.NumBumpPages = 0;
  level_.SetGauge(50);

  // 5. New page blocks.
  WritePages();
  // The blocks have been moved out, so the atlas is dropped.
  atlas_.reset();
  level_.SetGauge(100);

  // 6. Back to the filing names for the lookups below.
  for (int32_t i = 0; i < pack_list_->Count(); ++i) {
    const auto* rect = pack_list_->DataAs<TexRect>(i);
    // RewriteObjectTextures and SpriteRect look rectangles up by their old tile and box.
    pack_list_->SetName(i, RectKey(rect->Tile, rect->X0, rect->Y0, rect->X1, rect->Y1));
  }
  pack_list_->Sort();

  // The order matters. RewriteObjectTextures fills new_index_, which the mesh, animated and
  // fragment steps read. PlaceFragments appends after the count it sets and builds the map that
  // RewriteRoomFaces reads.
  RewriteObjectTextures();
  RewriteMeshFaces();
  RewriteAnimatedTextures();
  if (level_.NumRooms > 0) {
    PlaceFragments();
    RewriteRoomFaces();
  }
  RewriteSprites();

  // The lists are freed before the animated textures are numbered again.
  Release();
  level_.NumberAnimatedTextures();
  level_.SetGauge(0);
  return TRepackResult::Done;
}

void TTextureRepacker::CopyRect(const TexRect& rect, int32_t x, int32_t y) {
  // Old pages are stacked vertically in one block, so the source row is the page number times the
  // page side plus Y0.
  const int32_t sy = kPageSide * rect.Tile + rect.Y0;
  // Versions up to TR1_TUB hold 8-bit indices; later ones are read from their 1-5-5-5 block.
  if (level_.VersionCode <= TR1_TUB) {
    atlas_->CopyIndices(level_.Pages8, rect.X0, sy, rect.Width, rect.Height, x, y);
  } else {
    atlas_->Copy1555(level_.Pages16, rect.X0, sy, rect.Width, rect.Height, x, y);
  }
}

void TTextureRepacker::PackRectangles() {
  // The packer calls the first callback for each placement, which copies its texels, and the
  // second when it opens a page. It returns the page count.
  new_pages_ = PackTexRects(
      *pack_list_, kMaxRepackPages,
      [this](const TexRect& rect, int32_t, int32_t x, int32_t y) { CopyRect(rect, x, y); },
      [this] { atlas_->AddPage(); });
}

void TTextureRepacker::WritePages() {
  const int32_t code = level_.VersionCode;
  // TR1 to TR3 get an index block; TR4 and later get a 32-bit block, which is keyed for
  // transparency once it is in place; TR2 and later get a 1-5-5-5 block.
  if (code <= TR3) level_.Pages8 = atlas_->TakePages8();
  if (code >= TR4) {
    level_.Pages32 = atlas_->TakePages32();
    level_.KeyTransparentTexels();
  }
  if (code >= TR2) level_.Pages16 = atlas_->TakePages16();
}

void TTextureRepacker::RewriteObjectTextures() {
  const int32_t count = texture_list_.Count();
  level_.SetObjectTextureCount(static_cast<uint32_t>(count));
  // Ids that no filed texture uses map to -1.
  new_index_.assign(kPackedTextureIds, -1);
  for (int32_t k = 0; k < count; ++k) {
    auto* copy = texture_list_.AtAs<ObjTexCopy>(k);
    const auto* rect =
        static_cast<const TexRect*>(pack_list_->DataByName(RectKey(copy->Tile, copy->X0, copy->Y0, copy->X1, copy->Y1)));
    copy->Texture = PlacedObjectTexture(*copy, *rect);
    // The new index is the copy's position in texture_list_.
    copy->NewIndex = static_cast<uint16_t>(k);
    level_.ObjectTextures[static_cast<std::size_t>(k)] = copy->Texture;
    new_index_[copy->Id] = k;
  }
}

int32_t TTextureRepacker::NewIndexOfId(int32_t id) const {
  return new_index_[static_cast<std::size_t>(id & kPackedTextureIdBits)];
}

void TTextureRepacker::RewriteMeshFaces() {
  // The face words in the level's mesh words, in place: everything else of
  // the meshes stays byte for byte.
  RewriteMeshTextureWords(level_, mesh_words_, &meshes_, [this](uint16_t word) {
    // Keeps the top four flag bits and replaces the 12-bit id. Word 0x8005, whose id 5 became 12,
    // becomes 0x800C.
    return static_cast<uint16_t>((word & 0xF000) + NewIndexOfId(word & kPackedTextureIdBits));
  });
}

void TTextureRepacker::RewriteAnimatedTextures() {
  if (level_.NumAnimatedTextures != 0) {
    std::vector<uint16_t>& words = level_.AnimatedTextures;
    const uint32_t ranges = words[0];
    std::size_t cursor = 1;
    for (uint32_t r = 0; r < ranges; ++r) {
      const std::size_t n = std::size_t{words[cursor]} + 1;
      for (std::size_t k = 1; k <= n; ++k)
        words[cursor + k] = static_cast<uint16_t>(NewIndexOfId(words[cursor + k]));
      cursor += n + 1;
    }
    // An empty list, or one with a zero range count, ends as a single zero count word. Any list
    // shorter than 16 words is then lengthened to 16.
    if (ranges == 0) level_.SetAnimatedTextureLength(0);
  }
  if (level_.NumAnimatedTextures == 0) {
    level_.SetAnimatedTextureLength(1);
    level_.AnimatedTextures[0] = 0;
  }
  if (level_.NumAnimatedTextures < 16) level_.SetAnimatedTextureLength(16);
}

void TTextureRepacker::PlaceFragments() {
  if (fragments_.empty()) return;
  fragment_list_.Clear();

  for (TexFragment& f : fragments_) {
    if (f.Parent >= 0) continue;
    // Roots were filed as used textures, so their new index comes from new_index_.
    const int32_t n = NewIndexOfId(f.Id);
    f.NewIndex = n;
    const tobject_texture& placed = level_.ObjectTextures[static_cast<std::size_t>(n)];
    f.Tile = static_cast<uint16_t>(placed.Tile & 0x7FFF);
    for (std::size_t c = 0; c < 4; ++c) {
      // Stores how far each corner moved. A corner moved from (32, 0) to (96, 64) has a delta of
      // (64, 64).
      f.Delta[2 * c] = placed.Corners[c].XPixel - f.Texture.Corners[c].XPixel;
      f.Delta[2 * c + 1] = placed.Corners[c].YPixel - f.Texture.Corners[c].YPixel;
    }
  }

  for (TexFragment& f : fragments_) {
    if (f.Parent < 0) continue;
    // Containment is strict, so the parent links end at a root.
    const TexFragment* root = &fragments_[static_cast<std::size_t>(f.Parent)];
    // The step bound stops the walk after at most one step per fragment.
    for (std::size_t steps = 0; root->Parent >= 0 && steps < fragments_.size(); ++steps)
      root = &fragments_[static_cast<std::size_t>(root->Parent)];
    tobject_texture t = f.Texture;
    // Keeps the fragment's own bit 15 but takes the root's new page.
    t.Tile = static_cast<uint16_t>((t.Tile & 0x8000) + root->Tile);
    for (std::size_t c = 0; c < 4; ++c) {
      // Shifts each corner by the root's delta for the same corner, wrapping to 8 bits. With a
      // delta of (64, 64), (40, 8) becomes (104, 72).
      t.Corners[c].XPixel = static_cast<uint8_t>(t.Corners[c].XPixel + root->Delta[2 * c]);
      t.Corners[c].YPixel = static_cast<uint8_t>(t.Corners[c].YPixel + root->Delta[2 * c + 1]);
    }
    // Each contained fragment gets a new object texture appended after the used ones.
    const uint32_t index = level_.NumObjectTextures;
    level_.SetObjectTextureCount(index + 1);
    level_.ObjectTextures[index] = t;
    f.NewIndex = static_cast<int32_t>(index);
  }

  // Rebuilds fragment_list_ as the id-to-new-index map for every fragment, roots and contained
  // ones alike.
  for (const TexFragment& f : fragments_) {
    auto rec = std::make_unique<FragmentMapRec>();
    rec->Id = f.Id;
    rec->NewIndex = f.NewIndex;
    fragment_list_.Add(IdKey(f.Id), std::move(rec));
  }
}

void TTextureRepacker::RewriteRoomFaces() {
  // Room-face id -> new object texture, from the fragment map.
  std::vector<int32_t> map(kPackedTextureIds, 0);
  for (int32_t i = 0; i < fragment_list_.Count(); ++i) {
    const auto* rec = fragment_list_.AtAs<FragmentMapRec>(i);
    map[static_cast<std::size_t>(rec->Id)] = rec->NewIndex;
  }
  auto rewrite = [](uint16_t& word, int32_t index) {
    word = static_cast<uint16_t>((word & 0xF000) + index);
  };
  const bool trc = level_.VersionCode == TRC;
  for (uint16_t r = 0; r < level_.NumRooms; ++r) {
    troom& room = level_.Rooms[r];
    for (uint16_t i = 0; i < room.NumRectangles; ++i) {
      const int32_t index = map[room.Rectangles[i].Texture & kPackedTextureIdBits];
      rewrite(room.Rectangles[i].Texture, index);
      // TRC rooms hold a second face array beside the first, and it gets the same index.
      if (trc) rewrite(room.RectanglesTRC[i].Texture, index);
    }
    for (uint16_t i = 0; i < room.NumTriangles; ++i) {
      const int32_t index = map[room.Triangles[i].Texture & kPackedTextureIdBits];
      rewrite(room.Triangles[i].Texture, index);
      if (trc) rewrite(room.TrianglesTRC[i].Texture, index);
    }
  }
}

void TTextureRepacker::RewriteSprites() {
  for (uint32_t i = 0; i < level_.NumSpriteTextures; ++i) {
    tsprite_texture& sprite = level_.SpriteTextures[i];
    // SpriteRect finds the sprite's rectangle by its old box, using the names restored in
    // BuildTexturePages.
    PlaceSpriteTexture(sprite, *SpriteRect(*pack_list_, sprite, level_.VersionCode), level_.VersionCode);
  }
}

void TTextureRepacker::Release() {
  rect_list_.Clear();
  texture_list_.Clear();
  fragment_list_.Clear();
  fragments_.clear();
  pack_list_.reset();
  // Refilled rather than cleared, so the fast path in AddUsedTexture can index it at once.
  filed_ids_.assign(kPackedTextureIds, 0);
  atlas_.reset();
}
