// One Tomb Raider game level in memory: the level-wide tables, the texture
// pages and palettes, and the rooms. The editor holds one (the base level),
// the texture repacker one per run; both read and write it through
// LoadFromFile and SaveToFile.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/gauge.h"
#include "level/profile.h"
#include "level/records.h"
#include "level/room.h"

class Tmesh_list;

// Version codes (LevelVersionCode). 0: no level read.
enum : int32_t {
  TR1 = 1,      // first word 0x20
  TR1_TUB = 2,  // 0x20 and ".TUB"/".tub" in the file name
  TR2 = 3,      // 0x2D
  TR2_TRG = 4,  // 0x2D and ".TRG"/".trg" in the file name
  TR3 = 5,      // 0xFF080038 or 0xFF180038
  TR4 = 6,      // "TR4\0" (0x00345254) or 0xFFFFFFF0
  TRC = 7,      // the TR4 words and ".TRC"/".trc" in the file name
};

// The file name of a path: what follows its last '/'.
std::string_view LevelFileName(std::string_view path);

// The version code of a file whose first 32-bit word is `word`, opened under
// `path`. Only the file name counts, never a folder: it is searched,
// case-sensitive, for the two spellings of each marker. 0 when the word is
// not a level's.
int32_t LevelVersionCode(uint32_t word, std::string_view path);

class Ttrlevel;
// The version code `level` is written as under `path`: codes 1-5 follow its
// version word and the name, as LevelVersionCode reads them back; TR4 and
// TRC levels keep their code whatever the name.
int32_t SaveVersionCode(const Ttrlevel& level, std::string_view path);

// The one extension of the files of a version code, in small letters:
// ".phd", ".tub", ".tr2", ".trg", ".tr2", ".tr4", ".trc"; empty for 0.
std::string_view LevelFileExtension(int32_t code);

// The rule every writer of a level keeps before it writes anything: the name
// must read back as the version code the level is written as under it, and
// the file name's last extension must be that code's extension, all small or
// all capital letters. A symbolic link is followed to the file written
// (WriteTargetOf), whose name must keep the rule for the same code too. Empty
// when `path` keeps the rule (or no level is loaded); otherwise why not,
// starting with the path, naming the extension that fits and any marker in
// the name that changes the game.
std::string LevelNameRefusal(const Ttrlevel& level, std::string_view path);

// Results of Ttrlevel::LoadFromFile.
enum : uint8_t {
  kLevelReadOk = 0,
  kLevelFileMissing = 1,  // missing, or it cannot be opened or read
  kLevelNotALevel = 2,   // the first word is none of the accepted ones
  kLevelDamaged = 3,     // the file is damaged (callers treat it like 2)
};

// The sentence that tells why a read of `fileName` gave `result`, from the
// reader's `why` (Ttrlevel::LoadFromFile): "Cannot read "FILE": " and the
// reason, for every result but kLevelReadOk (empty then).
std::string LevelReadRefusal(std::string_view fileName, uint8_t result, std::string_view why);
// The reason alone, as LevelReadRefusal words it after the file's name.
std::string LevelReadReason(std::string_view fileName, uint8_t result, std::string_view why);

// The game a version code names in messages ("TR1", "TR1 (.tub)", ... "TRC");
// empty for a code that names none.
std::string LevelGameName(int32_t code);

// The bytes that the file `level` was read from held after the level's end.
// A classic level (codes 1-5) ends with its last record: what follows is no
// part of it and is never written again (Ttrlevel::TrailingBytes). A TR4 or
// TRC level ends with the last of its NumSamples sample records: bytes after
// it stay with the sample block as read, and are written with it.
uint64_t BytesAfterLevelEnd(const Ttrlevel& level);

// Results of Ttrlevel::SaveToFile.
enum : uint8_t {
  kLevelSaveOk = 0,
  kLevelSaveNotLoaded = 1,   // no level loaded: nothing created or written
  kLevelSaveFailed = 2,      // the file could not be written; the old file
                             // (if any) is left as it was
};

inline constexpr const char* kLevelLoadedMarker = "Korvane";
inline constexpr std::size_t kTrcHeaderBytes = 32;

