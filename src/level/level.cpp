// Construction, count setters and table helpers of the level model.
#include "level/level.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "foundation/binio.h"
#include "platform/file/safefile.h"

namespace {

// resize keeps the entries below n and value-initialises new ones; at zero the spare capacity is
// also asked to be released.
template <class T>
void ResizeExact(std::vector<T>& v, std::size_t n) {
  v.resize(n);
  if (n == 0) v.shrink_to_fit();
}

// The marker, in small letters, that a file name holds to make a file of
// this first word another game's; empty for words without one.
std::string_view MarkerOf(uint32_t word) {
  switch (word) {
    case 0x20: return ".tub";
    case 0x2D: return ".trg";
    case 0x00345254u:
    case 0xFFFFFFF0u: return ".trc";
    default: return {};
  }
}

std::string Capitals(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
  return out;
}

// The spelling of the marker the file name holds (small or capital letters),
// or empty.
std::string HeldMarker(uint32_t word, std::string_view fileName) {
  // The small spelling is tried first, then the capital one; a mixed spelling such as ".Tub"
  // matches neither.
  const std::string_view small = MarkerOf(word);
  if (small.empty()) return {};
  if (fileName.find(small) != std::string_view::npos) return std::string(small);
  const std::string capital = Capitals(small);
  return fileName.find(capital) != std::string_view::npos ? capital : std::string();
}

}  // namespace

std::string LevelGameName(int32_t code) {
  static constexpr std::array<std::string_view, 8> kNames{
      "", "TR1", "TR1 (.tub)", "TR2", "TR2 (.trg)", "TR3", "TR4", "TRC"};
  return code >= 0 && code < 8 ? std::string(kNames[static_cast<std::size_t>(code)]) : std::string();
}

uint64_t BytesAfterLevelEnd(const Ttrlevel& level) {
  // Codes 6-7 walk the first NumSamples records of the sample block, each 4 bytes, a 32-bit length
  // and that many bytes; what is left is the answer, so 100 bytes holding one 80-byte sample leave
  // 12. A walk that runs past the block gives 0.
  if (level.VersionCode < TR4) return level.TrailingBytes;
  const std::size_t size = std::min<std::size_t>(level.SampleData.size(), level.SampleDataSize);
  TByteReader r(level.SampleData.data(), size);
  for (uint32_t i = 0; i < level.NumSamples && r.Ok(); ++i) {
    r.Skip(4);
    r.Skip(r.ReadU32());
  }
  return r.Ok() ? r.Remaining() : 0;
}

std::string LevelReadReason(std::string_view fileName, uint8_t result, std::string_view why) {
  if (result == kLevelReadOk) return {};
  // A file that cannot be opened or read comes with the whole sentence.
  const std::string lead = "Cannot read \"" + std::string(fileName) + "\": ";
  // Drops the opening that names the file, so that LevelReadRefusal, which adds it again, does not
  // name it twice; an empty reason falls back to a wording by result.
  if (why.substr(0, lead.size()) == lead) why.remove_prefix(lead.size());
  if (!why.empty()) return std::string(why);
  return result == kLevelNotALevel ? "not a level file"
         : result == kLevelDamaged ? "the file is damaged"
                                   : "the file cannot be read";
}

std::string LevelReadRefusal(std::string_view fileName, uint8_t result, std::string_view why) {
  if (result == kLevelReadOk) return {};
  return "Cannot read \"" + std::string(fileName) + "\": " + LevelReadReason(fileName, result, why);
}

