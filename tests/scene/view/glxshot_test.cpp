// glxshot end to end: projects written here, drawn off-screen into PNG files
// and compared with small golden pictures; and its failures.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "foundation/process.h"
#include "picture_compare.h"
#include "scene/project_file.h"
#include "scene/room_ops.h"
#include "support/closed_folder.h"
#include "support/damaged_levels.h"
#include "support/hostile_target.h"
#include "support/levels_dir.h"

namespace {

constexpr int kWidth = 160, kHeight = 120;

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gloamix-glxshot-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

std::unique_ptr<tcuarto_list> OneRoomProject(uint16_t width, uint16_t depth, uint16_t height) {
  auto p = std::make_unique<tcuarto_list>();
  p->RoomCount = 1;
  p->Rooms.resize(2);
  p->CurrentRoom = 1;
  tcuarto& r = p->Rooms[1];
  r.Width = width;
  r.Depth = depth;
  r.Height = height;
  r.AmbientColour = 0x808080;
  r.AmbientLevel = 8;
  r.EndMark = kEndMark;
  ResetRoom(r);
  return p;
}

tcuarto_sector& At(tcuarto_list& p, int c, int r) {
  return p.Rooms[1].Sectors[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)];
}

// Slopes, splits with a diagonal wall, a raised block, a border door and
// every sector flag colour of the solid display.
void Features(tcuarto_list& p) {
  At(p, 2, 2).FloorShape = {4, 0, 0, 0};
  At(p, 3, 2).FloorSplit = 1;
  At(p, 3, 2).FloorShape = {15, 0, 0, 0};
  At(p, 4, 2).FloorSplit = 2;
  At(p, 4, 2).FloorShape = {0, 0, 3, 2};
  At(p, 5, 3).Floor = 2;
  At(p, 1, 4).WallDoorRoom = 1;
  At(p, 1, 4).Floor = 0;
  At(p, 2, 5).ClimbFront = 1;
  At(p, 3, 5).StepSound = 0x02;
  At(p, 4, 5).StepSound = 0x10;
  At(p, 5, 5).StepSound = 0x20;
  At(p, 6, 5).Death = 1;
  At(p, 6, 6).Monkey = 1;
  At(p, 2, 6).Ceiling = 1;
}

std::string Glxshot() { return GLXSHOT_PATH; }

std::vector<char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return {};
  std::vector<char> bytes(static_cast<std::size_t>(in.tellg()));
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

struct TShotRun {
  int Code = -1;
  std::string Err;
};

// Runs glxshot (behind the words of prefix, when given) and collects its
// standard error.
TShotRun RunGlxshot(const std::vector<std::string>& args, const std::vector<std::string>& prefix = {},
                    const std::string& program = Glxshot()) {
  std::vector<std::string> command = prefix;
  command.push_back(program);
  command.insert(command.end(), args.begin(), args.end());
  testing::internal::CaptureStderr();
  TShotRun run;
  run.Code = RunAndWait(command[0], std::vector<std::string>(command.begin() + 1, command.end()));
  run.Err = testing::internal::GetCapturedStderr();
  return run;
}

struct Shot {
  const char* name;
  std::function<std::unique_ptr<tcuarto_list>()> make;
  std::vector<std::string> options;
  bool needsLevels;
};

class GlxshotGolden : public testing::TestWithParam<Shot> {};

