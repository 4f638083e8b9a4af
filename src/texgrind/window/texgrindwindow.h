// Texgrind's one small window: a tool window that stays on top, with the
// phase as its group box caption and the gauge the level moves.
#pragma once

#include <string>
#include <vector>

#include <QGroupBox>
#include <QProgressBar>
#include <QWidget>

#include "foundation/gauge.h"
#include "texgrind/job.h"

// The level's gauge drawn as the window's progress bar.
class TBarGauge : public TGauge {
 public:
  explicit TBarGauge(QProgressBar* bar) : bar_(bar) {}

 protected:
  void ProgressChanged(int32_t value) override;
  void MaximumChanged(int32_t value) override;

 private:
  QProgressBar* bar_;
};

class TForm1 : public QWidget, public TTexgrindView {
 public:
  TForm1();

  void ShowPhase(const std::string& caption) override;
  void Repaint() override;
  TGauge* Gauge() override { return &gauge_; }
  void ShowMessage(const std::string& text) override;

  QGroupBox* GroupBox1;
  QProgressBar* Gauge1;

 private:
  TBarGauge gauge_;
};

// The program with its window: reads the command line, shows the window, runs
// the job once the window is up and ends when the job closes it. Returns the
// exit code.
int RunTexgrindWindow(int argc, char** argv, const std::vector<std::string>& parameters);
