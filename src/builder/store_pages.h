// A page of the texture store as 5-6-5 texels, for the build's page atlas.
#pragma once

#include <cstdint>
#include <vector>

class Td3dTexture_buffer;

// The 256 x 256 texels of store texture `number`, rows top first; false when
// the store holds no such texture or not as a 16-bit 256 x 256 picture.
bool StorePage565(const Td3dTexture_buffer& store, int32_t number, std::vector<uint16_t>& texels);