TEST_P(GlxshotGolden, MatchesItsPicture) {
  const Shot& shot = GetParam();
  if (shot.needsLevels && !std::filesystem::exists(RealLevelPath("tr4-test.tr4"))) {
    GTEST_SKIP() << "no real levels at " << RealLevelsDir();
  }
  TempFolder folder;
  auto project = shot.make();
  int counter = 0;
  std::string error;
  ASSERT_TRUE(SaveProject(*project, folder.File("p.glx"), 0, 1, counter, &error)) << error;
  ASSERT_TRUE(WriteCheckerPicture(folder.File("checker.png")));
  std::vector<std::string> args = {"--size", std::to_string(kWidth) + "x" + std::to_string(kHeight), "--view", "35,20"};
  for (const std::string& o : shot.options) {
    std::string a = o;
    if (a.rfind("LEVELS/", 0) == 0) a = RealLevelPath(a.substr(7));
    if (a == "CHECKER") a = folder.File("checker.png");
    args.push_back(a);
  }
  args.push_back(folder.File("p.glx"));
  args.push_back(folder.File("out.png"));
  ASSERT_EQ(RunAndWait(Glxshot(), args), 0) << shot.name;
  int w = 0, h = 0;
  ASSERT_TRUE(PictureSize(folder.File("out.png"), w, h));
  EXPECT_EQ(w, kWidth);
  EXPECT_EQ(h, kHeight);
  const std::string golden = std::string(GLOAMIX_SCENE_GOLDEN_DIR) + "/" + shot.name + ".png";
  if (std::getenv("GLOAMIX_UPDATE_GOLDEN")) {
    std::filesystem::copy_file(folder.File("out.png"), golden, std::filesystem::copy_options::overwrite_existing);
    return;
  }
  const int differing = DifferingPixels(folder.File("out.png"), golden, 8, error);
  ASSERT_GE(differing, 0) << golden << ": " << error << " (GLOAMIX_UPDATE_GOLDEN=1 writes it)";
  // Rasterisers may differ on a few edge pixels.
  EXPECT_LE(differing, kWidth * kHeight / 200) << shot.name;
}

std::unique_ptr<tcuarto_list> ResetRoom6() { return OneRoomProject(6, 6, 3); }

std::unique_ptr<tcuarto_list> FeatureRoom() {
  auto p = OneRoomProject(8, 8, 4);
  Features(*p);
  return p;
}

std::unique_ptr<tcuarto_list> TexturedRoom() {
  auto p = OneRoomProject(6, 6, 3);
  for (int c = 1; c <= 6; ++c) {
    for (int r = 1; r <= 6; ++r) {
      tcuarto_sector& s = At(*p, c, r);
      s.FloorFace.Texture = 1;
      s.FloorFace.UV = {tuv{0, 0}, tuv{0.5f, 0}, tuv{0.5f, 0.5f}, tuv{0, 0.5f}};
      s.FloorFace.Rotation = static_cast<uint8_t>(c + r);
      for (tface_texture& f : s.WallFaces) {
        f.Texture = 1;
        f.UV = {tuv{0.5f, 0.5f}, tuv{1, 0.5f}, tuv{1, 1}, tuv{0.5f, 1}};
      }
    }
  }
  return p;
}

// Objects of a TR4 base level in the middle of a 7 x 7 room: items of the
// catalogue entries 0 (Lara) and the ornament of static mesh 0, and one of
// each marker.
std::unique_ptr<tcuarto_list> ObjectRoom() {
  auto p = OneRoomProject(7, 7, 4);
  p->ItemCount = 1;
  tproject_item& lara = p->Items[1];
  lara.Room = 1;
  lara.Column = 3;
  lara.Row = 4;
  lara.Moveable = 0;
  lara.Orientation = 2;
  tcuarto& room = p->Rooms[1];
  room.OrnamentCount = 1;
  room.Ornaments[1] = {0, 3, 5, 0, 0, 0, 0, 0, 0xFFFFFF, -1};
  room.LightCount = 1;
  room.Lights[1].Column = 4;
  room.Lights[1].Row = 3;
  room.Lights[1].Height = 4;
  room.Lights[1].FallOff = 2;
  room.Lights[1].AffectFaces = 1;
  room.Lights[1].Colour = 0x00C0FF;
  room.Lights[1].Brightness = 12;
  room.AmbientLevel = 20;
  p->CameraCount = 2;
  p->Cameras[1] = {0, 1, 2, 2, 4, 0, 0};
  p->Cameras[2] = {1, 1, 6, 2, 4, 0, 0};
  p->FlybyCount = 1;
  p->Flybys[1].Room = 1;
  p->Flybys[1].Column = 5;
  p->Flybys[1].Row = 5;
  p->Flybys[1].Height = 6;
  p->Flybys[1].Yaw = 45;
  p->SoundCount = 1;
  p->Sounds[1] = {1, 2, 6, 0, 0, 0, {}};
  p->StartSector = {1, 6, 6};
  return p;
}

