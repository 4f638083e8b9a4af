// One tab-separated summary row of a level: the counts that the level file
// holds, under the column names of the level test data's expected counts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level/level.h"

// The column names, in order.
const std::vector<std::string>& LevelSummaryColumns();

// The values of a read level, one per column. `file` and `bytes` fill the
// first and third columns. Room geometry of TRC levels is that of the merged
// layers.
std::vector<std::string> LevelSummary(const Ttrlevel& level, const std::string& file,
                                      uint64_t bytes);

// Joins values with tabs.
std::string JoinTabs(const std::vector<std::string>& values);
