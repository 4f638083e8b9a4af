// Level-wide element records of a game level. Each is read and written field
// by field in the order given here (see level/codec); the in-memory layout is
// never used as the file layout.
#pragma once

#include <array>
#include <cstdint>

// One object texture. Files carry 20 bytes of it for codes 1-5, 38 for code 6
// and 40 for code 7; the last four fields never reach a file.
struct tobject_texture_corner {
  uint8_t XFraction = 0, XPixel = 0, YFraction = 0, YPixel = 0;
  bool operator==(const tobject_texture_corner&) const = default;
};

struct tobject_texture {
  uint16_t Attribute = 0;
  uint16_t Tile = 0;   // the texture page (TR4/TRC: bit 15 marks a triangle)
  uint16_t Flags = 0;  // TR4/TRC files only
  std::array<tobject_texture_corner, 4> Corners{};
  uint32_t SourceU = 0, SourceV = 0, Width = 0, Height = 0;  // TR4/TRC only
  uint16_t TrcWord = 0;                                      // TRC only
  uint8_t Flip = 0;      // flip flag of the room face it was made for
  uint8_t Rotation = 0;  // that face's rotation (0..3)
  uint8_t Animated = 0;  // 1: made for a frame of an animated texture set
  uint16_t RangeNumber = 0;  // 1-based animated range that lists it, 0 none
  bool operator==(const tobject_texture&) const = default;
};

struct tsprite_texture {
  uint16_t Tile = 0;  // the page is in the low 15 bits
  uint8_t X = 0, Y = 0;
  uint16_t Width = 0, Height = 0;
  uint16_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const tsprite_texture&) const = default;
};

struct tsprite_sequence {  // 8 bytes, kept
  int32_t ObjectId = 0;
  int16_t NegativeLength = 0;
  int16_t Offset = 0;
  bool operator==(const tsprite_sequence&) const = default;
};

// Cameras and sinks.
struct tlevel_camera {
  int32_t X = 0, Y = 0, Z = 0;
  uint16_t Room = 0;   // for a sink: its strength
  uint16_t Flags = 0;  // for a sink below code 5: the room number - 1
  bool operator==(const tlevel_camera&) const = default;
};

struct tflyby_camera {
  int32_t X = 0, Y = 0, Z = 0;
  int32_t TargetX = 0, TargetY = 0, TargetZ = 0;
  uint8_t Sequence = 0;
  uint8_t Index = 0;
  uint16_t Fov = 0;
  int16_t Roll = 0;
  uint16_t Timer = 0;
  uint16_t Speed = 0;
  uint16_t Flags = 0;
  int32_t Room = 0;
  bool operator==(const tflyby_camera&) const = default;
};

struct tsound_source {
  int32_t X = 0, Y = 0, Z = 0;
  uint16_t SoundId = 0;
  uint16_t Flags = 0;
  bool operator==(const tsound_source&) const = default;
};

// AI box, world form (20 bytes in TR1 files; the build fills it for every
// version): world units.
struct tlevel_box_world {
  int32_t ZMin = 0, ZMax = 0, XMin = 0, XMax = 0;
  int16_t Floor = 0;
  int16_t OverlapIndex = 0;
  bool operator==(const tlevel_box_world&) const = default;
};

// AI box, sector form (8 bytes in files from TR2 on): world units / 1024.
struct tlevel_box {
  uint8_t ZMin = 0, ZMax = 0, XMin = 0, XMax = 0;
  int16_t Floor = 0;
  int16_t OverlapIndex = 0;
  bool operator==(const tlevel_box&) const = default;
};

// Item, TR1 form (22 bytes). Intensity: the first byte of the file is the low
// byte.
struct tlevel_item_tr1 {
  int16_t ObjectId = 0;
  int16_t Room = 0;
  int32_t X = 0, Y = 0, Z = 0;
  uint16_t Angle = 0;
  uint16_t Intensity = 0;
  uint16_t Flags = 0;
  bool operator==(const tlevel_item_tr1&) const = default;
};

// Item, TR2 form (24 bytes).
struct tlevel_item {
  int16_t ObjectId = 0;
  int16_t Room = 0;
  int32_t X = 0, Y = 0, Z = 0;
  uint16_t Angle = 0;
  uint16_t Intensity1 = 0;
  uint16_t Intensity2 = 0;  // codes 6-7: the OCB
  uint16_t Flags = 0;
  bool operator==(const tlevel_item&) const = default;
};

struct tai_object {
  uint16_t ObjectId = 0;
  uint16_t Room = 0;
  int32_t X = 0, Y = 0, Z = 0;
  int16_t Code = 0;  // OCB
  uint16_t Flags = 0;
  int32_t Angle = 0;
  bool operator==(const tai_object&) const = default;
};

struct tcinematic_frame {  // 16 bytes, kept
  std::array<uint8_t, 16> Bytes{};
  bool operator==(const tcinematic_frame&) const = default;
};

struct tsound_detail {  // 8 bytes, kept
  std::array<uint8_t, 8> Bytes{};
  bool operator==(const tsound_detail&) const = default;
};

// Animation. Files of codes 1-5 lack the lateral speed and acceleration.
struct tanimation {
  uint32_t FrameOffset = 0;  // bytes into Ttrlevel::Frames
  uint8_t FrameRate = 0;
  uint8_t FrameSize = 0;     // 16-bit words per frame
  uint16_t StateId = 0;
  int32_t Speed = 0;
  int32_t Accel = 0;
  int32_t LateralSpeed = 0;  // TR4/TRC files only
  int32_t LateralAccel = 0;  // TR4/TRC files only
  uint16_t FrameStart = 0;
  uint16_t FrameEnd = 0;
  uint16_t NextAnimation = 0;
  uint16_t NextFrame = 0;
  uint16_t NumStateChanges = 0;
  uint16_t StateChangeOffset = 0;
  uint16_t NumAnimCommands = 0;
  uint16_t AnimCommand = 0;
  bool operator==(const tanimation&) const = default;
};

struct tmoveable {
  uint32_t ObjectId = 0;
  uint16_t NumMeshes = 0;
  uint16_t StartingMesh = 0;  // index into Ttrlevel::MeshPointers
  uint32_t MeshTree = 0;      // index into Ttrlevel::MeshTrees
  uint32_t FrameOffset = 0;   // bytes into Ttrlevel::Frames
  int16_t Animation = 0;      // first animation, -1 none
  uint16_t TrcExtra = 0;      // TRC files only
  bool operator==(const tmoveable&) const = default;
};

// Static mesh definition (32 bytes).
struct tstatic_mesh {
  uint32_t Id = 0;
  uint16_t Mesh = 0;  // index into the mesh pointers
  std::array<int16_t, 6> VisibilityBox{};
  std::array<int16_t, 6> CollisionBox{};
  uint16_t Flags = 0;
  bool operator==(const tstatic_mesh&) const = default;
};

struct tstate_change {  // 6 bytes
  uint16_t StateId = 0;
  uint16_t NumAnimDispatches = 0;
  uint16_t AnimDispatch = 0;
  bool operator==(const tstate_change&) const = default;
};

struct tanim_dispatch {  // 8 bytes
  int16_t Low = 0, High = 0;
  int16_t NextAnimation = 0, NextFrame = 0;
  bool operator==(const tanim_dispatch&) const = default;
};
