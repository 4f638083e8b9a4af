/*
 * Builds the data and surroundings the scene tests share. MakeRoom fills a reset room with values
 * drawn from a generator seeded by its seed, and MakeFullProject puts such rooms and full object
 * lists into one project. FillString pre-fills each string's bytes behind its length before
 * assigning the text. TMessageCapture swaps in a handler that collects plain messages and puts the
 * previous one back when it goes, and TTempFolder owns a folder made by mkdtemp that is deleted
 * with it.
 */
#include "project_fixtures.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <utility>

#include "foundation/message.h"
#include "scene/room_ops.h"

namespace {

// Each caller passes its own filler letter, so the tails of different strings differ from each
// other as well as from zero.
template <std::size_t N>
void FillString(TShortString<N>& s, const std::string& text, char filler) {
  s.Chars.fill(filler);  // bytes behind the length must survive a round trip
  s.assign(text);
}

tface_texture MakeFace(int k) {
  tface_texture f;
  // Every seventh k gets kHiddenTexture, the rest k % 300: k = 14 gives the hidden texture, k =
  // 302 gives 2.
  f.Texture = static_cast<uint16_t>(k % 7 == 0 ? kHiddenTexture : k % 300);
  for (int c = 0; c < 4; ++c) {
    // Corner c of face k gets ((k + c) / 256, (3k + c) / 512): k = 3, corner 0 gives (3/256,
    // 9/512).
    f.UV[static_cast<std::size_t>(c)] = {static_cast<float>(k + c) / 256.0f,
                                         static_cast<float>(k * 3 + c) / 512.0f};
  }
  // Flip takes bit 0 of k, Rotation bits 0 and 1, and Attributes always has its high bit set plus
  // k % 3.
  f.Flip = static_cast<uint8_t>(k & 1);
  f.Rotation = static_cast<uint8_t>(k & 3);
  f.Attributes = static_cast<uint8_t>(0x80 | (k % 3));
  f.ObjectTexture = static_cast<uint16_t>(k * 11);
  return f;
}

}  // namespace

tcuarto MakeRoom(uint16_t width, uint16_t depth, uint16_t height, int seed) {
  tcuarto room;
  room.Width = width;
  room.Depth = depth;
  room.Height = height;
  // Position follows the seed: seed 2 gives X 13, Z -6 and Y 0.
  room.X = 10 * seed - 7;
  room.Z = -3 * seed;
  room.Y = seed % 4 - 2;
  FillString(room.Name, "Room " + std::to_string(seed), 'n');
  room.Water = static_cast<uint8_t>(seed & 1);
  room.Sky = 1;
  // ResetRoom runs once the size is set and before the sector edits, which then stand over the
  // reset values for sectors [1..Width][1..Depth].
  ResetRoom(room);
  // The generator's seed depends only on seed, so the same seed always rebuilds the same room.
  std::mt19937 rng(static_cast<unsigned>(seed) * 7919u + 1u);
  for (std::size_t c = 1; c <= width; ++c) {
    for (std::size_t r = 1; r <= depth; ++r) {
      tcuarto_sector& s = room.Sectors[c][r];
      // k lies in 0..999 and drives every field of the sector: k = 7 gives FloorClicks 0,
      // FloorShape {1, -1, 2, -3}, StepSound 7 and a hidden floor texture.
      const int k = static_cast<int>(rng() % 1000);
      s.FloorClicks = static_cast<int8_t>(k % 5 - 2);
      s.FloorShape = {static_cast<int8_t>(k % 3), -1, 2, static_cast<int8_t>(-(k % 4))};
      s.CeilingShape[2] = static_cast<int8_t>(k % 6);
      s.StepSound = static_cast<uint8_t>(k & 0xFF);
      s.FloorFace = MakeFace(k);
      s.CeilingFace2 = MakeFace(k + 1);
      // The chosen wall face moves with the sector's position, so neighbouring sectors change
      // different faces.
      s.WallFaces[(c * 7 + r) % kWallFaceCount] = MakeFace(k + 2);
      s.FloorWallBreaks[r % kWallPieces] = 0.5f + static_cast<float>(k % 8) / 16.0f;
      s.FloorSplit = static_cast<uint8_t>(k % 3);
      s.FloorDoorHalf = static_cast<uint8_t>(k & 1);
      s.Trigger = static_cast<uint16_t>(k % 4);
    }
  }
  room.PortalCount = 2;
  room.Portals[1] = {1, 2, -3, 4, 5, 6, 7};
  room.Portals[2] = {5, 1, 0, 32, 1, 2, 3};
  room.CurrentPortal = 2;
  room.OrnamentCount = 3;
  for (int i = 1; i <= 3; ++i) {
    room.Ornaments[static_cast<std::size_t>(i)] = {
        static_cast<uint32_t>(70000 + i), 2, 3, 4, static_cast<uint16_t>(i), -5, 6, -7,
        0x00FF8040u, static_cast<int8_t>(-i)};
  }
  room.CurrentOrnament = 1;
  room.LightCount = 1;
  room.Lights[1] = {2, 2, 3, 0x00102030u, -31, 18, -18, -16, 1, 0};
  room.CurrentLight = 1;
  room.AmbientLevel = 12;
  room.LaraLight = -1;
  room.SpotLight = 31;
  room.AmbientColour = 0x00808080u;
  room.LaraColour = 0x000000FFu;
  room.SpotColour = 0x00FF0000u;
  // Odd and even seeds get different alternate rooms.
  room.AlternateRoom = static_cast<int16_t>(seed % 2);
  room.AlternateGroup = 200;
  room.WaterScheme = 99;
  room.EndMark = kEndMark;
  return room;
}

