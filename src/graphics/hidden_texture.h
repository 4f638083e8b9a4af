// The texture number of a face that is picked but not drawn, shared by the
// drawing layer and the project's face records.
#pragma once

#include <cstdint>

inline constexpr int32_t kHiddenTexture = 9999;
