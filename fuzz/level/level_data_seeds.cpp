// level_data_seeds OUTDIR
// Writes the seeds of level_data_fuzzer into OUTDIR: for each real TR4 and
// TRC level file its level data as stored (the TR4 chunk inflated, the TRC
// block), and a small copy of it with the first two rooms and at most 64
// entries of each table, written by the level writer. Mutations of the
// small copies run many times faster than those of a whole level's data.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/binio.h"
#include "level/level_data.h"
#include "platform/file/safefile.h"
#include "support/levels_dir.h"

namespace {

constexpr uint32_t kMostEntries = 64;

void Trim(Ttrlevel& L) {
  L.SetRoomCount(std::min<uint16_t>(L.NumRooms, 2));
  const std::pair<uint32_t, void (Ttrlevel::*)(uint32_t)> tables[] = {
      {L.NumFloorData, &Ttrlevel::SetFloorDataLength},
      {L.NumMeshData, &Ttrlevel::SetMeshDataLength},
      {L.NumMeshPointers, &Ttrlevel::SetMeshPointerCount},
      {L.NumAnimations, &Ttrlevel::SetAnimationTableCount},
      {L.NumStateChanges, &Ttrlevel::SetStateChangeCount},
      {L.NumAnimDispatches, &Ttrlevel::SetAnimDispatchCount},
      {L.NumAnimCommands, &Ttrlevel::SetAnimCommandLength},
      {L.NumMeshTrees, &Ttrlevel::SetMeshTreeLength},
      {L.NumFrames, &Ttrlevel::SetFrameLength},
      {L.NumMoveables, &Ttrlevel::SetMoveableCount},
      {L.NumStaticMeshes, &Ttrlevel::SetStaticMeshCount},
      {L.NumObjectTextures, &Ttrlevel::SetObjectTextureCount},
      {L.NumSpriteTextures, &Ttrlevel::SetSpriteTextureCount},
      {L.NumSpriteSequences, &Ttrlevel::SetSpriteSequenceCount},
      {L.NumCameras, &Ttrlevel::SetCameraCount},
      {L.NumFlybyCameras, &Ttrlevel::SetFlybyCameraCount},
      {L.NumSoundSources, &Ttrlevel::SetSoundSourceCount},
      {L.NumBoxes, &Ttrlevel::SetBoxCount},
      {L.NumOverlaps, &Ttrlevel::SetOverlapCount},
      {L.NumItems, &Ttrlevel::SetItemCount},
      {L.NumAIObjects, &Ttrlevel::SetAIObjectCount},
      {L.NumDemoData, &Ttrlevel::SetDemoDataLength},
      {L.NumSoundDetails, &Ttrlevel::SetSoundDetailCount},
      {L.NumSampleIndices, &Ttrlevel::SetSampleIndexCount},
  };
  for (const auto& [count, setter] : tables) (L.*setter)(std::min(count, kMostEntries));
  L.SetZoneCount(L.NumBoxes);
  // No pages and no samples: only the level data is wanted.
  L.NumPages = 0;
  L.PageBytes = 0;
  L.Pages32.clear();
  L.Pages16.clear();
  L.PagesMisc.clear();
  L.PagesMiscSize = 0;
  L.NumSamples = 0;
  L.SampleData.clear();
  L.SampleDataSize = 0;
}

// The level data of a small copy of the level; checked to read back.
bool SmallLevelData(const std::string& path, int32_t code, std::vector<uint8_t>& out) {
  Ttrlevel level;
  if (level.LoadFromFile(path) != kLevelReadOk) return false;
  Trim(level);
  std::vector<uint8_t> file;
  Ttrlevel check;
  return level.SaveToBuffer(path, file) == kLevelSaveOk && ExtractLevelData(file, code, out) &&
         LoadLevelData(check, out, code) == kLevelReadOk;
}

bool Write(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  if (SafeReplaceFile(path.string(), bytes)) return true;
  std::fprintf(stderr, "%s: cannot write\n", path.string().c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: level_data_seeds OUTDIR\n");
    return 2;
  }
  const std::filesystem::path out_dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(out_dir, ec);
  int written = 0;
  for (const auto& entry : std::filesystem::directory_iterator(RealLevelsDir(), ec)) {
    const std::string path = entry.path().string();
    std::vector<uint8_t> file;
    if (!entry.is_regular_file() || !ReadWholeFile(path, file) || file.size() < 4) continue;
    const int32_t code = LevelVersionCode(TByteReader(file).ReadU32(), path);
    if (code != TR4 && code != TRC) continue;
    const std::string name = entry.path().filename().string();
    std::vector<uint8_t> data, small;
    if (!ExtractLevelData(file, code, data) || !SmallLevelData(path, code, small)) {
      std::fprintf(stderr, "%s: its level data cannot be taken\n", path.c_str());
      return 1;
    }
    if (!Write(out_dir / (name + ".data"), data) || !Write(out_dir / (name + ".small.data"), small)) return 1;
    ++written;
  }
  if (written == 0) {
    std::fprintf(stderr, "no TR4 or TRC level in %s\n", RealLevelsDir().c_str());
    return 1;
  }
  return 0;
}