tcuarto_list MakeFullProject(int room_count) {
  tcuarto_list p;
  FillString(p.LevelDescription, "A level", 'd');
  FillString(p.Comments, "Some comments", 'c');
  FillString(p.BaseLevelFile, "/levels/base.tr4", 'b');
  FillString(p.TextureFile, "/tex/rooms.png", 't');
  FillString(p.MeshesFile, "", 'm');
  FillString(p.ScriptFile, "triggers.scp", 's');
  FillString(p.NewLevelFile, "/out/new.tr4", 'o');
  p.RoomCount = static_cast<uint8_t>(room_count);
  p.CurrentRoom = static_cast<uint8_t>(room_count);
  p.NeighbourRoom = 0;
  // Rooms are counted from 1, so entry 0 stays default; room i is 3 + i % 18 wide, 20 - i % 18
  // deep and 1 + i % 5 high, room 1 being 4 × 19 × 2, all within 3..20 and 1..5.
  p.Rooms.resize(static_cast<std::size_t>(room_count) + 1);
  for (int i = 1; i <= room_count; ++i) {
    p.Rooms[static_cast<std::size_t>(i)] =
        MakeRoom(static_cast<uint16_t>(3 + i % 18), static_cast<uint16_t>(20 - i % 18),
                 static_cast<uint16_t>(1 + i % 5), i);
  }
  p.ItemCount = 4;
  for (int i = 1; i <= 4; ++i) {
    tproject_item& it = p.Items[static_cast<std::size_t>(i)];
    it = {static_cast<uint32_t>(1000 + i), 1, 2, 3, static_cast<int16_t>(-i), 42, 7, -10, 20, -30,
          0x7E, 0, -1, 0x00ABCDEFu, 0xFFFF, static_cast<uint16_t>(i), 1};
  }
  p.CurrentItem = 2;
  // One above the highest item id used, 1004.
  p.NextItemId = 1005;
  p.CameraCount = 2;
  p.Cameras[1] = {0, 1, 2, 3, 4, 0, 0xFFFF};
  p.Cameras[2] = {1, 1, 3, 3, 0, 31, 5};
  p.CurrentCamera = 1;
  p.FlybyCount = 1;
  p.Flybys[1] = {1, 2, 3, 4, 359, 180, 99, 12, -5, 999, 9999, 9999, 0x8001};
  p.CurrentFlyby = 1;
  p.SoundCount = 1;
  p.Sounds[1] = {1, 2, 2, 1, 64535, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}};
  p.CurrentSound = 1;
  p.TriggerCount = 2;
  // Triggers is a vector counted from 0, unlike the fixed lists, and is sized to TriggerCount.
  p.Triggers.resize(2);
  for (int i = 0; i < 2; ++i) {
    tproject_trigger& t = p.Triggers[static_cast<std::size_t>(i)];
    FillString(t.Text, "Trigger line " + std::to_string(i), 'x');
    t.Kind = static_cast<int16_t>(13 + i);
    t.Bits = 0x3E;
    t.Timer = -2;
    t.Once = 1;
    t.Item = 1001;
    t.CommandCount = 15;
    for (int c = 1; c <= 15; ++c) {
      t.Commands[static_cast<std::size_t>(c)] = {static_cast<int16_t>(c % 14), -c * 1000,
                                                 static_cast<uint16_t>(c), 0xBEEF};
    }
    t.FloorDataStart = 0xFFFF;
    t.Parity = 2;
    t.FloorDataLength = 12;
  }
  p.AnimSetCount = 2;
  for (int s = 1; s <= 2; ++s) {
    tanim_set& set = p.AnimSets[static_cast<std::size_t>(s)];
    // Set 1 has 16 frames, exactly what a version-2 set keeps, and set 2 has 60.
    set.FrameCount = static_cast<uint16_t>(s == 1 ? 16 : 60);
    for (int f = 1; f <= set.FrameCount; ++f) set.Frames[static_cast<std::size_t>(f)] = MakeFace(s * 100 + f);
  }
  p.StartSector = {1, 2, 3};
  p.Weather = 2;
  p.ScrollSets = 15;
  for (std::size_t i = 0; i < p.LastTextures.size(); ++i) p.LastTextures[i] = static_cast<uint8_t>(i * 7 + 1);
  return p;
}

// The lambda captures this, which is why the class cannot be copied; the handler it replaces is
// kept in previous_.
TMessageCapture::TMessageCapture()
    : previous_(SetPlainMessageHandler(
          [this](const std::string& text) { messages.push_back(text); })) {}

// Putting back the saved handler lets captures nest, each restoring the one it replaced.
TMessageCapture::~TMessageCapture() { SetPlainMessageHandler(std::move(previous_)); }

TTempFolder::TTempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "gloamix-scene-XXXXXX").string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  // mkdtemp writes the folder's name into its argument, hence the writable buffer; when it fails
  // path_ stays empty and the destructor removes nothing.
  path_ = ::mkdtemp(buffer.data()) ? std::string(buffer.data()) : std::string();
}

TTempFolder::~TTempFolder() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

std::vector<std::string> TTempFolder::names() const {
  std::vector<std::string> out;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) {
    out.push_back(entry.path().filename().string());
  }
  // Sorted, so tests can compare with a literal list.
  std::sort(out.begin(), out.end());
  return out;
}
