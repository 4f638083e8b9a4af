// Reads arbitrary bytes as a level file under a name of each naming rule,
// and writes and re-reads what reads as a level.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "level/level.h"
#include "level/mesh_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // The first name gives codes 1, 3, 5 and 6; the second 2, 4, 5 and 7.
  for (const char* name : {"fuzz.phd", "fuzz.tub.trg.trc"}) {
    Ttrlevel level;
    if (level.LoadFromMemory(data, size, name) != kLevelReadOk) continue;
    Tmesh_list meshes;
    Ttrlevel::ParseMeshes(meshes, level, 0);
    Ttrlevel::StoreMeshes(meshes, level);
    // Compressed layouts are left out: deflating their pages at level 9
    // would dominate every run.
    if (level.VersionCode >= TR4) continue;
    std::vector<uint8_t> bytes;
    if (level.SaveToBuffer(name, bytes) != kLevelSaveOk) continue;
    Ttrlevel again;
    if (again.LoadFromMemory(bytes.data(), bytes.size(), name) != kLevelReadOk) __builtin_trap();
  }
  return 0;
}
