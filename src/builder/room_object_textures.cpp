// The second half of the room texture table: filed records into the level's
// object textures, and the project's animated sets into animated ranges.
#include <algorithm>
#include <string>
#include <vector>

#include "builder/room_textures.h"
#include "graphics/hidden_texture.h"

namespace {

// Adds one to a pixel byte, stopping at the page's last pixel (255) instead
// of wrapping to the first.
void Nudge(uint8_t& pixel) {
  if (pixel < 255) ++pixel;
}

void MoveCorner(std::array<tobject_texture_corner, 4>& c, int to, int from, bool fractions) {
  c[to].XPixel = c[from].XPixel;
  c[to].YPixel = c[from].YPixel;
  if (fractions) {
    c[to].XFraction = c[from].XFraction;
    c[to].YFraction = c[from].YFraction;
  }
}

void ClearFractions(tobject_texture_corner& c) {
  c.XFraction = 0;
  c.YFraction = 0;
}

void FillObjectTexture(const RoomTexRec& rec, int32_t code, const TRoomTextureBase& base,
                       tobject_texture& ot) {
  ot = tobject_texture{};
  ot.Attribute = (code >= 1 && code <= 4 && rec.Attribute == 2) ? 0 : rec.Attribute;
  ot.Tile = static_cast<uint16_t>(rec.Texture + base.ObjectPageCount - 1);
  ot.Flags = rec.Flip != 0 ? 0x8001 : 0x8000;
  ot.Width = rec.BoxWidth;
  ot.Height = rec.BoxHeight;
  ot.Flip = rec.Flip;
  ot.Rotation = rec.Rotation;
  ot.Animated = rec.Animated;
  auto& c = ot.Corners;
  uint8_t xMin = 255, yMin = 255;
  for (int k = 0; k < 4; ++k) {
    c[k].XPixel = rec.Pixels[2 * k];
    c[k].YPixel = rec.Pixels[2 * k + 1];
    xMin = std::min(xMin, c[k].XPixel);
    yMin = std::min(yMin, c[k].YPixel);
  }
  const bool oldForm = code <= 5;  // codes 1-5
  const uint8_t low = oldForm ? 1 : 0;
  for (auto& corner : c) {
    corner.XFraction = corner.XPixel != xMin ? 0xFF : low;
    corner.YFraction = corner.YPixel != yMin ? 0xFF : low;
  }
  const bool rotated = rec.Rotation != 0;
  if (code >= 6 && rotated) {
    c[0].XFraction = 0, c[0].YFraction = 0;
    c[1].XFraction = 0xFF, c[1].YFraction = 0;
    c[2].XFraction = 0xFF, c[2].YFraction = 0xFF;
    c[3].XFraction = 0, c[3].YFraction = 0xFF;
  }
  const bool trcFace = code == TRC && rec.Animated == 0;
  if (trcFace && rotated) {
    static constexpr int kX[4][2] = {{0, 0}, {0, 1}, {1, 2}, {2, 3}};
    static constexpr int kY[4][2] = {{0, 0}, {1, 2}, {2, 3}, {0, 3}};
    if (rec.Rotation <= 3) {
      for (int k : kX[rec.Rotation]) Nudge(c[k].XPixel);
      for (int k : kY[rec.Rotation]) Nudge(c[k].YPixel);
      ot.Flags = 0x8002;
    }
  }
  switch (rec.TriangleKind) {
    case kTriangleNoCorner2:
      c[2].XPixel = c[3].XPixel;
      c[2].YPixel = c[3].YPixel;
      if (trcFace && !rotated) {
        Nudge(c[0].XPixel);
        Nudge(c[2].XPixel);
        ot.Flags = 0x8001;
      }
      if (oldForm) {
        c[2].XFraction = c[3].XFraction;
        c[2].YFraction = c[3].YFraction;
        ClearFractions(c[3]);
      }
      break;
    case kTriangleNoCorner0:
      MoveCorner(c, 0, 1, oldForm);
      MoveCorner(c, 1, 2, oldForm);
      MoveCorner(c, 2, 3, oldForm);
      if (oldForm) ClearFractions(c[3]);
      break;
    case kTriangleNoCorner1:
      MoveCorner(c, 1, 2, oldForm);
      MoveCorner(c, 2, 3, oldForm);
      if (trcFace && !rotated) {
        Nudge(c[0].XPixel);
        Nudge(c[2].XPixel);
        ot.Flags = 0x8002;
      }
      if (oldForm) ClearFractions(c[3]);
      break;
    case kTriangleNoCorner3:
      c[3].XPixel = c[0].XPixel;
      c[3].YPixel = c[0].YPixel;
      if (oldForm) ClearFractions(c[3]);
      break;
    default:
      break;
  }
}

}  // namespace

