// Checks, before a texture packer indexes anything with them, that the
// texture references a loaded level holds are in range: the object-texture
// indices of mesh faces, room faces and animated ranges, the pages of the
// object and sprite textures they lead to, the animated ranges' own layout and
// the size of the page blocks; and that the packers can name every object
// texture the level's faces and ranges name.
#pragma once

#include <cstdint>
#include <string>

class Ttrlevel;

// Both texture packers (the level build's and the page repacker) name an
// object texture by the low 12 bits of a face's texture word, its id, and
// keep the word's top four bits as they are. So they carry a level only while
// every face and animated range names one of the first 4096 object textures:
// then those four bits hold nothing but the face flag. This is their one
// limit on object textures.
inline constexpr uint32_t kPackedTextureIds = 4096;
inline constexpr uint16_t kPackedTextureIdBits = kPackedTextureIds - 1;

enum class TRepackReferences {
  InRange,
  OutOfRange,      // names a texture, page or word the level does not have
  PastTextureIds,  // in range, but names an object texture past the packers' 4096
};

// The verdict on a level; when it is not InRange and why is given, what is
// out of range, or the highest object texture named past the limit (an
// OutOfRange reference wins over one past the limit). A face's object texture
// is read as the games read it: every bit of its word but the top one. Mesh
// faces are found in the mesh words themselves; room faces (and the TRC copies
// of them that the level writes) are looked at only with roomFaces (the level
// build packs a base level's objects alone).
TRepackReferences JudgeRepackReferences(const Ttrlevel& level, std::string* why = nullptr, bool roomFaces = true);

// True when the level can be repacked (JudgeRepackReferences gives InRange);
// otherwise false and, when why is given, the reason.
bool CheckRepackReferences(const Ttrlevel& level, std::string* why = nullptr, bool roomFaces = true);