class Ttrlevel {
 public:
  Ttrlevel();
  virtual ~Ttrlevel();
  Ttrlevel(const Ttrlevel&) = default;
  Ttrlevel& operator=(const Ttrlevel&) = default;
  Ttrlevel(Ttrlevel&&) noexcept = default;
  Ttrlevel& operator=(Ttrlevel&&) noexcept = default;

  // ---- counts (maintained by the setters) ---------------------------------
  uint16_t NumRooms = 0;
  uint32_t NumFloorData = 0;
  uint32_t NumMeshData = 0;
  uint32_t NumMeshPointers = 0;
  uint32_t NumAnimations = 0;
  uint32_t NumStateChanges = 0;
  uint32_t NumAnimDispatches = 0;
  uint32_t NumAnimCommands = 0;
  uint32_t NumMeshTrees = 0;
  uint32_t NumFrames = 0;
  uint32_t NumMoveables = 0;
  uint32_t NumStaticMeshes = 0;
  uint32_t NumObjectTextures = 0;
  uint32_t NumSpriteTextures = 0;
  uint32_t NumSpriteSequences = 0;
  uint32_t NumCameras = 0;
  uint32_t NumFlybyCameras = 0;
  uint32_t NumSoundSources = 0;
  uint32_t NumBoxes = 0;
  uint32_t NumOverlaps = 0;
  uint32_t NumZones = 0;
  uint32_t NumAnimatedTextures = 0;
  uint32_t NumItems = 0;
  uint32_t NumAIObjects = 0;  // AI objects (codes 6-7) or cinematic frames
  uint32_t NumDemoData = 0;
  uint32_t NumSoundDetails = 0;
  uint32_t NumSampleIndices = 0;

  // "Korvane" while a level is loaded, empty otherwise.
  std::string LoadedMarker;
  uint32_t VersionWord = 0;
  int32_t VersionCode = 0;

  // ---- texture pages -------------------------------------------------------
  uint16_t NumRoomPages = 0, NumObjectPages = 0, NumBumpPages = 0;
  uint32_t Pages32Size = 0, Pages32Packed = 0;
  uint32_t Pages16Size = 0, Pages16Packed = 0;
  uint32_t PagesMiscSize = 0, PagesMiscPacked = 0;
  uint32_t PageBytes = 0;  // NumPages * 65536
  uint32_t NumPages = 0;
  std::vector<uint8_t> Pages8;     // 65536 bytes a page (codes 1-5)
  std::vector<uint8_t> Pages16;    // 1-5-5-5, 131072 bytes a page (codes 3-7)
  std::vector<uint8_t> Pages32;    // BGRA, 262144 bytes a page (codes 6-7)
  std::vector<uint8_t> PagesMisc;  // third page chunk of TR4/TRC, opaque

  uint32_t LevelDataLead = 0;  // word opening the level data of codes 1-6
  std::array<uint8_t, kTrcHeaderBytes> TrcHeader{};  // word 1: the weather
  uint32_t TrcLevelDataSize = 0, TrcLevelDataPacked = 0;
  // 0x0C2A after a TRC file was read. Bit 1: the writer writes a room's TRC
  // header; bit 3: its layers, faces and vertices.
  uint16_t TrcWriteFlags = 0;