// One moveable in the middle of the smallest room, seen nearly level.
std::unique_ptr<tcuarto_list> MoveableRoom() {
  auto p = OneRoomProject(3, 3, 2);
  p->ItemCount = 1;
  tproject_item& lara = p->Items[1];
  lara.Room = 1;
  lara.Column = 2;
  lara.Row = 2;
  lara.Moveable = 0;
  lara.Orientation = 7;
  return p;
}

const Shot kShots[] = {
    {"reset_room", ResetRoom6, {}, false},
    {"room_features", FeatureRoom, {}, false},
    {"textured_room", TexturedRoom, {"--texture", "CHECKER"}, false},
    {"objects_items", ObjectRoom, {"--base", "LEVELS/tr4-test.tr4", "--mode", "items"}, true},
    {"objects_lights", ObjectRoom, {"--base", "LEVELS/tr4-test.tr4", "--mode", "Lights", "--lighting"}, true},
    {"objects_cameras", ObjectRoom, {"--base", "LEVELS/tr4-test.tr4", "--mode", "cameras"}, true},
    {"objects_flyby", ObjectRoom, {"--base", "LEVELS/tr4-test.tr4", "--mode", "flybycameras"}, true},
    {"objects_sound", ObjectRoom, {"--base", "LEVELS/tr4-test.tr4", "--mode", "soundsources"}, true},
    {"trc_moveable", MoveableRoom, {"--base", "LEVELS/trc-test.trc", "--view", "10,0"}, true},
};

INSTANTIATE_TEST_SUITE_P(Pictures, GlxshotGolden, testing::ValuesIn(kShots),
                         [](const testing::TestParamInfo<Shot>& param) { return std::string(param.param.name); });

TEST(Glxshot, FailsWithoutWritingAPicture) {
  TempFolder folder;
  auto project = OneRoomProject(4, 4, 2);
  int counter = 0;
  ASSERT_TRUE(SaveProject(*project, folder.File("p.glx"), 0, 1, counter));
  std::filesystem::path corrupt = folder.File("bad.glx");
  {
    FILE* f = std::fopen(corrupt.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("not a project", f);
    std::fclose(f);
  }
  const std::string out = folder.File("out.png");
  const std::vector<std::vector<std::string>> cases = {
      {},                                                             // no arguments
      {folder.File("p.glx")},                                         // no output
      {"--size", "0x10", folder.File("p.glx"), out},                  // no area
      {"--size", "big", folder.File("p.glx"), out},
      {"--frobnicate", folder.File("p.glx"), out},                    // unknown option
      {"--mode", "dance", folder.File("p.glx"), out},                 // unknown mode
      {folder.File("missing.glx"), out},                              // no project
      {corrupt.string(), out},                                        // not a project
      {"--room", "2", folder.File("p.glx"), out},                     // no such room
      {"--base", folder.File("missing.tr4"), folder.File("p.glx"), out},
      {"--texture", folder.File("missing.png"), folder.File("p.glx"), out},
      {folder.File("p.glx"), folder.File("no/such/folder/out.png")},  // cannot write
  };
  for (const auto& args : cases) {
    std::string joined;
    for (const std::string& a : args) joined += a + " ";
    EXPECT_NE(RunAndWait(Glxshot(), args), 0) << joined;
    EXPECT_FALSE(std::filesystem::exists(out)) << joined;
  }
  EXPECT_EQ(RunAndWait(Glxshot(), {"--size", "32x24", folder.File("p.glx"), out}), 0);
  EXPECT_TRUE(std::filesystem::exists(out));
}

// OUT that is one of the files the picture is made from, by its name or
// through a link, is refused before anything is drawn: exit 1, the input
// named, the input as it was.
TEST(Glxshot, AnOutputOverAnInputIsRefused) {
  TempFolder folder;
  auto project = OneRoomProject(4, 4, 2);
  int counter = 0;
  const std::string glx = folder.File("p.glx"), picture = folder.File("checker.png"), base = folder.File("base.tr4");
  ASSERT_TRUE(SaveProject(*project, glx, 0, 1, counter));
  ASSERT_TRUE(WriteCheckerPicture(picture));
  std::filesystem::copy_file(RealLevelPath("tr4-test.tr4"), base);
  std::filesystem::create_symlink(base, folder.File("shot.png"));
  std::filesystem::create_hard_link(glx, folder.File("hard.png"));
  const struct {
    std::string out, what, input;
  } cases[] = {
      {glx, "project file", glx},
      {folder.File("hard.png"), "project file", glx},
      {picture, "texture picture", picture},
      {base, "base level", base},
      {folder.File("shot.png"), "base level", base},
  };
  std::vector<std::pair<std::string, std::vector<char>>> before;
  for (const auto& entry : std::filesystem::directory_iterator(folder.File(""))) {
    before.emplace_back(entry.path().string(), ReadBytes(entry.path().string()));
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.out);
    testing::internal::CaptureStderr();
    const int code = RunAndWait(Glxshot(), {"--size", "32x24", "--base", base, "--texture", picture, glx, c.out});
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1);
    EXPECT_EQ(err, "glxshot: The picture " + c.out + " is the " + c.what + " " + c.input +
                       ": glxshot would write over it. Give the picture another name.\n");
    for (const auto& [file, bytes] : before) EXPECT_EQ(ReadBytes(file), bytes) << file;
  }
}

