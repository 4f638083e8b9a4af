// The status window: a log and one progress gauge that long operations
// (opening a base level, a project, a build) write into.
#pragma once

#include <QDialog>
#include <QProgressBar>

#include "foundation/gauge.h"

class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class TControlRegistry;

// The progress bar that the level and project readers move.
class TGaugeBar : public QProgressBar, public TGauge {
 public:
  explicit TGaugeBar(QWidget* parent);

 protected:
  void ProgressChanged(int32_t value) override;
  void MaximumChanged(int32_t value) override;
};

class Tfstatus : public QDialog {
 public:
  Tfstatus(TControlRegistry& registry, QWidget* parent = nullptr);

  void Button1Click();
  void ClearLog();
  void AddLog(const QString& line);
  QStringList LogLines() const;

  QGroupBox* GroupBox1 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  TGaugeBar* Gauge1 = nullptr;
  QPushButton* Button1 = nullptr;
};
