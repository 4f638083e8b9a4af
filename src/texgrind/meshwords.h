// Where the texture words of a level's textured mesh faces lie in its raw
// mesh words, so that they can be rewritten in place: the meshes keep every
// other word, their padding and their pointers exactly as they were.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Ttrlevel;
class Tmesh_list;

// Fills positions (indices into Ttrlevel::MeshData) with the texture word of
// every textured quad, then every textured triangle, of each parsed mesh in
// list order. False, with why, when a mesh's faces do not lie inside the mesh
// words or its counts there differ from the parsed ones.
bool LocateMeshTextureWords(const Ttrlevel& level, const Tmesh_list& meshes, std::vector<uint32_t>& positions,
                            std::string* why = nullptr);