// OUT that is a side file of the program's folder (a view texture, the
// moveable catalogue, the help files, the settings, the program itself), by
// its name or through a link, is refused as an input is, before anything is
// drawn: exit 1, the file named, and the file as it was. The program runs
// from a folder of its own here, with a copy of the side files.
TEST(Glxshot, AnOutputOverASideFileOfTheProgramsFolderIsRefused) {
  TempFolder folder;
  const std::string program_folder = folder.File("program");
  std::filesystem::create_directory(program_folder);
  const std::string program = program_folder + "/glxshot";
  std::filesystem::copy_file(Glxshot(), program);
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(Glxshot()).parent_path())) {
    const std::string extension = entry.path().extension().string();
    if (entry.is_regular_file() && (extension == ".bmp" || extension == ".xml" || extension == ".txt")) {
      std::filesystem::copy_file(entry.path(), program_folder + "/" + entry.path().filename().string());
    }
  }
  std::ofstream(program_folder + "/Gloamix.ini") << "[Main]\n";
  const std::vector<std::string> sides = {"solid.bmp", "gridmap.bmp", "trcatalog.xml", "Kguide.txt", "Gloamix.ini"};
  auto project = OneRoomProject(4, 4, 2);
  int counter = 0;
  const std::string glx = folder.File("p.glx");
  ASSERT_TRUE(SaveProject(*project, glx, 0, 1, counter));
  std::filesystem::create_symlink(program_folder + "/solid.bmp", folder.File("link.png"));
  struct TCase {
    std::string out, what, file;
  };
  std::vector<TCase> cases;
  for (const std::string& side : sides) {
    cases.push_back({program_folder + "/" + side, "side file", program_folder + "/" + side});
  }
  cases.push_back({folder.File("link.png"), "side file", program_folder + "/solid.bmp"});
  cases.push_back({program, "program", program});
  std::vector<std::pair<std::string, std::vector<char>>> before;
  for (const auto& entry : std::filesystem::directory_iterator(program_folder)) {
    before.emplace_back(entry.path().string(), ReadBytes(entry.path().string()));
  }
  // Exit 1, and the message naming the file and what the picture would do.
  const auto refused = [&](const TCase& c, const std::string& would) {
    SCOPED_TRACE(c.out);
    const TShotRun run = RunGlxshot({"--size", "32x24", glx, c.out}, {}, program);
    EXPECT_EQ(run.Code, 1);
    EXPECT_EQ(run.Err, "glxshot: The picture " + c.out + " is the " + c.what + " " + c.file + ": glxshot would " +
                           would + ". Give the picture another name.\n");
  };
  for (const TCase& c : cases) refused(c, "write over it");
  for (const auto& [file, bytes] : before) EXPECT_EQ(ReadBytes(file), bytes) << file;
  // The copy draws as the program does: a picture beside the side files is
  // written, and they stay as they were.
  const TShotRun run = RunGlxshot({"--size", "32x24", glx, program_folder + "/shot.png"}, {}, program);
  EXPECT_EQ(run.Code, 0) << run.Err;
  EXPECT_EQ(run.Err, "");
  for (const auto& [file, bytes] : before) EXPECT_EQ(ReadBytes(file), bytes) << file;

  // A side file that is not there yet (the settings file before the
  // editor's first save, say) keeps its place: by its name, through a link
  // to the folder, or through a link to no file there.
  for (const char* side : {"Gloamix.ini", "trcatalog.xml"}) std::filesystem::remove(program_folder + "/" + side);
  std::filesystem::create_directory_symlink(program_folder, folder.File("programs"));
  std::filesystem::create_symlink(program_folder + "/Gloamix.ini", folder.File("dangling.png"));
  const TCase absent[] = {
      {program_folder + "/Gloamix.ini", "side file", program_folder + "/Gloamix.ini"},
      {program_folder + "/trcatalog.xml", "side file", program_folder + "/trcatalog.xml"},
      {folder.File("programs/Gloamix.ini"), "side file", program_folder + "/Gloamix.ini"},
      {folder.File("dangling.png"), "side file", program_folder + "/Gloamix.ini"},
  };
  for (const TCase& c : absent) {
    refused(c, "take its place");
    EXPECT_FALSE(std::filesystem::exists(c.file)) << c.out;
  }
  // A name the side files do not have is written.
  const TShotRun beside = RunGlxshot({"--size", "32x24", glx, program_folder + "/Gloamix.ini.png"}, {}, program);
  EXPECT_EQ(beside.Code, 0) << beside.Err;
}

