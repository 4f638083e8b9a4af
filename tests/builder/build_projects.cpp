/*
 * Builds in-memory projects for whole-build tests, the BMP picture they draw from, and the log a
 * build is expected to write. Each project starts from EmptyProject and gains rooms through
 * AddRoom, which grows the 1-based room array and gives every sector it loops over page-1 faces;
 * each case then shapes its rooms and records in its TBuildExpectation the counts that a check
 * compares with the built level. ExpectedBuildLog turns such an expectation into log lines, and
 * LogMismatch compares a real log with them, reading a trailing "#" as a decimal number and a
 * trailing "*" as any text. MakeLargeProject copies its faces from the first case of
 * MakeBuildProjects, so the order of those cases matters.
 */
#include "build_projects.h"

#include <algorithm>
#include <cstdio>

#include "level/level.h"
#include "scene/project_file.h"
#include "scene/room_ops.h"

namespace {

// Each pixel p becomes (p + 1) / 256, so x0 = 0 gives 1/256 and x1 = 63 gives 64/256 = 0.25. The
// corners run (x0,y0), (x1,y0), (x1,y1), (x0,y1).
void SetRect(tface_texture& face, uint16_t texture, int x0, int y0, int x1, int y1) {
  face.Texture = texture;
  auto c = [](int pixel) { return static_cast<float>(pixel + 1) / 256.0f; };
  face.UV = {tuv{c(x0), c(y0)}, tuv{c(x1), c(y0)}, tuv{c(x1), c(y1)}, tuv{c(x0), c(y1)}};
}

// Rooms are 1-based, and slot 0 stays a placeholder, so the new room sits at index RoomCount after
// the increment. The returned reference points into p.Rooms, so hold it only until the next
// AddRoom, which may resize the array.
tcuarto& AddRoom(tcuarto_list& p, uint16_t width, uint16_t depth, uint16_t height, int32_t x, int32_t z,
                 int32_t y) {
  ++p.RoomCount;
  // Grows only when the new index is past the end, and then adds kSpareRoomSlots extra slots so
  // the rooms that follow can reuse them.
  if (p.Rooms.size() < std::size_t{p.RoomCount} + 1) p.Rooms.resize(std::size_t{p.RoomCount} + 1 + kSpareRoomSlots);
  tcuarto& room = p.Rooms[p.RoomCount];
  // A spare slot may hold an earlier room's data, so it is cleared before the fields are set.
  room = tcuarto{};
  room.Width = width;
  room.Depth = depth;
  room.Height = height;
  room.X = x;
  room.Z = z;
  room.Y = y;
  room.AmbientLevel = 8;
  room.AmbientColour = 0x00FFFFFF;
  room.LaraLight = -1;
  room.SpotLight = -1;
  room.EndMark = kEndMark;
  // ResetRoom runs after Width and Depth are set. The texturing below covers columns 1..width and
  // rows 1..depth only.
  ResetRoom(room);
  // Textured inner floors, ceilings and lower walls on page 1.
  for (int cx = 1; cx <= width; ++cx) {
    for (int cz = 1; cz <= depth; ++cz) {
      tcuarto_sector& s = room.Sectors[static_cast<std::size_t>(cx)][static_cast<std::size_t>(cz)];
      SetRect(s.FloorFace, 1, 0, 0, 63, 63);
      SetRect(s.CeilingFace, 1, 64, 0, 127, 63);
      // Each of the 8 wall groups has kWallPieces faces. band % 4 picks one of four 64-pixel
      // strips in pixels 128..191 of page 1, so band 5 takes rows 64..127.
      for (int g = 0; g < 8; ++g) {
        for (int band = 0; band < kWallPieces; ++band) {
          SetRect(s.WallFaces[static_cast<std::size_t>(g * kWallPieces + band)], 1, 128, 64 * (band % 4),
                  191, 64 * (band % 4) + 63);
        }
      }
    }
  }
  return room;
}

// Slot 0 is the placeholder that AddRoom counts past. Item ids are handed out from 1.
tcuarto_list EmptyProject() {
  tcuarto_list p;
  p.Rooms.resize(1 + kSpareRoomSlots);
  p.StartSector = {1, 2, 2};
  p.NextItemId = 1;
  return p;
}

// Door between two rooms side by side along x with the two-sector overlap:
// room a's border column is room b's first inner column.
void JoinAlongX(tcuarto_list& p, int a, int b, int row) {
  // The two facing sectors on `row` name each other's room and get Floor 0. `row` must lie within
  // both rooms' sector arrays.
  tcuarto& ra = p.Rooms[static_cast<std::size_t>(a)];
  tcuarto& rb = p.Rooms[static_cast<std::size_t>(b)];
  tcuarto_sector& sa = ra.Sectors[ra.Width][static_cast<std::size_t>(row)];
  tcuarto_sector& sb = rb.Sectors[1][static_cast<std::size_t>(row)];
  sa.WallDoorRoom = static_cast<uint8_t>(b);
  sa.Floor = 0;
  sb.WallDoorRoom = static_cast<uint8_t>(a);
  sb.Floor = 0;
}

}  // namespace

