// Where the texture words of a level's textured mesh faces lie in its raw
// mesh words, found from the mesh words themselves, so that they can be
// filed and rewritten in place: the meshes keep every other word, their
// padding and their pointers exactly as they were, and a mesh with more
// faces than the parsed mesh list holds is repacked whole.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Ttrlevel;
class Tmesh_list;

// One mesh of the mesh words and its textured faces.
struct TMeshFaceWords {
  uint32_t Offset = 0;     // byte offset of the mesh in the mesh words
  uint32_t First = 0;      // index of its first face word in Positions
  uint32_t Quads = 0;      // textured quads; their words come first
  uint32_t Triangles = 0;  // textured triangles
};

struct TMeshTextureWords {
  // Indices into Ttrlevel::MeshData: the texture word of every textured quad,
  // then every textured triangle, of each mesh in mesh-word order.
  std::vector<uint32_t> Positions;
  std::vector<TMeshFaceWords> Meshes;
};

// Walks the mesh words mesh after mesh (each mesh starting at the next
// 4-byte boundary from the start of the one before, as the mesh list reads
// them). False, with why, only for mesh data that is damaged: a count whose
// records run past the mesh words, or a mesh pointer that lies outside them.
bool LocateMeshTextureWords(const Ttrlevel& level, TMeshTextureWords& words, std::string* why = nullptr);

// Rewrites every located texture word in the mesh words through `rewrite`,
// in place, and gives the parsed mesh list (when there is one) the same
// words as far as its capacities go.
void RewriteMeshTextureWords(Ttrlevel& level, const TMeshTextureWords& words, Tmesh_list* meshes,
                             const std::function<uint16_t(uint16_t)>& rewrite);
