// A wall door and a floor door made by the door commands, the project saved
// and built by the glxbuild program on a real base level: the level read
// back has a portal each way for each door.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "build_projects.h"
#include "editor/doors/door_editor.h"
#include "editor/sector/editor_state.h"
#include "editor/sector/sector_editor.h"
#include "level/level.h"
#include "recording_input.h"
#include "scene/room_ops.h"
#include "support/levels_dir.h"

extern char** environ;

namespace {

int RunGlxbuild(std::vector<std::string> args)
{
  args.insert(args.begin(), GLXBUILD_PROGRAM);
  std::vector<char*> raw;
  for (std::string& a : args) raw.push_back(a.data());
  raw.push_back(nullptr);
  // The build's log goes nowhere; the level read back is what is checked.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int started = posix_spawn(&pid, raw[0], &actions, nullptr, raw.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// The rooms (0-based) a room's portals lead to.
std::multiset<int> PortalTargets(const troom& room)
{
  std::multiset<int> targets;
  for (uint16_t p = 0; p < room.NumPortals; ++p) targets.insert(room.Portals[p].AdjoiningRoom);
  return targets;
}

TEST(DoorGlxbuild, DoorsMadeByTheCommandsGiveAPortalEachWay)
{
  TBuildProject made;
  for (TBuildProject& b : MakeBuildProjects())
    if (b.Name == "door") made = std::move(b);
  ASSERT_EQ(made.Project.RoomCount, 2);
  tcuarto_list& p = made.Project;
  // Rooms 1 (5 x 4 at X 10) and 2 (4 x 4 at X 13) side by side: their door
  // is taken away and made again by Door; a third room goes below room 1.
  for (int r : {1, 2})
    for (auto& column : p.Rooms[static_cast<size_t>(r)].Sectors)
      for (tcuarto_sector& s : column) s.WallDoorRoom = 0;
  p.Rooms[1].Sectors[5][2].Floor = 3;
  p.Rooms[2].Sectors[1][2].Floor = 3;
  p.RoomCount = 3;
  tcuarto& below = p.Rooms[3];
  below = p.Rooms[1];
  below.Y = p.Rooms[1].Y - below.Height;
  below.Name.assign("below");

  input_test::TLog log;
  tr_scene scene;
  scene.Project = &p;
  input_test::TRecordingView view{log};
  input_test::TRecordingHost host{log};
  TViewInput input(scene, p, view, host);
  TSectorEditor sectors(p, scene, input, view, host);
  TDoorEditor doors(p, scene, input, view, host, sectors);
  std::vector<std::string> messages;
  doors.Hooks.ShowMessage = [&](const std::string& text) { messages.push_back(text); };
  sectors.CurrentTexturePage = 0;
  p.CurrentRoom = 1;
  p.NeighbourRoom = 2;
  input.SelectedBlock = {5, 2, 5, 3};
  doors.Door();
  p.NeighbourRoom = 3;
  input.SelectedBlock = {2, 2, 4, 3};
  doors.Door();
  ASSERT_TRUE(messages.empty()) << messages[0];

  TTestFolder folder;
  WriteTestPicture(folder.File("tex.bmp"), 256, 512);
  const std::string project = folder.File("doors.glx");
  ASSERT_TRUE(SaveBuildProject(p, project));
  const std::string out = folder.File("doors.tr4");
  ASSERT_EQ(RunGlxbuild({"--base", RealLevelPath("tr4-test.tr4"), "--texture", folder.File("tex.bmp"), project, out}),
            0);
  Ttrlevel level;
  ASSERT_EQ(level.LoadFromFile(out), kLevelReadOk);
  ASSERT_EQ(level.NumRooms, 3);
  EXPECT_EQ(PortalTargets(level.Rooms[0]), (std::multiset<int>{1, 2}));
  EXPECT_EQ(PortalTargets(level.Rooms[1]), (std::multiset<int>{0}));
  EXPECT_EQ(PortalTargets(level.Rooms[2]), (std::multiset<int>{0}));
}

}  // namespace
