// The project file's payload (the content inside the "ZLIB" container):
// signature, version, the project head, the level-wide lists and the rooms,
// little-endian and packed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "scene/project.h"

// A length byte 18 and "Korvane Gloam file".
inline constexpr std::size_t kProjectSignatureSize = 19;
extern const uint8_t kProjectSignature[kProjectSignatureSize];
inline constexpr uint8_t kProjectVersion = 3;
// An animated set in a version-2 file: its frame count and first 16 frames.
inline constexpr std::size_t kAnimSetBytesV2 = 626;

inline constexpr const char* kInvalidProjectMessage = " ERROR...invalid Gloamix file format! ";
inline constexpr const char* kOldProjectMessage =
    " Sorry, Glx version 1.x no supported; use CONVERTER tool to migrate your project.";
// The refusal of a file whose version is newer than kProjectVersion: its
// fields are laid out in a way this reader does not know.
std::string NewProjectVersionMessage(uint8_t version);

// Bytes of the payload of a project as it would be written now.
std::size_t ProjectPayloadSize(const tcuarto_list& project);
std::size_t RoomBlockSize(const tcuarto& room);

// What a payload says of the selection: the current room, item, camera,
// flyby camera and sound source, and each room's current portal view,
// ornament and light. Kept as the project has it in a file; written as 0
// where only what the project holds counts, not where the user is at.
enum class TPayloadSelection { Kept, Blank };

// Writes the payload (version 3). The gauge, when set, runs over the rooms.
std::vector<uint8_t> EncodeProjectPayload(const tcuarto_list& project,
                                          TPayloadSelection selection = TPayloadSelection::Kept);

enum class TProjectDecode {
  Ok,
  BadSignature,  // not a project file (also: empty or damaged content)
  OldVersion,    // version 0 or 1
  NewVersion,    // a version above kProjectVersion
  Damaged,       // ends early, or holds a count or size the editor cannot hold
};

// Reads a payload into out, which should be a fresh project: every field the
// payload holds is set, the others are left as out had them. Nothing is
// trusted: counts, sizes and the end of the data are checked before use.
// When the result is not Ok, out holds a partial read and must be dropped.
// detail, when given, tells what was wrong.
TProjectDecode DecodeProjectPayload(std::span<const uint8_t> payload, tcuarto_list& out,
                                    std::string* detail = nullptr);
