// The level-wide tables and the classic room layout, in file order, for both
// directions (see codec_io.h). Reading sizes every list through its count
// setter after checking that its records fit in what is left of the file.
#pragma once

#include <cstdint>
#include <vector>

#include "level/codec_io.h"

// A list with a 32-bit count: the count, then the records. `part` names
// the list in the reason a refused read gives.
template <class IO, class T, class Each>
bool XferList(IO& io, const char* part, Ttrlevel& level, std::vector<T>& list, uint32_t count,
              void (Ttrlevel::*setter)(uint32_t), std::size_t record_bytes, Each each) {
  // Part names the list before its count is touched, so a refused count or short record run is
  // reported under this list's name. Count32 is given the record size so that, on reading, the
  // count can be checked against the bytes left in the file.
  io.Part(part);
  uint32_t n = count;
  io.Count32(n, record_bytes);
  if (!io.Ok()) return false;
  // Reading hands the count to the level's setter, which sizes the list. Writing only grows a
  // short list: with a count of 5 and 3 records, two default records are appended, so XferRecords
  // never indexes past the end.
  if constexpr (IO::kReading) {
    (level.*setter)(n);
  } else if (list.size() < n) {
    list.resize(n);
  }
  XferRecords(io, list, n, record_bytes, each);
  return io.Ok();
}

// A list of 16- or 32-bit words with a 32-bit count.
template <class IO, class T>
bool XferWordList(IO& io, const char* part, Ttrlevel& level, std::vector<T>& list, uint32_t count,
                  void (Ttrlevel::*setter)(uint32_t)) {
  io.Part(part);
  uint32_t n = count;
  io.Count32(n, sizeof(T));
  if (!io.Ok()) return false;
  if constexpr (IO::kReading) {
    (level.*setter)(n);
  } else if (list.size() < n) {
    list.resize(n);
  }
  // Words moves n raw words of T's width. Word lists and record lists are sized the same way
  // before this step.
  io.Words(list.data(), n);
  return io.Ok();
}

// The record size depends on the version code, and so does each record's Xfer, which receives the
// code through the lambda.
template <class IO>
bool XferObjectTextures(IO& io, Ttrlevel& level, int32_t code) {
  return XferList(io, "object textures", level, level.ObjectTextures, level.NumObjectTextures,
                  &Ttrlevel::SetObjectTextureCount, ObjectTextureBytes(code),
                  [code](auto& in_out, tobject_texture& t) {
                    Xfer(in_out, t, code);
                    // After reading, every texture starts with RangeNumber 0, whatever Xfer left
                    // in that field.
                    if constexpr (IO::kReading) t.RangeNumber = 0;
                  });
}

// Zone arrays a file of the version carries (0-based indices into Zones).
inline constexpr std::array<int, 6> kTr1ZoneArrays{0, 1, 4, 5, 6, 9};

