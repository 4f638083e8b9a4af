// A progress bar that long operations move from 0 to 100. The windowing code
// derives from it to repaint; the model only sets the value.
#pragma once

#include <cstdint>

class TGauge {
 public:
  virtual ~TGauge() = default;

  int32_t Progress() const { return progress_; }
  void SetProgress(int32_t value) {
    if (value == progress_) return;
    progress_ = value;
    ProgressChanged(value);
  }

 protected:
  // Called after every change of the value.
  virtual void ProgressChanged(int32_t /*value*/) {}

 private:
  int32_t progress_ = 0;
};
