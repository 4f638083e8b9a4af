#include "level/texpack/refcheck.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "level/level.h"
#include "level/texpack/meshwords.h"
#include "level/texpack/texrects.h"

namespace {

class TRefChecker {
 public:
  TRefChecker(const Ttrlevel& level, std::string* why) : level_(level), why_(why) {
    // A page is named by one byte wherever the repacker files it.
    usable_pages_ = std::min<uint32_t>(level.NumPages, 256);
    checked_.assign(std::max<std::size_t>(level.ObjectTextures.size(), 1), 0);
  }

  bool Fail(const std::string& text) {
    if (why_ != nullptr) *why_ = text;
    return false;
  }
  TRepackReferences Out(const std::string& text) {
    Fail(text);
    return TRepackReferences::OutOfRange;
  }

  // An object texture named by a face word (its index bits) or an animated
  // range (the whole word).
  bool Texture(uint32_t id, const char* what) {
    if (id >= level_.NumObjectTextures)
      return Fail(std::string(what) + " names object texture " + std::to_string(id) + " of " +
                  std::to_string(level_.NumObjectTextures));
    if (id >= kPackedTextureIds && id >= past_limit_) {
      past_limit_ = id;
      past_what_ = what;
    }
    if (checked_[id] != 0) return true;
    checked_[id] = 1;
    const uint32_t page = level_.ObjectTextures[id].Tile & 0x7FFF;
    if (page >= usable_pages_)
      return Fail("object texture " + std::to_string(id) + " lies on page " + std::to_string(page) + " of " +
                  std::to_string(level_.NumPages));
    return true;
  }
  bool Face(uint16_t word, const char* what) { return Texture(word & kFaceTextureIndex, what); }

  // After every reference was found in range: whether one names an object
  // texture past the packers' limit (the highest such one is told).
  TRepackReferences Verdict() {
    if (past_what_ == nullptr) return TRepackReferences::InRange;
    Fail(std::string(past_what_) + " names object texture " + std::to_string(past_limit_) +
         ", and a texture word can name " + std::to_string(kPackedTextureIds));
    return TRepackReferences::PastTextureIds;
  }

  uint32_t UsablePages() const { return usable_pages_; }

 private:
  const Ttrlevel& level_;
  std::string* why_;
  uint32_t usable_pages_ = 0;
  std::vector<uint8_t> checked_;
  uint32_t past_limit_ = 0;
  const char* past_what_ = nullptr;
};

}  // namespace

TRepackReferences JudgeRepackReferences(const Ttrlevel& level, std::string* why, bool roomFaces) {
  TRefChecker check(level, why);
  const int32_t code = level.VersionCode;
  if (code < TR1 || code > TRC) return check.Out("unknown version code " + std::to_string(code));

  // Page blocks hold every page the counts say.
  const uint64_t pages = level.NumPages;
  if (code <= TR1_TUB && level.Pages8.size() < pages * kPageTexels)
    return check.Out("the 8-bit pages are shorter than " + std::to_string(pages) + " pages");
  if (code >= TR2 && level.Pages16.size() < pages * kPageTexels * 2)
    return check.Out("the 16-bit pages are shorter than " + std::to_string(pages) + " pages");

  if (level.ObjectTextures.size() < level.NumObjectTextures || level.SpriteTextures.size() < level.NumSpriteTextures ||
      level.Rooms.size() < level.NumRooms || level.AnimatedTextures.size() < level.NumAnimatedTextures)
    return check.Out("a table is shorter than its count");

  // Mesh faces: where their words lie, and what they name.
  TMeshTextureWords faces;
  std::string mesh_why;
  if (!LocateMeshTextureWords(level, faces, &mesh_why)) return check.Out(mesh_why);
  for (const uint32_t at : faces.Positions)
    if (!check.Face(level.MeshData[at], "a mesh face")) return TRepackReferences::OutOfRange;

  // Animated ranges: the range count and every range's length stay inside
  // the words, and every index names an object texture.
  if (level.NumAnimatedTextures != 0) {
    const std::vector<uint16_t>& words = level.AnimatedTextures;
    const std::size_t length = level.NumAnimatedTextures;
    const uint32_t ranges = words[0];
    std::size_t cursor = 1;
    for (uint32_t r = 0; r < ranges; ++r) {
      if (cursor >= length) return check.Out("animated range " + std::to_string(r + 1) + " passes the end");
      const std::size_t n = std::size_t{words[cursor]} + 1;
      if (cursor + n >= length) return check.Out("animated range " + std::to_string(r + 1) + " passes the end");
      for (std::size_t k = 1; k <= n; ++k)
        if (!check.Texture(words[cursor + k], "an animated range")) return TRepackReferences::OutOfRange;
      cursor += n + 1;
    }
  }

  // Room faces, and for a TRC level the copies of them that it writes.
  const bool trc = code == TRC;
  for (uint16_t r = 0; roomFaces && r < level.NumRooms; ++r) {
    const troom& room = level.Rooms[r];
    if (room.NumRectangles > kRoomMaxRectangles || room.NumTriangles > kRoomMaxTriangles)
      return check.Out("room " + std::to_string(r) + " has more faces than it can hold");
    for (uint16_t i = 0; i < room.NumRectangles; ++i) {
      if (!check.Face(room.Rectangles[i].Texture, "a room face")) return TRepackReferences::OutOfRange;
      if (trc && !check.Face(room.RectanglesTRC[i].Texture, "a room face")) return TRepackReferences::OutOfRange;
    }
    for (uint16_t i = 0; i < room.NumTriangles; ++i) {
      if (!check.Face(room.Triangles[i].Texture, "a room face")) return TRepackReferences::OutOfRange;
      if (trc && !check.Face(room.TrianglesTRC[i].Texture, "a room face")) return TRepackReferences::OutOfRange;
    }
  }

  // Sprites.
  for (uint32_t i = 0; i < level.NumSpriteTextures; ++i) {
    const uint32_t page = level.SpriteTextures[i].Tile & 0x7FFF;
    if (page >= check.UsablePages())
      return check.Out("sprite texture " + std::to_string(i) + " lies on page " + std::to_string(page) + " of " +
                       std::to_string(level.NumPages));
  }
  return check.Verdict();
}

bool CheckRepackReferences(const Ttrlevel& level, std::string* why, bool roomFaces) {
  return JudgeRepackReferences(level, why, roomFaces) == TRepackReferences::InRange;
}