  // ---- level-wide tables ---------------------------------------------------
  std::vector<troom> Rooms;  // entry 0 is room number 0 of the game
  std::vector<uint16_t> FloorData;
  std::vector<uint16_t> MeshData;
  std::vector<int32_t> MeshPointers;
  std::vector<tanimation> Animations;
  std::vector<tstate_change> StateChanges;
  std::vector<tanim_dispatch> AnimDispatches;
  std::vector<uint16_t> AnimCommands;
  std::vector<int32_t> MeshTrees;
  std::vector<int16_t> Frames;
  std::vector<tmoveable> Moveables;
  std::vector<tstatic_mesh> StaticMeshes;
  // Bytes after the animated textures: 4 in TR4, 5 in TRC files. Byte 0 is
  // the number of scrolling animated-texture ranges.
  std::array<uint8_t, 5> AnimTexTail{};
  std::vector<tobject_texture> ObjectTextures;
  // Marker in front of the sprite textures: 3 bytes ("SPR") in TR4, 4 in TRC.
  std::array<uint8_t, 4> SpriteMarker{};
  std::vector<tsprite_texture> SpriteTextures;
  std::vector<tsprite_sequence> SpriteSequences;
  std::vector<tlevel_camera> Cameras;
  std::vector<tflyby_camera> FlybyCameras;
  std::vector<tsound_source> SoundSources;
  std::vector<tlevel_box_world> BoxesTR1;  // world form
  std::vector<tlevel_box> Boxes;           // sector form
  std::vector<uint16_t> Overlaps;  // bit 15 marks the last entry of a list
  // Zone tables 1..10 as Zones[0..9]; files of codes 1-2 carry arrays 1, 2,
  // 5, 6, 7 and 10.
  std::array<std::vector<uint16_t>, 10> Zones;
  std::vector<uint16_t> AnimatedTextures;
  std::vector<tlevel_item_tr1> ItemsTR1;  // TR1 form
  std::vector<tlevel_item> Items;         // TR2 form
  std::array<uint8_t, 8192> LightMap{};
  std::array<uint8_t, 768> Palette{};     // 6-bit red, green, blue
  std::array<uint8_t, 1024> Palette16{};  // codes 3-5
  std::vector<tcinematic_frame> CinematicFrames;  // codes 1-5
  std::vector<tai_object> AIObjects;              // codes 6-7
  std::vector<uint8_t> DemoData;
  // 256 words for codes 1-2, 370 for codes 3-6, 450 for code 7.
  std::array<uint8_t, 900> SoundMap{};
  std::vector<tsound_detail> SoundDetails;
  uint32_t SampleDataSize = 0;
  uint32_t NumSamples = 0;  // the sample count word of TR4/TRC files
  std::vector<uint8_t> SampleData;
  std::vector<int32_t> SampleIndices;
  // What the level data holds after its last record (the sample indices), as
  // read: the zero bytes that end a TR4 file's level-data chunk, the 0xCD
  // bytes that end a TRC file's level data. Written back as it is.
  std::vector<uint8_t> LevelDataTail;
  // Bytes that followed a classic (code 1-5) level's last record in the file
  // read: no part of the level, counted and never written.
  uint64_t TrailingBytes = 0;

  TGauge* Gauge = nullptr;  // not owned

  // ---- count setters: resize to exactly n entries, keeping the entries
  // below n and zero-filling new ones --------------------------------------
  void SetRoomCount(uint16_t n);
  void SetFloorDataLength(uint32_t n);
  void SetMeshDataLength(uint32_t n);
  void SetMeshPointerCount(uint32_t n);
  void SetAnimationTableCount(uint32_t n);
  void SetStateChangeCount(uint32_t n);
  void SetAnimDispatchCount(uint32_t n);
  void SetAnimCommandLength(uint32_t n);
  void SetMeshTreeLength(uint32_t n);
  void SetFrameLength(uint32_t n);
  void SetMoveableCount(uint32_t n);
  void SetStaticMeshCount(uint32_t n);
  void SetObjectTextureCount(uint32_t n);
  void SetSpriteTextureCount(uint32_t n);
  void SetSpriteSequenceCount(uint32_t n);
  void SetCameraCount(uint32_t n);
  void SetFlybyCameraCount(uint32_t n);
  void SetSoundSourceCount(uint32_t n);
  void SetBoxCount(uint32_t n);              // both box forms
  void SetOverlapCount(uint32_t n);
  void SetZoneCount(uint32_t n);             // all ten zone arrays
  void SetAnimatedTextureLength(uint32_t n);
  void SetItemCount(uint32_t n);             // both item forms
  // AI objects for version codes 6-7, else the cinematic frames (only that
  // one array); the count is shared.
  void SetAIObjectCount(uint32_t n);
  void SetDemoDataLength(uint32_t n);
  void SetSoundDetailCount(uint32_t n);
  void SetSampleIndexCount(uint32_t n);

  bool IsLoaded() const { return LoadedMarker == kLevelLoadedMarker; }

