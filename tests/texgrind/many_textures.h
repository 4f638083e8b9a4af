// Levels of more than 4096 object textures as the build writes them, shared
// by the texgrind and glxbuild tests: the glxbuild program builds a project of
// distinct room faces (MakeDistinctFacesProject) on a real base level, so that
// the level holds the base level's mesh textures and then one object texture
// per face, each named by its face. Each level is built once per test
// program, in a folder that lasts while the program runs.
#pragma once

#include <cstdint>
#include <string>

struct TManyTexturesLevel {
  std::string Base;        // the real base level
  std::string Picture;     // the project's texture picture
  std::string Project;     // the project file
  std::string Level;       // the level as built; leave it as it is
  uint32_t ObjectTextures = 0;
  std::string Failure;     // why there is no such level; empty when there is
};

// The level of `objectTextures` object textures on the real base level
// `baseName`, built by the glxbuild program at `glxbuild`.
const TManyTexturesLevel& ManyTexturesLevel(const std::string& glxbuild, const std::string& baseName,
                                            uint32_t objectTextures);