std::string_view LevelFileName(std::string_view path) {
  // Only '/' separates folders here; a backslash stays part of the file name.
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

int32_t LevelVersionCode(uint32_t word, std::string_view path) {
  // The marker only chooses between the two codes of one first word: 0x20 under "x.TUB" gives
  // TR1_TUB, under "x.phd" TR1; the TR3 words ignore the name.
  const bool marked = !HeldMarker(word, LevelFileName(path)).empty();
  switch (word) {
    case 0x20:
      return marked ? TR1_TUB : TR1;
    case 0x2D:
      return marked ? TR2_TRG : TR2;
    case 0xFF080038u:
    case 0xFF180038u:
      return TR3;
    case 0x00345254u:
    case 0xFFFFFFF0u:
      return marked ? TRC : TR4;
    default:
      return 0;
  }
}

std::string_view LevelFileExtension(int32_t code) {
  // Indexed by version code; codes 3 and 5 share ".tr2".
  static constexpr std::array<std::string_view, 8> kExtensions{
      "", ".phd", ".tub", ".tr2", ".trg", ".tr2", ".tr4", ".trc"};
  return code >= 0 && code < 8 ? kExtensions[static_cast<std::size_t>(code)] : std::string_view();
}

namespace {

// Why `name` does not fit a level written as code `written` (a code with an
// extension), starting with the name; empty when it fits.
std::string NameMisfit(const Ttrlevel& level, std::string_view name, int32_t written) {
  const std::string_view extension = LevelFileExtension(written);
  const std::string_view fileName = LevelFileName(name);
  const int32_t read = LevelVersionCode(level.VersionWord, name);
  const std::size_t dot = fileName.rfind('.');
  const std::string_view last = dot == std::string_view::npos ? std::string_view() : fileName.substr(dot);
  const std::string capital = Capitals(extension);
  // A name fits when it reads back as the code written and its last extension is that code's, all
  // small or all capital: "a.tr2" and "a.TR2" fit a TR2 level, "a.Tr2" does not.
  if (read == written && (last == extension || last == capital)) return {};

  const std::string text(name);
  const std::string marker = HeldMarker(level.VersionWord, fileName);
  std::string why;
  if (read != written) {
    why = text + " would be read back as a " + LevelGameName(read) + " level, not as the " + LevelGameName(written) +
          " level written" + (marker.empty() ? "" : ": its file name holds \"" + marker + "\"") + ".";
  } else if (!marker.empty()) {
    why = text + " holds \"" + marker + "\", which makes it a " + LevelGameName(written) + " level.";
  } else {
    why = text + " does not fit a " + LevelGameName(written) + " level.";
  }
  why += " A " + LevelGameName(written) + " level's file name ends in " + std::string(extension) + " (or " + capital + ")";
  // Only a TR4 level is made another game's by a marker it must not hold;
  // for the others the marker itself chooses the code written.
  if (written == TR4) why += " and holds no \".trc\" or \".TRC\"";
  return why + ".";
}

}  // namespace

std::string LevelNameRefusal(const Ttrlevel& level, std::string_view path) {
  const int32_t written = SaveVersionCode(level, path);
  // Nothing is refused while no level is loaded or for a code without an extension.
  if (!level.IsLoaded() || LevelFileExtension(written).empty()) return {};
  std::string why = NameMisfit(level, path, written);
  if (!why.empty()) return why;
  // The file written is the one a symbolic link names: other readers find
  // the level under that name, which must fit it as well. A link to what is
  // no regular file is refused by the write itself, saying what it is.
  const std::string given(path);
  const std::string target = WriteTargetOf(given);
  // A name that is no link, or a link to something other than a regular file, needs no second
  // check here.
  if (target == given || NonRegularFileKind(target) != nullptr) return {};
  why = NameMisfit(level, target, written);
  return why.empty() ? why : given + " is a symbolic link to " + target + ": " + why;
}

Ttrlevel::Ttrlevel() = default;
Ttrlevel::~Ttrlevel() = default;

// Each setter keeps a table's vector size and its count word equal; the two forms of boxes and of
// items, and all ten zone arrays, share one count.
void Ttrlevel::SetRoomCount(uint16_t n) { ResizeExact(Rooms, n); NumRooms = n; }
void Ttrlevel::SetFloorDataLength(uint32_t n) { ResizeExact(FloorData, n); NumFloorData = n; }
void Ttrlevel::SetMeshDataLength(uint32_t n) { ResizeExact(MeshData, n); NumMeshData = n; }
void Ttrlevel::SetMeshPointerCount(uint32_t n) { ResizeExact(MeshPointers, n); NumMeshPointers = n; }
void Ttrlevel::SetAnimationTableCount(uint32_t n) { ResizeExact(Animations, n); NumAnimations = n; }
void Ttrlevel::SetStateChangeCount(uint32_t n) { ResizeExact(StateChanges, n); NumStateChanges = n; }
void Ttrlevel::SetAnimDispatchCount(uint32_t n) { ResizeExact(AnimDispatches, n); NumAnimDispatches = n; }
void Ttrlevel::SetAnimCommandLength(uint32_t n) { ResizeExact(AnimCommands, n); NumAnimCommands = n; }
void Ttrlevel::SetMeshTreeLength(uint32_t n) { ResizeExact(MeshTrees, n); NumMeshTrees = n; }
void Ttrlevel::SetFrameLength(uint32_t n) { ResizeExact(Frames, n); NumFrames = n; }
void Ttrlevel::SetMoveableCount(uint32_t n) { ResizeExact(Moveables, n); NumMoveables = n; }
void Ttrlevel::SetStaticMeshCount(uint32_t n) { ResizeExact(StaticMeshes, n); NumStaticMeshes = n; }
void Ttrlevel::SetObjectTextureCount(uint32_t n) { ResizeExact(ObjectTextures, n); NumObjectTextures = n; }
void Ttrlevel::SetSpriteTextureCount(uint32_t n) { ResizeExact(SpriteTextures, n); NumSpriteTextures = n; }
void Ttrlevel::SetSpriteSequenceCount(uint32_t n) { ResizeExact(SpriteSequences, n); NumSpriteSequences = n; }
void Ttrlevel::SetCameraCount(uint32_t n) { ResizeExact(Cameras, n); NumCameras = n; }
void Ttrlevel::SetFlybyCameraCount(uint32_t n) { ResizeExact(FlybyCameras, n); NumFlybyCameras = n; }
void Ttrlevel::SetSoundSourceCount(uint32_t n) { ResizeExact(SoundSources, n); NumSoundSources = n; }
void Ttrlevel::SetBoxCount(uint32_t n) {
  ResizeExact(BoxesTR1, n);
  ResizeExact(Boxes, n);
  NumBoxes = n;
}
void Ttrlevel::SetOverlapCount(uint32_t n) { ResizeExact(Overlaps, n); NumOverlaps = n; }
void Ttrlevel::SetZoneCount(uint32_t n) {
  for (auto& zone : Zones) ResizeExact(zone, n);
  NumZones = n;
}
void Ttrlevel::SetAnimatedTextureLength(uint32_t n) { ResizeExact(AnimatedTextures, n); NumAnimatedTextures = n; }
void Ttrlevel::SetItemCount(uint32_t n) {
  ResizeExact(ItemsTR1, n);
  ResizeExact(Items, n);
  NumItems = n;
}
void Ttrlevel::SetAIObjectCount(uint32_t n) {
  // Only the array of the current version is resized, so VersionCode must be set before the count;
  // the other array keeps its old size.
  if (VersionCode >= TR4) {
    ResizeExact(AIObjects, n);
  } else {
    ResizeExact(CinematicFrames, n);
  }
  NumAIObjects = n;
}
void Ttrlevel::SetDemoDataLength(uint32_t n) { ResizeExact(DemoData, n); NumDemoData = n; }
void Ttrlevel::SetSoundDetailCount(uint32_t n) { ResizeExact(SoundDetails, n); NumSoundDetails = n; }
void Ttrlevel::SetSampleIndexCount(uint32_t n) { ResizeExact(SampleIndices, n); NumSampleIndices = n; }

void Ttrlevel::Clear() {
  TGauge* gauge = Gauge;
  // Keep the room storage: rooms are large and a level is usually read again.
  std::vector<troom> rooms = std::move(Rooms);
  rooms.clear();
  *this = Ttrlevel();
  Rooms = std::move(rooms);
  Gauge = gauge;
}

void Ttrlevel::NumberAnimatedTextures() {
  if (NumAnimatedTextures == 0 || AnimatedTextures.empty()) return;
  const std::size_t words = AnimatedTextures.size();
  const uint32_t ranges = AnimatedTextures[0];
  std::size_t cursor = 1;
  // Word 0 is the number of ranges; each range is a word holding its length minus one, then that
  // many texture ids. So [2, 1, 7, 8, 0, 9] marks textures 7 and 8 with range 1 and texture 9 with
  // range 2. Running out of words ends the walk.
  for (uint32_t r = 1; r <= ranges && cursor < words; ++r) {
    const uint32_t n = static_cast<uint32_t>(AnimatedTextures[cursor]) + 1;
    for (uint32_t i = 0; i < n; ++i) {
      ++cursor;
      if (cursor >= words) return;
      const uint16_t t = AnimatedTextures[cursor];
      if (t < ObjectTextures.size()) {
        ObjectTextures[t].RangeNumber = static_cast<uint16_t>(r);
      }
    }
    ++cursor;
  }
}

void Ttrlevel::KeyTransparentTexels() {
  if (VersionCode < TR4) return;
  const std::size_t texels = std::min<std::size_t>(
      static_cast<std::size_t>(NumPages) * 65536, Pages32.size() / 4);
  uint8_t* p = Pages32.data();
  for (std::size_t i = 0; i < texels; ++i, p += 4) {
    // Pages32 is BGRA, so this tests red and blue at least 250 and green at most 5: such texels
    // become fully transparent black, every other one opaque. Only texels both counted by NumPages
    // and held are visited.
    if (p[2] >= 250 && p[1] <= 5 && p[0] >= 250) {
      p[0] = p[1] = p[2] = p[3] = 0;
    } else {
      p[3] = 255;
    }
  }
}

bool Ttrlevel::IsTriangleTexture(uint32_t id) const {
  if (id >= ObjectTextures.size()) return false;
  const tobject_texture_corner& c = ObjectTextures[id].Corners[3];
  return (c.XPixel == 0 && c.YPixel == 0) || (c.XFraction == 0 && c.YFraction == 0);
}
