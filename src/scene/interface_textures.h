// The pictures of the 3D view's own textures: the flat-face textures, the
// split pictures and the block tool's slope and split marks, read from the
// program's folder into the texture store.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct TInterfaceTexture {
  int32_t Number;
  const char* File;
};

// The view's textures and the side files they come from.
std::span<const TInterfaceTexture> InterfaceTextures();

// Puts every interface texture from `folder` (with a trailing "/") into the
// store; returns the paths of those that could not be read.
std::vector<std::string> LoadInterfaceTextures(const std::string& folder);
