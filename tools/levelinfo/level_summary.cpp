// Summary rows of levels.
#include "level_summary.h"

namespace {

// Both variants TR1_TUB and TR2_TRG report their base game's name, and any unlisted code leaves
// the game column empty.
const char* GameName(int32_t code) {
  switch (code) {
    case TR1:
    case TR1_TUB:
      return "TR1";
    case TR2:
    case TR2_TRG:
      return "TR2";
    case TR3:
      return "TR3";
    case TR4:
      return "TR4";
    case TRC:
      return "TR5/TRC";
    default:
      return "";
  }
}

}  // namespace

// Built once on first call; the order must match LevelSummary's row, which is file, game and bytes
// followed by its 37 values.
const std::vector<std::string>& LevelSummaryColumns() {
  static const std::vector<std::string> columns{
      "file", "game", "bytes", "rooms", "room_vertices", "room_rectangles", "room_triangles",
      "room_sprites", "portals", "sectors", "room_lights", "room_statics", "floor_data_words",
      "mesh_pointers", "animations", "state_changes", "anim_dispatches", "anim_commands",
      "mesh_tree_words", "frame_words", "moveables", "static_meshes", "object_textures",
      "sprite_textures", "sprite_sequences", "animated_texture_words", "cameras",
      "flyby_cameras", "sound_sources", "boxes", "overlaps", "items", "ai_objects",
      "cinematic_frames", "demo_bytes", "sound_details", "sample_indices", "pages8", "pages16",
      "pages32"};
  return columns;
}

std::vector<std::string> LevelSummary(const Ttrlevel& L, const std::string& file, uint64_t bytes) {
  uint64_t vertices = 0, rectangles = 0, triangles = 0, sprites = 0, portals = 0, sectors = 0,
           lights = 0, statics = 0;
  // Bounded by both NumRooms and the vector's size, so a stated room count larger than the rooms
  // held never indexes past the end.
  for (uint16_t i = 0; i < L.NumRooms && i < L.Rooms.size(); ++i) {
    const troom& r = L.Rooms[i];
    // For TRC levels, geometry counts are summed over every layer block rather than taken from the
    // room's own counts.
    if (L.VersionCode == TRC) {
      // The geometry as the file stores it: in layers, before the layers
      // are merged into one vertex list.
      for (const ttr5_vertex_block& b : r.Layers.VertexBlocks) vertices += b.Count;
      for (const ttr5_rectangle_block& b : r.Layers.RectangleBlocks) rectangles += b.Count;
      for (const ttr5_triangle_block& b : r.Layers.TriangleBlocks) triangles += b.Count;
    } else {
      vertices += r.NumVertices;
      rectangles += r.NumRectangles;
      triangles += r.NumTriangles;
    }
    sprites += r.NumSprites;
    portals += r.NumPortals;
    // Widened to 64 bits before multiplying; a 20 by 30 room gives 600 sectors.
    sectors += uint64_t{r.NumXSectors} * r.NumZSectors;
    lights += r.NumLights;
    statics += r.NumStatics;
  }
  const int32_t code = L.VersionCode;
  const bool modern = code >= TR4;
  // Only levels below TR4 report pages8, and pages16 further needs TR2 or later, so a TR1 level
  // shows 0 in pages16.
  const uint64_t pages8 = modern ? 0 : L.NumPages;
  const uint64_t pages16 = code >= TR2 && !modern ? L.NumPages : 0;
  // Each byte size is divided separately and remainders dropped, so a Pages32Size of 786432 gives
  // 3.
  const uint64_t pages32 = modern ? uint64_t{L.Pages32Size} / 262144 + L.PagesMiscSize / 262144 : 0;
  // NumAIObjects fills ai_objects for codes at or above TR4, and cinematic_frames for the rest.
  const uint64_t values[] = {
      L.NumRooms, vertices, rectangles, triangles, sprites, portals, sectors, lights, statics,
      L.NumFloorData, L.NumMeshPointers, L.NumAnimations, L.NumStateChanges,
      L.NumAnimDispatches, L.NumAnimCommands, L.NumMeshTrees, L.NumFrames, L.NumMoveables,
      L.NumStaticMeshes, L.NumObjectTextures, L.NumSpriteTextures, L.NumSpriteSequences,
      L.NumAnimatedTextures, L.NumCameras, L.NumFlybyCameras, L.NumSoundSources, L.NumBoxes,
      L.NumOverlaps, L.NumItems, modern ? L.NumAIObjects : 0u, modern ? 0u : L.NumAIObjects,
      L.NumDemoData, L.NumSoundDetails, L.NumSampleIndices, pages8, pages16, pages32};
  std::vector<std::string> row{file, GameName(code), std::to_string(bytes)};
  for (uint64_t v : values) row.push_back(std::to_string(v));
  return row;
}

// An empty vector yields an empty string, and tabs inside values are not escaped.
std::string JoinTabs(const std::vector<std::string>& values) {
  std::string line;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i != 0) line += '\t';
    line += values[i];
  }
  return line;
}
