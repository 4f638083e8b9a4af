// Small projects and levels for the builder tests.
#pragma once

#include <cstdint>

#include "level/level.h"
#include "scene/project.h"

// A project of `count` reset rooms of the given size (border ring included)
// at Y = 1, side by side along x.
tcuarto_list MakeProject(int count, uint16_t width, uint16_t depth, uint16_t height);

// An upright rectangle on page `texture` whose corner pixels are x0..x1 and
// y0..y1 (corner 0 left top, 1 right top, 2 right bottom, 3 left bottom).
void SetFaceRect(tface_texture& face, uint16_t texture, int x0, int y0, int x1, int y1);

// An empty loaded level of the version code.
Ttrlevel MakeLevel(int32_t versionCode);