void WriteTestPicture(const std::string& path, int32_t width, int32_t height) {
  // Each BMP row is padded to a multiple of 4 bytes: width 10 gives 30 bytes, rounded up to 32.
  // The file is the 54-byte header plus row * height.
  const int32_t row = (width * 3 + 3) / 4 * 4;
  const uint32_t size = 54 + static_cast<uint32_t>(row * height);
  std::vector<uint8_t> b(size, 0);
  // Both writers store values little-endian, low byte first.
  auto put16 = [&](std::size_t at, uint32_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
  };
  auto put32 = [&](std::size_t at, uint32_t v) {
    put16(at, v & 0xFFFF);
    put16(at + 2, v >> 16);
  };
  // These are the BMP header fields: the file size at 2, the pixel offset 54 at 10, the info
  // header size 40 at 14, width and height at 18 and 22, 1 plane at 26 and 24 bits at 28. All
  // other header bytes stay zero.
  b[0] = 'B';
  b[1] = 'M';
  put32(2, size);
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(width));
  put32(22, static_cast<uint32_t>(height));
  put16(26, 1);
  put16(28, 24);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      uint8_t* px = &b[54 + static_cast<std::size_t>(y * row + x * 3)];
      // Pixels are stored blue, green, red. Blue and green rise 4 per pixel and wrap at pixel 64.
      // Red alternates 200 and 40 in 16 x 16 checkers.
      px[0] = static_cast<uint8_t>(x * 4);
      px[1] = static_cast<uint8_t>(y * 4);
      px[2] = static_cast<uint8_t>(((x / 16) + (y / 16)) % 2 == 0 ? 200 : 40);
    }
  }
  // If the file cannot be opened, nothing is written and no error is given.
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return;
  std::fwrite(b.data(), 1, b.size(), f);
  std::fclose(f);
}