// Floor data to sample indices (the level data after the rooms).
template <class IO>
bool XferTables(IO& io, Ttrlevel& L, int32_t code) {
  // Shared transfer for fixed-size records whose layout does not depend on the version.
  auto each = [](auto& in_out, auto& rec) { Xfer(in_out, rec); };
  if (!XferWordList(io, "floor data words", L, L.FloorData, L.NumFloorData,
                    &Ttrlevel::SetFloorDataLength)) {
    return false;
  }
  if (!XferWordList(io, "mesh words", L, L.MeshData, L.NumMeshData, &Ttrlevel::SetMeshDataLength)) return false;
  if (!XferWordList(io, "mesh pointers", L, L.MeshPointers, L.NumMeshPointers,
                    &Ttrlevel::SetMeshPointerCount)) {
    return false;
  }
  if (!XferList(io, "animations", L, L.Animations, L.NumAnimations, &Ttrlevel::SetAnimationTableCount,
                AnimationBytes(code), [code](auto& in_out, tanimation& a) { Xfer(in_out, a, code); })) {
    return false;
  }
  if (!XferList(io, "state changes", L, L.StateChanges, L.NumStateChanges,
                &Ttrlevel::SetStateChangeCount, 6, each)) {
    return false;
  }
  if (!XferList(io, "animation dispatches", L, L.AnimDispatches, L.NumAnimDispatches,
                &Ttrlevel::SetAnimDispatchCount, 8, each)) {
    return false;
  }
  if (!XferWordList(io, "animation command words", L, L.AnimCommands, L.NumAnimCommands,
                    &Ttrlevel::SetAnimCommandLength)) {
    return false;
  }
  if (!XferWordList(io, "mesh tree words", L, L.MeshTrees, L.NumMeshTrees, &Ttrlevel::SetMeshTreeLength)) return false;
  if (!XferWordList(io, "frame words", L, L.Frames, L.NumFrames, &Ttrlevel::SetFrameLength)) return false;
  if (!XferList(io, "moveables", L, L.Moveables, L.NumMoveables, &Ttrlevel::SetMoveableCount,
                MoveableBytes(code), [code](auto& in_out, tmoveable& m) { Xfer(in_out, m, code); })) {
    return false;
  }
  if (!XferList(io, "static meshes", L, L.StaticMeshes, L.NumStaticMeshes,
                &Ttrlevel::SetStaticMeshCount, 32, each)) {
    return false;
  }
  // Object textures sit at this point only for codes up to TR2_TRG. Codes from TR3 on carry them
  // after the animated texture words instead, so the two checks choose the position by version.
  if (code <= TR2_TRG && !XferObjectTextures(io, L, code)) return false;
  // TR4 files carry 3 marker bytes here and TRC files carry 4. Every other code has nothing at
  // this point.
  io.Part("sprite marker");
  if (code == TR4) io.Bytes(L.SpriteMarker, 3);
  if (code == TRC) io.Bytes(L.SpriteMarker, 4);
  if (!XferList(io, "sprite textures", L, L.SpriteTextures, L.NumSpriteTextures,
                &Ttrlevel::SetSpriteTextureCount, 16, each)) {
    return false;
  }
  if (!XferList(io, "sprite sequences", L, L.SpriteSequences, L.NumSpriteSequences,
                &Ttrlevel::SetSpriteSequenceCount, 8, each)) {
    return false;
  }
  // At this position only TR1_TUB carries the palette. Plain TR1 carries it after the light map.
  io.Part("palette");
  if (code == TR1_TUB) io.Bytes(L.Palette);
  if (!XferList(io, "cameras", L, L.Cameras, L.NumCameras, &Ttrlevel::SetCameraCount, 16, each)) return false;
  // Flyby cameras, 40 bytes each, exist only for TR4 and later codes.
  if (code >= TR4 &&
      !XferList(io, "flyby cameras", L, L.FlybyCameras, L.NumFlybyCameras, &Ttrlevel::SetFlybyCameraCount, 40, each)) {
    return false;
  }
  if (!XferList(io, "sound sources", L, L.SoundSources, L.NumSoundSources,
                &Ttrlevel::SetSoundSourceCount, 16, each)) {
    return false;
  }
  // Both box layouts share NumBoxes. Codes up to TR1_TUB use 20-byte records in BoxesTR1, and
  // later codes use 8-byte records in Boxes.
  if (code <= TR1_TUB) {
    if (!XferList(io, "boxes", L, L.BoxesTR1, L.NumBoxes, &Ttrlevel::SetBoxCount, 20, each)) return false;
  } else {
    if (!XferList(io, "boxes", L, L.Boxes, L.NumBoxes, &Ttrlevel::SetBoxCount, 8, each)) return false;
  }
  if (!XferWordList(io, "overlaps", L, L.Overlaps, L.NumOverlaps, &Ttrlevel::SetOverlapCount)) return false;
  // Zones have no count in the file. Reading sizes them from the box count instead, one word per
  // box in each zone array.
  if constexpr (IO::kReading) L.SetZoneCount(L.NumBoxes);
  io.Part("zones");
  {
    // Each zone array holds NumZones words. TR1 codes carry only the six arrays listed in
    // kTr1ZoneArrays, while later codes carry all ten. For example, 200 boxes in a TR1 file take 6
    // × 200 words = 2400 bytes. Writing pads a short array first.
    const uint32_t zones = L.NumZones;
    auto zone = [&](int k) {
      std::vector<uint16_t>& z = L.Zones[static_cast<std::size_t>(k)];
      if constexpr (!IO::kReading) {
        if (z.size() < zones) z.resize(zones);
      }
      io.Words(z.data(), zones);
    };
    if (code <= TR1_TUB) {
      for (int k : kTr1ZoneArrays) zone(k);
    } else {
      for (int k = 0; k < 10; ++k) zone(k);
    }
    // One Ok check covers all of the zone arrays transferred above.
    if (!io.Ok()) return false;
  }
  if (!XferWordList(io, "animated texture words", L, L.AnimatedTextures, L.NumAnimatedTextures,
                    &Ttrlevel::SetAnimatedTextureLength)) {
    return false;
  }
  io.Part("bytes after the animated texture words");
  // TR4 files carry 4 more bytes here and TRC files carry 5.
  if (code == TR4) io.Bytes(L.AnimTexTail, 4);
  if (code == TRC) io.Bytes(L.AnimTexTail, 5);
  L.SetGauge(85);
  if (code >= TR3 && !XferObjectTextures(io, L, code)) return false;
  L.SetGauge(90);
  if (code <= TR1_TUB) {
    // Items use 22-byte records in ItemsTR1 for codes up to TR1_TUB and 24-byte records in Items
    // otherwise. Both layouts share NumItems.
    if (!XferList(io, "items", L, L.ItemsTR1, L.NumItems, &Ttrlevel::SetItemCount, 22, each)) return false;
  } else {
    if (!XferList(io, "items", L, L.Items, L.NumItems, &Ttrlevel::SetItemCount, 24, each)) return false;
  }
  // After reading, the array the file did not fill is derived from the other, so both item arrays
  // describe the same items. From a TR1 record, Intensity 0x1234 splits into Intensity1 0x34 and
  // Intensity2 0x12. The other direction packs the low bytes of Intensity1 and Intensity2 back
  // together.
  if constexpr (IO::kReading) {
    for (uint32_t i = 0; i < L.NumItems; ++i) {
      tlevel_item_tr1& a = L.ItemsTR1[i];
      tlevel_item& b = L.Items[i];
      if (code <= TR1_TUB) {
        b = {a.ObjectId, a.Room, a.X, a.Y, a.Z, a.Angle,
             static_cast<uint16_t>(a.Intensity & 0xFF), static_cast<uint16_t>(a.Intensity >> 8),
             a.Flags};
      } else {
        a = {b.ObjectId, b.Room, b.X, b.Y, b.Z, b.Angle,
             static_cast<uint16_t>((b.Intensity1 & 0xFF) | ((b.Intensity2 & 0xFF) << 8)), b.Flags};
      }
    }
  }
  io.Part("light map");
  // The light map exists only for codes up to TR3. The palette that follows it exists only for
  // plain TR1.
  if (code <= TR3) io.Bytes(L.LightMap);
  io.Part("palette");
  if (code == TR1) io.Bytes(L.Palette);
  // Codes up to TR3 carry a 16-bit count of 16-byte cinematic frames, and that count is kept in
  // NumAIObjects. On reading, Fits confirms n × 16 bytes remain before the setter runs. Later
  // codes carry 24-byte AI object records under a 32-bit count.
  if (code <= TR3) {
    io.Part("cinematic frames");
    uint16_t n = static_cast<uint16_t>(L.NumAIObjects);
    io.Count16(n, 0xFFFF);
    if constexpr (IO::kReading) {
      if (!io.Fits(n, 16)) return false;
      L.SetAIObjectCount(n);
    }
    // CinematicFrames is grown in both directions, so XferRecords always has n records to fill or
    // write.
    if (L.CinematicFrames.size() < n) L.CinematicFrames.resize(n);
    XferRecords(io, L.CinematicFrames, n, 16);
  } else {
    if (!XferList(io, "AI objects", L, L.AIObjects, L.NumAIObjects,
                  &Ttrlevel::SetAIObjectCount, 24, each)) {
      return false;
    }
  }
  {
    io.Part("demo data bytes");
    // Demo data is a 16-bit count of single bytes. Reading checks that the n bytes fit before
    // setting the length.
    uint16_t n = static_cast<uint16_t>(L.NumDemoData);
    io.Count16(n, 0xFFFF);
    if constexpr (IO::kReading) {
      if (!io.Fits(n, 1)) return false;
      L.SetDemoDataLength(n);
    }
    if (L.DemoData.size() < n) L.DemoData.resize(n);
    io.Bytes(L.DemoData.data(), n);
  }
  io.Part("sound map");
  // The size of the sound map depends on the version code.
  io.Bytes(L.SoundMap, SoundMapBytes(code));
  if (!XferList(io, "sound details", L, L.SoundDetails, L.NumSoundDetails,
                &Ttrlevel::SetSoundDetailCount, 8, each)) {
    return false;
  }
  // Raw sample bytes exist only for codes up to TR1_TUB. Reading copies n bytes from a span of the
  // reader, and writing pads SampleData to n first.
  if (code <= TR1_TUB) {
    io.Part("sample data bytes");
    uint32_t n = L.SampleDataSize;
    io.Count32(n, 1);
    if (!io.Ok()) return false;
    if constexpr (IO::kReading) {
      L.SampleDataSize = n;
      const std::span<const uint8_t> samples = io.r.ReadSpan(n);
      L.SampleData.assign(samples.begin(), samples.end());
    } else {
      if (L.SampleData.size() < n) L.SampleData.resize(n);
      io.Bytes(L.SampleData.data(), n);
    }
  }
  if (!XferWordList(io, "sample indices", L, L.SampleIndices, L.NumSampleIndices,
                    &Ttrlevel::SetSampleIndexCount)) {
    return false;
  }
  return io.Ok();
}

