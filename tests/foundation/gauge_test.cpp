#include "foundation/gauge.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct TRecorder : TGauge {
  std::vector<int> positions, maxima;
  void ProgressChanged(int32_t v) override { positions.push_back(v); }
  void MaximumChanged(int32_t v) override { maxima.push_back(v); }
};

}  // namespace

TEST(Gauge, StartsAtZeroOfHundred) {
  TGauge g;
  EXPECT_EQ(g.Progress(), 0);
  EXPECT_EQ(g.Maximum(), 100);
}

// A build step sets the room count as maximum, moves room by room, then 0.
TEST(Gauge, RangeAndPositionReportEachChangeOnce) {
  TRecorder g;
  g.SetMaximum(4);
  g.SetProgress(0);  // no change, no report
  for (int r = 1; r <= 4; ++r) g.SetProgress(r);
  g.SetMaximum(4);  // no change, no report
  g.SetProgress(0);
  g.SetMaximum(-3);
  EXPECT_EQ(g.maxima, (std::vector<int>{4, 0}));
  EXPECT_EQ(g.positions, (std::vector<int>{1, 2, 3, 4, 0}));
  EXPECT_EQ(g.Maximum(), 0);
}