std::vector<TBuildProject> MakeBuildProjects() {
  std::vector<TBuildProject> out;
  {
    // Each block builds one case and moves it into `out`. Index 0 must stay the textured 3 x 3
    // room, because MakeLargeProject reads it.
    TBuildProject b{"room3x3", EmptyProject(), {}};
    AddRoom(b.Project, 3, 3, 3, 10, 10, 20);
    b.Expect.Rooms = 1;
    out.push_back(std::move(b));
  }
  {
    TBuildProject b{"door", EmptyProject(), {}};
    AddRoom(b.Project, 5, 4, 3, 10, 10, 20);
    // X 13 = 10 + 5 - 2 makes the rooms overlap by two sectors along x, which is the layout
    // JoinAlongX expects.
    AddRoom(b.Project, 4, 4, 3, 13, 10, 20);
    JoinAlongX(b.Project, 1, 2, 2);
    b.Expect.Rooms = 2;
    // Two portal records in total: one in each room.
    b.Expect.Portals = 2;
    out.push_back(std::move(b));
  }
  {
    TBuildProject b{"slopes", EmptyProject(), {}};
    tcuarto& room = AddRoom(b.Project, 6, 6, 4, 10, 10, 20);
    auto s = [&](int x, int z) -> tcuarto_sector& {
      return room.Sectors[static_cast<std::size_t>(x)][static_cast<std::size_t>(z)];
    };
    s(2, 2).FloorShape = {0, 2, 0, 0};    // a slope toward the back
    s(3, 2).FloorClicks = 2;              // raised by two clicks
    s(3, 3).FloorSplit = 1;               // split along one diagonal
    s(3, 3).FloorShape = {0, 0, 3, 0};
    s(4, 3).FloorSplit = 2;
    s(4, 3).FloorShape = {2, 0, 0, 0};
    s(4, 4).CeilingSplit = 1;
    s(4, 4).CeilingShape = {0, 2, 0, 0};
    s(2, 4).CeilingShape = {1, 0, 0, 0};
    s(5, 5).Floor = 1;                    // a step one unit high
    b.Expect.Rooms = 1;
    out.push_back(std::move(b));
  }
  {
    TBuildProject b{"objects", EmptyProject(), {}};
    AddRoom(b.Project, 5, 5, 3, 10, 10, 20);
    tcuarto_list& p = b.Project;
    // Items are filled from index 1, the same convention as rooms.
    p.ItemCount = 2;
    for (int i = 1; i <= 2; ++i) {
      tproject_item& item = p.Items[static_cast<std::size_t>(i)];
      item.Id = static_cast<uint32_t>(i);
      item.Room = 1;
      item.Column = static_cast<int16_t>(2 + i);
      item.Row = 3;
      item.Moveable = 0;
      // ItemsAdded below is 3 = 1 + 2 copies.
      item.Amount = static_cast<uint8_t>(i);  // 1 and 2 copies
    }
    // The next id follows the two ids used.
    p.NextItemId = 3;
    p.FlybyCount = 1;
    tproject_flyby& fly = p.Flybys[1];
    fly.Room = 1;
    fly.Column = 2;
    fly.Row = 2;
    fly.Height = 2;
    fly.Sequence = 1;
    fly.Number = 0;
    fly.Fov = 80;
    p.Triggers.emplace_back();
    p.TriggerCount = 1;
    tproject_trigger& t = p.Triggers.back();
    t.Kind = 0;
    t.Bits = 0x3E;
    t.CommandCount = 1;
    t.Commands[1] = ttrigger_command{0, 1, 0, 0};  // activate item 1
    // The sector at 3,3 gets Trigger 1, the count set just above.
    p.Rooms[1].Sectors[3][3].Trigger = 1;
    b.Expect.Rooms = 1;
    b.Expect.ItemsAdded = 3;
    b.Expect.Flybys = 1;
    b.Expect.HasTrigger = true;
    out.push_back(std::move(b));
  }
  {
    TBuildProject b{"alternate", EmptyProject(), {}};
    AddRoom(b.Project, 4, 4, 3, 10, 10, 20);
    // The partner has the same size and position as room 1. Its single raised floor click keeps it
    // different from room 1.
    tcuarto& partner = AddRoom(b.Project, 4, 4, 3, 10, 10, 20);
    b.Project.Rooms[1].AlternateRoom = 2;
    b.Project.Rooms[1].AlternateGroup = 1;
    partner.Sectors[2][2].FloorClicks = 1;
    b.Expect.Rooms = 2;
    out.push_back(std::move(b));
  }
  return out;
}

