// Checks, before a texture packer indexes anything with them, that the
// texture references a loaded level holds are in range: the object-texture
// ids of mesh faces, room faces and animated ranges, the pages of the object
// and sprite textures they lead to, the animated ranges' own layout and the
// size of the page blocks.
#pragma once

#include <string>

class Ttrlevel;

// True when the level can be repacked; otherwise false and, when why is
// given, what is out of range. Mesh faces are found in the mesh words
// themselves; room faces are looked at only with roomFaces (the level build
// packs a base level's objects alone).
bool CheckRepackReferences(const Ttrlevel& level, std::string* why = nullptr, bool roomFaces = true);