// Numbers past what an option takes, the ends of the int range among them,
// give the usage message and exit 2, and nothing else on standard error (no
// sanitizer report of an overflow on the way).
TEST(Glxshot, NumbersOutOfRangeGiveTheUsage) {
  TempFolder folder;
  auto project = OneRoomProject(4, 4, 2);
  int counter = 0;
  const std::string glx = folder.File("p.glx"), out = folder.File("out.png");
  ASSERT_TRUE(SaveProject(*project, glx, 0, 1, counter));
  const std::string usage =
      "usage: glxshot [--base LEVEL] [--texture PICTURE] [--room N] [--filter TEXT] [--mode NAME] [--size WxH] "
      "[--lighting] [--view PITCH,YAW] PROJECT OUT.png\n";
  const std::string view = "glxshot: --view needs PITCH,YAW in whole degrees\n" + usage;
  const std::string size = "glxshot: --size needs WIDTHxHEIGHT (1..8192 each)\n" + usage;
  const std::string room = "glxshot: --room needs a room number\n" + usage;
  const struct {
    std::string option, value, err;
  } cases[] = {
      {"--view", "-2147483648,0", view},  {"--view", "0,-2147483648", view},
      {"--view", "2147483647,0", view},   {"--view", "0,2147483648", view},
      {"--view", "361,0", view},          {"--view", "0,-361", view},
      {"--size", "-2147483648x10", size}, {"--size", "10x-2147483648", size},
      {"--size", "2147483648x10", size},  {"--size", "8193x10", size},
      {"--room", "-2147483648", room},    {"--room", "2147483648", room},
      {"--room", "0", room},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option + " " + c.value);
    const TShotRun run = RunGlxshot({c.option, c.value, glx, out});
    EXPECT_EQ(run.Code, 2);
    EXPECT_EQ(run.Err, c.err);
    EXPECT_FALSE(std::filesystem::exists(out));
  }
  // The ends of the ranges themselves are taken.
  const TShotRun ends = RunGlxshot({"--size", "1x1", "--view", "-360,360", glx, out});
  EXPECT_EQ(ends.Code, 0) << ends.Err;
  const TShotRun far = RunGlxshot({"--size", "1x1", "--room", "2147483647", glx, out});
  EXPECT_EQ(far.Code, 1);
  EXPECT_EQ(far.Err, "glxshot: the project has no room 2147483647\n");
}