// A grid of rooms of 20 x 20 sectors, each joined to the next along x by a
// door, with a light and two items per room.
void MakeLargeProject(tcuarto_list& p, int rooms) {
  // The whole project is replaced. `rooms` must fit the uint8_t room count and keep every door
  // room number within a byte.
  p = tcuarto_list{};
  p.Rooms.resize(static_cast<std::size_t>(rooms) + 1 + kSpareRoomSlots);
  p.RoomCount = static_cast<uint8_t>(rooms);
  p.StartSector = {1, 5, 5};
  // The faces come from sector 2,2 of the first case's room, which AddRoom textured.
  const TBuildProject sample = std::move(MakeBuildProjects()[0]);
  const tcuarto_sector textured = sample.Project.Rooms[1].Sectors[2][2];
  for (int r = 1; r <= rooms; ++r) {
    tcuarto& room = p.Rooms[static_cast<std::size_t>(r)];
    room.Width = 20;
    room.Depth = 20;
    room.Height = 4;
    // There are 16 rooms to a grid row. Rooms are 20 wide and 18 apart along x, so neighbours
    // overlap by two sectors. Grid rows are 22 apart along z, so they do not touch: r = 17 gives X
    // 1, Z 23.
    room.X = 1 + ((r - 1) % 16) * 18;
    room.Z = 1 + ((r - 1) / 16) * 22;
    room.Y = 20;
    room.AmbientLevel = 10;
    room.AmbientColour = 0x00C0C0C0;
    room.LaraLight = -1;
    room.SpotLight = -1;
    ResetRoom(room);
    for (int x = 1; x <= 20; ++x) {
      for (int z = 1; z <= 20; ++z) {
        tcuarto_sector& s = room.Sectors[static_cast<std::size_t>(x)][static_cast<std::size_t>(z)];
        s.WallFaces = textured.WallFaces;
        s.FloorFace = textured.FloorFace;
        s.CeilingFace = textured.CeilingFace;
        // Inner sectors where x + z is a multiple of 7 rise one click, for example (3,4) and
        // (2,5). Columns and rows 1 and 20 are never raised.
        if ((x + z) % 7 == 0 && x > 1 && x < 20 && z > 1 && z < 20) s.FloorClicks = 1;
      }
    }
    room.LightCount = 1;
    room.Lights[1].Row = 10;
    room.Lights[1].Column = 10;
    room.Lights[1].Height = 4;
    room.Lights[1].Colour = 0x00FFFFFF;
    room.Lights[1].Brightness = 20;
    room.Lights[1].FallOff = 10;
    room.Lights[1].AffectFaces = 1;
  }
  // Doors between neighbours in a row of the grid (two-sector overlap).
  for (int r = 1; r < rooms; ++r) {
    // Room r with r % 16 == 0 ends a grid row, and room r + 1 starts the next row, so the two get
    // no door.
    if (r % 16 == 0) continue;
    tcuarto& a = p.Rooms[static_cast<std::size_t>(r)];
    tcuarto& b = p.Rooms[static_cast<std::size_t>(r + 1)];
    // The door is three sectors wide, on rows 5..7 of column 20 in room a and column 1 in room b.
    for (int z = 5; z <= 7; ++z) {
      a.Sectors[20][static_cast<std::size_t>(z)].WallDoorRoom = static_cast<uint8_t>(r + 1);
      a.Sectors[20][static_cast<std::size_t>(z)].Floor = 0;
      b.Sectors[1][static_cast<std::size_t>(z)].WallDoorRoom = static_cast<uint8_t>(r);
      b.Sectors[1][static_cast<std::size_t>(z)].Floor = 0;
    }
  }
  // The item count is capped at kMaxItems. Items 2i - 1 and 2i stand in room i, at column 10 for
  // odd i and column 4 for even i: i = 3 gives room 2, column 10.
  p.ItemCount = static_cast<int16_t>(std::min(2 * rooms, kMaxItems));
  for (int i = 1; i <= p.ItemCount; ++i) {
    tproject_item& item = p.Items[static_cast<std::size_t>(i)];
    item.Id = static_cast<uint32_t>(i);
    item.Room = static_cast<int16_t>((i + 1) / 2);
    item.Column = static_cast<int16_t>(4 + 6 * (i % 2));
    item.Row = 12;
    item.Moveable = 0;
  }
}

void MakeDistinctFacesProject(tcuarto_list& p, int faces) {
  constexpr int kInner = 18;  // inner sectors a side
  // Each inner sector shows a floor and a ceiling face, so one room holds 2 * 18 * 18 = 648 faces.
  // `rooms` rounds up and is at least 1: 1000 faces need 2 rooms.
  constexpr int kPerRoom = 2 * kInner * kInner;
  const int rooms = std::max(1, (faces + kPerRoom - 1) / kPerRoom);
  p = EmptyProject();
  for (int r = 0; r < rooms; ++r) {
    // Rooms are 20 wide and placed 24 apart, eight to a row, so they never overlap. Every face is
    // then set to texture 0 before the chosen faces are textured.
    tcuarto& room = AddRoom(p, kInner + 2, kInner + 2, 3, 1 + (r % 8) * 24, 1 + (r / 8) * 24, 20);
    for (auto& column : room.Sectors) {
      for (tcuarto_sector& s : column) {
        for (tface_texture& f : s.WallFaces) f.Texture = 0;
        s.FloorFace.Texture = 0;
        s.CeilingFace.Texture = 0;
      }
    }
  }
  // Face k: room k / kPerRoom, then floors before ceilings, sector by sector.
  for (int k = 0; k < faces; ++k) {
    // For k = 700: room 2, n = 52, the floor of sector 52, which is column 2 + 52 / 18 = 4 and row
    // 2 + 52 % 18 = 18. n from 324 to 647 selects ceilings.
    tcuarto& room = p.Rooms[static_cast<std::size_t>(1 + k / kPerRoom)];
    const int n = k % kPerRoom;
    const int sector = n % (kInner * kInner);
    tcuarto_sector& s =
        room.Sectors[static_cast<std::size_t>(2 + sector / kInner)][static_cast<std::size_t>(2 + sector % kInner)];
    // Face k takes the 2 x 2 pixel rectangle at (2 * (k % 128), 2 * (k / 128 % 128)): k = 130
    // gives x 4, y 2. The positions repeat after 128 * 128 = 16384 faces.
    const int x = 2 * (k % 128), y = 2 * ((k / 128) % 128);
    SetRect(n < kInner * kInner ? s.FloorFace : s.CeilingFace, 1, x, y, x + 1, y + 1);
  }
}

