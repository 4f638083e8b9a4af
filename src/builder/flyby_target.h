// Where a flyby camera looks: one sector ahead of its position, turned by its
// yaw and pitch (degrees), worked through the scene's float matrices.
#pragma once

#include <array>
#include <cstdint>

// x, y, z of the target of a camera at world (x, y, z).
std::array<int32_t, 3> FlybyTarget(int32_t x, int32_t y, int32_t z, float pitch, float yaw);