// A base level that exists but cannot be reached (in a folder this user may
// not enter) is not "not found": the reader's sentence gives the system's
// reason. A damaged or foreign base level gives the reader's reason too.
TEST(Glxshot, ABaseLevelThatCannotBeReadIsRefusedWithTheReadersReason) {
  TempFolder folder;
  auto project = OneRoomProject(4, 4, 2);
  int counter = 0;
  const std::string glx = folder.File("p.glx"), out = folder.File("out.png");
  ASSERT_TRUE(SaveProject(*project, glx, 0, 1, counter));
  const std::string missing = folder.File("missing.tr4");
  const TShotRun gone = RunGlxshot({"--size", "32x24", "--base", missing, glx, out});
  EXPECT_EQ(gone.Code, 1);
  EXPECT_EQ(gone.Err, "glxshot: base level " + missing + " not found\n");

  for (const damaged_levels::TDamagedLevel& c : damaged_levels::DamagedLevels()) {
    if (!c.ForTools) continue;
    SCOPED_TRACE(c.What);
    const std::string base = folder.File(c.Name);
    std::ofstream(base, std::ios::binary).write(reinterpret_cast<const char*>(c.Bytes.data()),
                                                static_cast<std::streamsize>(c.Bytes.size()));
    const TShotRun run = RunGlxshot({"--size", "32x24", "--base", base, glx, out});
    EXPECT_EQ(run.Code, 1);
    EXPECT_NE(run.Err.find("glxshot: cannot read the base level: Cannot read \"" + base + "\": " + c.Reason + "\n"),
              std::string::npos)
        << run.Err;
    EXPECT_FALSE(std::filesystem::exists(out));
  }

  const TClosedFolder closed(folder.Path(), "base.tr4");
  if (!closed.Unavailable().empty()) GTEST_SKIP() << closed.Unavailable();
  const TShotRun run = RunGlxshot({"--size", "32x24", "--base", closed.Path(), glx, out}, closed.Prefix());
  EXPECT_EQ(run.Code, 1);
  EXPECT_NE(run.Err.find("glxshot: cannot read the base level: Cannot read \"" + closed.Path() + "\": " +
                         TClosedFolder::Reason() + "\n"),
            std::string::npos)
      << run.Err;
  EXPECT_EQ(run.Err.find("filesystem error"), std::string::npos) << run.Err;
  EXPECT_FALSE(std::filesystem::exists(out));
  // A texture picture there is refused with the reason as well.
  const TClosedFolder picture(folder.File("pictures"), "checker.png");
  const TShotRun texture = RunGlxshot({"--size", "32x24", "--texture", picture.Path(), glx, out}, picture.Prefix());
  EXPECT_EQ(texture.Code, 1);
  EXPECT_EQ(texture.Err, "glxshot: cannot open the texture picture " + picture.Path() + ": " +
                             TClosedFolder::Reason() + "\n");
}

// A room beyond the level's coordinates is drawn as nothing, with no
// overflow on the way; a room off the map whose coordinates fit is drawn as
// a room on the map is.
TEST(Glxshot, RoomsBeyondTheLevelCoordinatesDrawNothing) {
  const struct {
    const char* name;
    int32_t x, y, z;
    bool drawn;
  } cases[] = {
      {"on_map", 10, 1, 20, true},
      {"off_map", 5000, 30, -90000, true},
      {"x_2097152", 2097152, 1, 20, false},
      {"z_minus_16777216", 10, 1, -16777216, false},
      {"y_2_29", 10, 536870912, 20, false},
      {"y_minus_2_29", 10, -536870912, 20, false},
      {"at_the_ends", INT32_MAX, INT32_MAX, INT32_MIN, false},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto project = FeatureRoom();
    tcuarto& room = project->Rooms[1];
    room.X = c.x;
    room.Y = c.y;
    room.Z = c.z;
    project->StartSector = {1, 3, 3};
    int counter = 0;
    const std::string file = folder.File(std::string(c.name) + ".glx");
    ASSERT_TRUE(SaveProject(*project, file, 0, 1, counter));
    ASSERT_EQ(RunAndWait(Glxshot(), {"--size", "64x48", "--view", "35,20", file, folder.File(std::string(c.name) + ".png")}),
              0);
  }
  std::string error;
  const auto differing = [&](const char* a, const char* b) {
    return DifferingPixels(folder.File(std::string(a) + ".png"), folder.File(std::string(b) + ".png"), 8, error);
  };
  // The room off the map looks as the room on it does (rasterisers may
  // differ on a few edge pixels).
  const int offMap = differing("off_map", "on_map");
  EXPECT_GE(offMap, 0) << error;
  EXPECT_LE(offMap, 64 * 48 / 100);
  for (const auto& c : cases) {
    if (c.drawn) continue;
    EXPECT_EQ(differing(c.name, "x_2097152"), 0) << c.name << " " << error;
    EXPECT_GT(differing(c.name, "on_map"), 64 * 48 / 4) << c.name << " " << error;
  }
}