// Bytes of a classic room's vertex record for the version.
inline std::size_t ClassicVertexBytes(int32_t code) { return code <= TR1_TUB ? 8 : 12; }

// One room in the classic layout (codes 1-6), after its position and data
// size.
template <class IO>
bool XferClassicRoomBody(IO& io, troom& room, int32_t code) {
  // Each room list begins with a 16-bit count capped at its own limit. Ok is tested before its
  // records are moved.
  io.Part("vertices");
  io.Count16(room.NumVertices, kRoomMaxVertices);
  if (!io.Ok()) return false;
  // After reading, both vertex arrays hold every vertex. TR1 codes store 8-byte vertices and fill
  // the extra Vertices12 fields with the fixed values 0x0010 and 0x3DEF. Later codes store 12-byte
  // vertices, and the 8-byte form keeps only position and Light.
  if (code <= TR1_TUB) {
    XferRecords(io, room.Vertices, room.NumVertices, 8);
    if constexpr (IO::kReading) {
      room.Vertices12.Prepare(room.NumVertices);
      for (uint16_t i = 0; i < room.NumVertices; ++i) {
        const troom_vertex& v = room.Vertices[i];
        room.Vertices12[i] = {v.X, v.Y, v.Z, v.Light, 0x0010, 0x3DEF};
      }
    }
  } else {
    XferRecords(io, room.Vertices12, room.NumVertices, 12);
    if constexpr (IO::kReading) {
      room.Vertices.Prepare(room.NumVertices);
      for (uint16_t i = 0; i < room.NumVertices; ++i) {
        const troom_vertex12& v = room.Vertices12[i];
        room.Vertices[i] = {v.X, v.Y, v.Z, v.Light};
      }
    }
  }
  io.Part("rectangles");
  io.Count16(room.NumRectangles, kRoomMaxRectangles);
  if (!io.Ok()) return false;
  // Record sizes are 10 bytes for rectangles, 8 for triangles, 4 for sprites and 32 for portals.
  XferRecords(io, room.Rectangles, room.NumRectangles, 10);
  io.Part("triangles");
  io.Count16(room.NumTriangles, kRoomMaxTriangles);
  if (!io.Ok()) return false;
  XferRecords(io, room.Triangles, room.NumTriangles, 8);
  io.Part("sprites");
  io.Count16(room.NumSprites, kRoomMaxSprites);
  if (!io.Ok()) return false;
  XferRecords(io, room.Sprites, room.NumSprites, 4);
  io.Part("portals");
  io.Count16(room.NumPortals, kRoomMaxPortals);
  if (!io.Ok()) return false;
  XferRecords(io, room.Portals, room.NumPortals, 32);
  io.U16(room.NumZSectors);
  io.U16(room.NumXSectors);
  // Both factors are 16-bit, so their product in 32 bits cannot overflow. For example, 10 × 12 =
  // 120 sectors of 8 bytes each, which is 960 bytes. Reading refuses with SectorRefusal's reason
  // when the product exceeds kRoomMaxSectors, and writing requires it to be within that limit.
  const uint32_t sectors = uint32_t{room.NumZSectors} * room.NumXSectors;
  if constexpr (IO::kReading) {
    if (sectors > kRoomMaxSectors) io.Refuse(SectorRefusal(room));
  } else {
    io.Require(sectors <= kRoomMaxSectors);
  }
  if (!io.Ok()) return false;
  XferRecords(io, room.Sectors, sectors, 8);
  io.Bytes(room.Ambient);
  // Ambient2 is present from TR2 on. LightMode is present only for TR2 and TR2_TRG.
  if (code >= TR2) io.U16(room.Ambient2);
  if (code == TR2 || code == TR2_TRG) io.U16(room.LightMode);
  io.Part("lights");
  io.Count16(room.NumLights, kRoomMaxLights);
  if (!io.Ok()) return false;
  // Light records are 18 bytes for codes up to TR1_TUB, 24 bytes up to TR3 and 46 bytes after
  // that.
  if (code <= TR1_TUB) {
    XferRecords(io, room.Lights, room.NumLights, 18);
  } else if (code <= TR3) {
    XferRecords(io, room.Lights24, room.NumLights, 24);
  } else {
    XferRecords(io, room.Lights46, room.NumLights, 46);
  }
  io.Part("static meshes");
  io.Count16(room.NumStatics, RoomStaticCapacity());
  if (!io.Ok()) return false;
  // Static mesh records are 18 bytes for TR1 codes and 20 bytes otherwise.
  if (code <= TR1_TUB) {
    XferRecords(io, room.Statics, room.NumStatics, 18);
  } else {
    XferRecords(io, room.Statics20, room.NumStatics, 20);
  }
  io.I16(room.AlternateRoom);
  io.Bytes(room.Flags);
  // Only TR3 and TR4 rooms carry a water scheme and an alternate group.
  if (code == TR3 || code == TR4) {
    io.U16(room.WaterScheme);
    io.U8(room.AlternateGroup);
  }
  return io.Ok();
}
