// The scene's members of the build pipeline: the room texture table, the
// per-room records of step 3 and the cropping of semi-hidden faces, each on
// the scene's project and level.
#include "builder/face_cropping.h"
#include "builder/room_records.h"
#include "builder/room_textures.h"
#include "scene/project.h"
#include "scene/scene.h"

void tr_scene::BuildRoomTextures() {
  if (Level == nullptr || Project == nullptr) return;
  TRoomTextureBase base;
  base.ObjectPageCount = ObjectPageCount;
  base.MeshTextureCount = MeshTextureCount;
  base.AnimatedLastWord = AnimatedWordCount;
  base.AnimatedRangeCount = KeptRangeCount;
  BuildRoomTextureTable(*Project, *Level, base, &BuildReport);
}

void tr_scene::FixSemiHiddenFaces() {
  if (Level == nullptr || Project == nullptr) return;
  FixSemiHiddenRoomFaces(*Level, *Project, static_cast<int16_t>(MeshTextureCount), &BuildReport);
}

void tr_scene::BuildRoomRecords(int32_t r) {
  if (Level == nullptr || Project == nullptr) return;
  tcuarto_list& project = *Project;
  if (r < 1 || r > project.RoomCount || r > Level->NumRooms) return;
  tcuarto& room = project.Rooms[static_cast<std::size_t>(r)];
  FillRoomHeader(room, project.RoomCount, Level->Rooms[static_cast<std::size_t>(r - 1)]);
  BuildRoomGeometry(static_cast<uint8_t>(r));
  // The game room is looked up again after each step: steps may grow arrays.
  auto built = [&]() -> troom& { return Level->Rooms[static_cast<std::size_t>(r - 1)]; };
  if (Level->VersionCode == TRC) {
    built().LayerInfo.assign(1, ttr5_layer_info{});
    built().NumLayers = 1;
  }
  built().NumZSectors = room.Depth;
  built().NumXSectors = room.Width;
  std::size_t k = 0;
  for (int32_t x = 1; x <= room.Width; ++x) {
    for (int32_t z = 1; z <= room.Depth; ++z, ++k) {
      tcuarto_sector& s = room.Sectors[static_cast<std::size_t>(x)][static_cast<std::size_t>(z)];
      FillSectorBytes(project, room, s, built().Sectors[k]);
      AddFloorSlant(r, x, z);
      AddCeilingSlant(r, x, z);
      AddFloorSplit(r, x, z);
      AddCeilingSplit(r, x, z);
      s.ClimbBits = ClimbBitsOf(room, x, z);
      ApplyWallRule(built().Sectors[k]);
    }
  }
  BuildRoomStatics(r);
  if (room.SpotLight >= 0) AddRoomCentreLight(r);
}