bool SaveBuildProject(tcuarto_list& project, const std::string& file) {
  int counter = 1;
  return SaveProject(project, file, 0, 0, counter);
}

std::vector<std::string> ExpectedBuildLog(const std::string& out, const TBuildExpectation& e, int32_t versionCode,
                                          int32_t roomPages, bool firstBuild) {
  // These are the lines every build writes. The TRC layer line and the flyby note are inserted
  // only in the cases checked below.
  std::vector<std::string> lines{
      "Building new level " + out,
      " ",
      "Base level: *",
      firstBuild ? "Adding Textures from movables,ornaments and sprites..."
                 : "Textures from movables,ornaments and sprites already added...skiping this process.",
      "Total Textures pages added for objects:#",
      "Total Textures pages added for Rooms:" + std::to_string(roomPages),
      "Total Textures pages:#",
      "Total texture Ids for meshes:#",
      "Building rooms texture table...",
      "Total Textures Id for rooms:#",
      "Total Textures Id built:#",
      "generating rooms's meshes & colisional data...",
      "Cleaning and Fixing Up semi-hiden room faces...",
      "Fixing Rotated and animated Faces...",
      "building boxes...",
      "Total Boxes used in level------>#",
      "Total Overlaps used in level--->#",
      "Building Portals, adding step sounds...",
      "Adding default Lara item...",
      "Converting data...",
  };
  if (versionCode == TRC) lines.push_back("building TR5 layer...");
  const std::vector<std::string> rest{
      "Adding Lights...",
      "Adding Items...",
      "Total Items added:" + std::to_string(1 + e.ItemsAdded),
      "Adding Cameras & Sinks...",
      "Total Cameras & Sinks added:0",
      "Adding Flyby Cameras...",
  };
  lines.insert(lines.end(), rest.begin(), rest.end());
  // A TR1, TR2 or TR3 file holds no flyby cameras: the build says so.
  if (versionCode < TR4 && e.Flybys > 0) {
    lines.push_back("flyby cameras left out: a " + LevelGameName(versionCode) + " level holds none, and " +
                    std::to_string(e.Flybys) + (e.Flybys == 1 ? " is" : " are") + " in the project");
  }
  const std::vector<std::string> end{
      "Total Flyby Cameras added:" + std::to_string(versionCode >= TR4 ? e.Flybys : 0),
      "Adding Sound Sources...",
      "Total Sound Sources added:0",
      "Adding Triggers...",
      "Floor data size (bytes):#",
      " ",
      "writing new level...",
      "***** DONE *****",
  };
  lines.insert(lines.end(), end.begin(), end.end());
  return lines;
}

std::string LogMismatch(const std::vector<std::string>& log, const std::vector<std::string>& want) {
  // The loop runs to the longer list, and a missing line compares as "(none)", so a log that is
  // too short or too long fails at its first extra or missing index.
  for (std::size_t i = 0; i < std::max(log.size(), want.size()); ++i) {
    const std::string got = i < log.size() ? log[i] : "(none)";
    const std::string w = i < want.size() ? want[i] : "(none)";
    bool ok = got == w;
    // "*" accepts any line that starts with the text before the star.
    if (!ok && !w.empty() && w.back() == '*') ok = got.compare(0, w.size() - 1, w, 0, w.size() - 1) == 0;
    if (!ok && !w.empty() && w.back() == '#') {
      const std::string label = w.substr(0, w.size() - 1);
      const std::string number = got.compare(0, label.size(), label) == 0 ? got.substr(label.size()) : "";
      // "#" needs the label followed by at least one digit and nothing else: "Total Boxes used in
      // level------>12" passes, while ">" alone or ">-1" fails.
      ok = !number.empty() && number.find_first_not_of("0123456789") == std::string::npos;
    }
    // The reported index counts from 0.
    if (!ok) return "line " + std::to_string(i) + ": \"" + got + "\", expected \"" + w + "\"";
  }
  return {};
}