void WriteRoomObjectTextures(const std::vector<RoomTexRec>& records, Ttrlevel& level,
                             const TRoomTextureBase& base) {
  level.SetObjectTextureCount(static_cast<uint32_t>(records.size()) + base.MeshTextureCount);
  for (const RoomTexRec& rec : records) {
    if (rec.Index >= level.ObjectTextures.size()) continue;
    FillObjectTexture(rec, level.VersionCode, base, level.ObjectTextures[rec.Index]);
  }
}

namespace {

// Why a frame is no picture of its own for a range; empty when it is one.
// A frame of no texture (an untextured face picked, a wall door's opening
// say, then added) would animate object texture 0, the base level's first,
// which every untextured face and many of the base level's meshes show. A
// hidden face (a floor or ceiling door's opening) has no picture at all.
std::string NoFramePicture(const tface_texture& frame, const Ttrlevel& level) {
  if (frame.Texture == 0) return " is a face without texture";
  if (frame.Texture == kHiddenTexture) return " is a hidden face";
  if (frame.ObjectTexture >= level.NumObjectTextures) {
    return " names object texture " + std::to_string(frame.ObjectTexture) + " of " +
           std::to_string(level.NumObjectTextures);
  }
  return {};
}

// The object textures of a set's frames that show a picture of the
// project's texture pages. Any other frame is left out: a range names only
// object textures the level has and that the set's own frames made.
std::vector<uint16_t> ShownFrames(const tanim_set& anim, int set, const Ttrlevel& level, TBuildReport* report) {
  std::vector<uint16_t> shown;
  const int n = std::min<int>(anim.FrameCount, kMaxAnimFrames);
  for (int f = 1; f <= n; ++f) {
    const tface_texture& frame = anim.Frames[static_cast<std::size_t>(f)];
    const std::string why = NoFramePicture(frame, level);
    if (why.empty()) {
      shown.push_back(frame.ObjectTexture);
    } else if (report != nullptr) {
      report->Note("Animated set " + std::to_string(set) + ", frame " + std::to_string(f) + why +
                   ": left out of the set");
    }
  }
  return shown;
}

}  // namespace

void WriteAnimatedRanges(const tcuarto_list& project, Ttrlevel& level, const TRoomTextureBase& base,
                         TBuildReport* report) {
  // The words after step 1's last one belong to this step: cut them before
  // appending, so that every build writes the same words.
  level.SetAnimatedTextureLength(static_cast<uint32_t>(base.AnimatedLastWord) + 1);
  const int setCount = std::clamp<int>(project.AnimSetCount, 0, kMaxAnimSets);
  std::vector<std::vector<uint16_t>> ranges;
  for (int set = 1; set <= setCount; ++set) {
    std::vector<uint16_t> shown = ShownFrames(project.AnimSets[static_cast<std::size_t>(set)], set, level, report);
    // A set left without frames adds nothing.
    if (!shown.empty()) ranges.push_back(std::move(shown));
  }
  level.AnimatedTextures[0] = static_cast<uint16_t>(base.AnimatedRangeCount + ranges.size());
  std::size_t p = base.AnimatedLastWord;
  for (const std::vector<uint16_t>& frames : ranges) {
    level.SetAnimatedTextureLength(level.NumAnimatedTextures + static_cast<uint32_t>(frames.size()) + 1);
    level.AnimatedTextures[++p] = static_cast<uint16_t>(frames.size() - 1);
    for (const uint16_t texture : frames) level.AnimatedTextures[++p] = texture;
  }
  if (level.NumAnimatedTextures < 16) level.SetAnimatedTextureLength(16);
}
