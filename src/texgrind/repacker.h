// The texture repacker: files every texture rectangle a level really uses
// (object-mesh faces, animated ranges, sprites, room faces), packs them into
// new 256 x 256 pages and rewrites every reference to them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/filinglist.h"
#include "foundation/listmem.h"
#include "level/texpack/meshwords.h"
#include "level/texpack/refcheck.h"
#include "texgrind/texpages.h"
#include "texgrind/texrecords.h"

class Ttrlevel;
class Tmesh_list;

// Limits of what the rewritten level can name: a texture word holds the
// object-texture id in its low 12 bits (the packers' one limit, beside their
// reference check), and a page number is one byte.
inline constexpr int32_t kMaxRepackObjectTextures = static_cast<int32_t>(kPackedTextureIds);
inline constexpr int32_t kMaxRepackPages = 256;

enum class TRepackResult {
  Done,
  ReferencesOutOfRange,   // nothing of the level changed
  TooManyObjectTextures,  // nothing of the level changed: a face or range
                          // names one past the limit, or the repacked level
                          // would need more
  TooManyPages,           // nothing of the level changed
};

class TTextureRepacker {
 public:
  TTextureRepacker(Ttrlevel& level, Tmesh_list& meshes,
                   TFilingMode mode = TFilingMode::SortOnDemand);
  ~TTextureRepacker();
  TTextureRepacker(const TTextureRepacker&) = delete;
  TTextureRepacker& operator=(const TTextureRepacker&) = delete;

  // The whole repacking, after JudgeRepackReferences: a level that names
  // what it does not have, or an object texture past the limit, is refused
  // before anything changes. On a result other than Done the level is as it
  // was and Message() says why.
  TRepackResult OptimizeTextures();
  const std::string& Message() const { return message_; }

  // The two halves, for callers that look in between (tests); the level must
  // have passed CheckRepackReferences.
  // Files meshes, animated ranges, sprites and room-face fragments.
  void FileTextures();
  // Packs, builds the pages and rewrites the references; then releases the
  // lists and numbers the animated textures again.
  TRepackResult BuildTexturePages();

  // Filing results (valid between FileTextures and BuildTexturePages).
  const TFilingList& RectList() const { return rect_list_; }
  const TFilingList& TextureList() const { return texture_list_; }
  const TFilingList& FragmentList() const { return fragment_list_; }
  const std::vector<TexFragment>& Fragments() const { return fragments_; }

  // Object textures the rewritten level will hold (used ones plus one per
  // contained room-face fragment); valid after FileTextures.
  int32_t NewObjectTextureCount() const;
  // Pages the packing made; valid after BuildTexturePages.
  int32_t NewPageCount() const { return new_pages_; }

 private:
  // Files a page box in RectList unless it is there already.
  void FileRect(uint8_t tile, const TTexBox& box);
  void AddUsedTexture(uint16_t word);
  void AddAnimatedTextures();
  void AddSpriteRects();
  void FindTextureFragments();
  bool MarkFragmentSeen(int32_t id);

  // Packing over the rectangle list sorted by size.
  void PackRectangles();
  void CopyRect(const TexRect& rect, int32_t x, int32_t y);
  void WritePages();
  void RewriteObjectTextures();
  void RewriteMeshFaces();
  void RewriteAnimatedTextures();
  void PlaceFragments();
  void RewriteRoomFaces();
  void RewriteSprites();
  int32_t NewIndexOfId(int32_t id) const;

  void SetGauge(int32_t value, int32_t maximum);
  void Release();

  Ttrlevel& level_;
  Tmesh_list& meshes_;
  TFilingList rect_list_;
  TFilingList texture_list_;
  TFilingList fragment_list_;
  std::vector<TexFragment> fragments_;

  // The rectangle list handed over to the packer, sorted by size.
  std::unique_ptr<Tlistmem> pack_list_;
  // Where the textured faces' words lie in the level's mesh words.
  TMeshTextureWords mesh_words_;
  bool mesh_words_ok_ = false;
  // Old index -> new index of the used object textures (-1 unused).
  std::vector<int32_t> new_index_;
  // Ids already filed by AddUsedTexture.
  std::vector<uint8_t> filed_ids_ = std::vector<uint8_t>(kPackedTextureIds, 0);
  std::unique_ptr<TNewPages> atlas_;
  int32_t new_pages_ = 0;
  std::string message_;
};
