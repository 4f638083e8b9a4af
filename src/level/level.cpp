// Construction, count setters and table helpers of the level model.
#include "level/level.h"

#include <algorithm>

namespace {

template <class T>
void ResizeExact(std::vector<T>& v, std::size_t n) {
  v.resize(n);
  if (n == 0) v.shrink_to_fit();
}

bool Contains(std::string_view path, std::string_view a, std::string_view b) {
  return path.find(a) != std::string_view::npos || path.find(b) != std::string_view::npos;
}

}  // namespace

int32_t LevelVersionCode(uint32_t word, std::string_view path) {
  switch (word) {
    case 0x20:
      return Contains(path, ".TUB", ".tub") ? TR1_TUB : TR1;
    case 0x2D:
      return Contains(path, ".TRG", ".trg") ? TR2_TRG : TR2;
    case 0xFF080038u:
    case 0xFF180038u:
      return TR3;
    case 0x00345254u:
    case 0xFFFFFFF0u:
      return Contains(path, ".TRC", ".trc") ? TRC : TR4;
    default:
      return 0;
  }
}

Ttrlevel::Ttrlevel() = default;
Ttrlevel::~Ttrlevel() = default;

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