// An output name that is not a regular file, a picture the user may not
// write, or a file system with no room left: glxshot fails with the reason on
// standard error and nothing there changes (an existing picture stays, no
// temporary file is left).
class GlxshotOutputTarget : public testing::TestWithParam<TTargetCase> {};

TEST_P(GlxshotOutputTarget, IsRefusedAndLeftAsItWas) {
  const THostileTarget target(GetParam().Kind, "out.png");
  if (!target.Unavailable().empty()) GTEST_SKIP() << target.Unavailable();
  TempFolder folder;
  auto project = OneRoomProject(4, 4, 2);
  int counter = 0;
  ASSERT_TRUE(SaveProject(*project, folder.File("p.glx"), 0, 1, counter));
  // The project is open to the writer, whoever that is.
  ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod(folder.File("p.glx").c_str(), 0644), 0);
  std::vector<std::string> command = target.WriterPrefix();
  command.push_back(Glxshot());
  for (const std::string& a : {std::string("--size"), std::string("32x24"), folder.File("p.glx"), target.Path()})
    command.push_back(a);
  testing::internal::CaptureStderr();
  const int code = RunAndWait(command[0], std::vector<std::string>(command.begin() + 1, command.end()));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 1);
  EXPECT_NE(err.find(target.Reason()), std::string::npos) << err;
  EXPECT_NE(err.find(target.Named()), std::string::npos) << err;
  EXPECT_EQ(target.Untrue(err), "") << err;
  EXPECT_EQ(target.Changes(), "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, GlxshotOutputTarget, testing::ValuesIn(kTargetCases), TargetCaseName);

// A picture name of the file system's full 255 bytes is written like any
// other.
TEST(Glxshot, APictureNameOf255BytesIsWritten) {
  TempFolder folder;
  auto project = OneRoomProject(4, 4, 2);
  int counter = 0;
  ASSERT_TRUE(SaveProject(*project, folder.File("p.glx"), 0, 1, counter));
  const std::string out = folder.File(std::string(251, 'n') + ".png");
  testing::internal::CaptureStderr();
  const int code = RunAndWait(Glxshot(), {"--size", "32x24", folder.File("p.glx"), out});
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 0) << err;
  EXPECT_GT(std::filesystem::file_size(out), 0u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2) << "no temporary file left";
}

// A dangling link as the picture's name is followed as cp follows it: the
// picture is written to the file the link names, and the link stays.
TEST(Glxshot, ADanglingLinkAsThePictureIsFollowedAndKept) {
  const THostileTarget target(TTargetKind::DanglingLink, "out.png");
  TempFolder folder;
  auto project = OneRoomProject(4, 4, 2);
  int counter = 0;
  ASSERT_TRUE(SaveProject(*project, folder.File("p.glx"), 0, 1, counter));
  testing::internal::CaptureStderr();
  const int code = RunAndWait(Glxshot(), {"--size", "32x24", folder.File("p.glx"), target.Path()});
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 0) << err;
  EXPECT_EQ(target.Changes(target.LinkTargetName()), "");
  EXPECT_GT(std::filesystem::file_size(target.LinkTarget()), 0u);
}

}  // namespace
