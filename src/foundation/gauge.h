// A progress gauge that long operations move through a range: a maximum
// (100 unless an operation sets its own) and a position from 0 to it. The
// windowing code derives from it to repaint; the model only sets the values.
#pragma once

#include <cstdint>

class TGauge {
 public:
  virtual ~TGauge() = default;

  int32_t Progress() const { return progress_; }
  int32_t Maximum() const { return maximum_; }

  // The position; values outside 0..Maximum are kept as given, the view
  // shows them clamped.
  void SetProgress(int32_t value) {
    if (value == progress_) return;
    progress_ = value;
    ProgressChanged(value);
  }
  // The maximum; a negative maximum counts as 0.
  void SetMaximum(int32_t value) {
    if (value < 0) value = 0;
    if (value == maximum_) return;
    maximum_ = value;
    MaximumChanged(value);
  }

 protected:
  // Called after every change of the position or of the maximum.
  virtual void ProgressChanged(int32_t /*value*/) {}
  virtual void MaximumChanged(int32_t /*value*/) {}

 private:
  int32_t progress_ = 0;
  int32_t maximum_ = 100;
};
