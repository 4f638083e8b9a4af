// Reader of the room-mesh tool's mesh files (".msh", plain or in the "ZLIB"
// container): room geometry, ambient bytes, flags, lights and zone tables
// that replace what the build made for the rooms the file covers.
//
// Layout: the length byte 16 and "Korvane MSH file"; the version code (u32,
// its low byte compared); the room count (u16) and the room records (vertex,
// rectangle and triangle lists, 3 ambient bytes, the flags byte, the light
// list, each list a u16 count and records in the version's form); for code 7
// the weather word; the zone entry count (u32) and zone arrays 1, 2, (3, 4
// for codes 3-7) and 5.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "level/level.h"

// Results of LoadMeshFile.
enum : uint8_t {
  kMeshFileRead = 0,
  kMeshFileBadSignature = 1,
  kMeshFileWrongVersion = 2,
  kMeshFileDamaged = 3,     // a count exceeds a room's capacity, the file
                            // ends early, a vertex does not fit, a face
                            // names a vertex its room lacks or an object
                            // texture the level lacks, or the "ZLIB"
                            // container's stream is damaged
  kMeshFileUnreadable = 4,  // the file could not be opened or read
};

inline constexpr const char kMeshFileSignature[] = "Korvane MSH file";

// Reads the mesh file into the level. Only a result of kMeshFileRead changes
// the level. A file with more rooms or zone entries than the level has is read
// whole; the rooms and entries the level lacks are left out.
uint8_t LoadMeshFile(Ttrlevel& level, const std::string& fileName);
// The same from the file's bytes (after the container is taken off).
uint8_t LoadMeshFromMemory(Ttrlevel& level, std::span<const uint8_t> bytes);