  // The TRC weather (word 1 of TrcHeader: 0 normal, 1 raining, 2 snowing) and
  // the number of scrolling animated-texture ranges (byte 0 of AnimTexTail).
  uint16_t Weather() const { return static_cast<uint16_t>(TrcHeader[2] | (TrcHeader[3] << 8)); }
  void SetWeather(uint16_t weather) {
    TrcHeader[2] = static_cast<uint8_t>(weather & 0xFF);
    TrcHeader[3] = static_cast<uint8_t>(weather >> 8);
  }
  uint8_t ScrollRangeCount() const { return AnimTexTail[0]; }
  void SetScrollRangeCount(uint8_t count) { AnimTexTail[0] = count; }

  // ---- reading and writing -------------------------------------------------
  // Reads a level file (plain or in the "ZLIB" container). Returns
  // kLevelReadOk, kLevelFileMissing (also for a file that cannot be opened
  // or read), kLevelNotALevel or kLevelDamaged; never throws. With
  // pagesOnly, a file of code 3 or more stops after its texture pages. Any
  // result but 0 leaves the level not loaded. `why` (if given) is emptied
  // first and says why for every result but 0:
  // - kLevelFileMissing: a whole sentence naming the file, with the
  //   system's reason or what the name is instead of a regular file
  //   ("Cannot read "x.phd": Permission denied");
  // - kLevelNotALevel: the reason alone ("not a level file: its first word
  //   is 0x63345254 ("TR4c")");
  // - kLevelDamaged: the reason alone, where and what: "the file ends
  //   inside room 3", "the level data states 70000 object textures, more
  //   than it holds", "room 1 holds 129 static meshes, more than the 128 a
  //   room can hold" (a file refused only for being too full for the level
  //   model), "the 16-bit page chunk does not inflate to its stated 917504
  //   bytes", header page counts that disagree with the page chunks, ...
  // LevelReadRefusal turns the result and `why` into the sentence to show.
  uint8_t LoadFromFile(const std::string& fileName, bool pagesOnly = false, std::string* why = nullptr);
  // The same from bytes already in memory; `fileName` only decides the
  // version code (".tub", ".trg", ".trc").
  uint8_t LoadFromMemory(const uint8_t* data, std::size_t size,
                         std::string_view fileName, bool pagesOnly = false, std::string* why = nullptr);

  // Writes the level in the layout of its version code (codes 1-5 derived
  // again from the new name). Returns kLevelSaveOk, kLevelSaveNotLoaded or
  // kLevelSaveFailed. The file is replaced only once it is written whole;
  // when it cannot be, `error` (if given) gets the system's description.
  // A TR4 or TRC level is written with NumPages pages, and header page
  // counts that add up to them: counts held that do not are set to 0 room,
  // NumPages object and 0 bump pages first.
  uint8_t SaveToFile(const std::string& fileName, std::string* error = nullptr);
  // Assembles the file bytes that SaveToFile would write under `fileName`
  // (the name only decides the version code). Returns kLevelSaveOk or
  // kLevelSaveNotLoaded (out is then empty).
  uint8_t SaveToBuffer(std::string_view fileName, std::vector<uint8_t>& out);

  // ---- table helpers -------------------------------------------------------
  // Writes into every object texture that an animated range lists the range's
  // 1-based number. Indices past the object textures are skipped.
  void NumberAnimatedTextures();
  // Codes 6-7: near-magenta texels of Pages32 become 0, all others get alpha
  // 255.
  void KeyTransparentTexels();
  // True when object texture id's fourth corner has both pixel bytes 0 or
  // both fraction bytes 0.
  bool IsTriangleTexture(uint32_t id) const;

  // Empties the level: every count 0, every array and block released, the
  // marker cleared and the version code 0. The gauge stays.
  void Clear();

  // ---- object mesh list (level/mesh_list.h) --------------------------------
  static void ParseMeshes(Tmesh_list& list, const Ttrlevel& level,
                          uint8_t sourceFlag);
  static void StoreMeshes(const Tmesh_list& list, Ttrlevel& level);
  static void MeshBounds(Tmesh_list& list, int32_t meshIndex);

  // ---- progress ------------------------------------------------------------
  void SetGauge(int32_t value) const {
    if (Gauge != nullptr) Gauge->SetProgress(value);
  }
};
