// Stand-ins for the window side of the 2D views, rooms made to measure and
// pixel helpers.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "graphics/dib/dib_viewport.h"
#include "scene/project.h"

namespace views2d_test {

// A control at (left, top) of a form whose canvas is a bitmap.
class TFakeHost : public TDIBHost {
 public:
  TFakeHost(int32_t left, int32_t top, int32_t width, int32_t height)
      : left_(left), top_(top), width_(width), height_(height), form_(left + width + 30, top + height + 30, pf16bit) {}
  int32_t Left() const override { return left_; }
  int32_t Top() const override { return top_; }
  int32_t Width() const override { return width_; }
  int32_t Height() const override { return height_; }
  void SetVisible(bool visible) override { Visible = visible; }
  TCanvas& FormCanvas() override { return form_.Canvas(); }
  void Painted(const TRect&) override { ++Paints; }
  TBitmap& Form() { return form_; }
  bool Visible = true;
  int Paints = 0;

 private:
  int32_t left_, top_, width_, height_;
  TBitmap form_;
};

class TFakeScrollBar : public TDIBScrollBar {
 public:
  int32_t Position() const override { return position_; }
  void SetPosition(int32_t p) override { position_ = std::clamp(p, min_, max_); }
  int32_t Min() const override { return min_; }
  int32_t Max() const override { return max_; }
  void SetRange(int32_t min, int32_t max) override {
    min_ = min;
    max_ = max;
    position_ = std::clamp(position_, min_, max_);
  }
  void SetKind(TScrollBarKind) override {}
  int32_t Width() const override { return 17; }
  int32_t Height() const override { return 17; }
  void SetBounds(int32_t, int32_t, int32_t, int32_t) override {}
  void SetVisible(bool) override {}

 private:
  int32_t position_ = 0;
  int32_t min_ = 0;
  int32_t max_ = 0;
};

// Adds room RoomCount + 1 with a plain grid (floor 0, ceiling below the height).
tcuarto& AddRoom(tcuarto_list& project, int width, int depth, int32_t x, int32_t z, int32_t y = 0,
                 int height = 3);

// A colour as a 16-bit surface shows it.
TColor Shown(TColor color);
TColor PixelAt(const TBitmap& bitmap, int32_t x, int32_t y);

// Writes the bitmap as a binary PPM into the folder named by
// GLOAMIX_VIEWS2D_SNAPSHOTS, when it is set, for a look at what was drawn.
void Snapshot(const TBitmap& bitmap, const std::string& name);

}  // namespace views2d_test
