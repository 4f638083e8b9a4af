// The status window: a log and one progress gauge that long operations
// (opening a base level, a project, a build) write into.
#pragma once

#include <QDialog>
#include <QPoint>
#include <QProgressBar>
#include <QList>
#include <QPointer>
#include <optional>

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

// The status window stands where the user last left it (the middle of the
// screen the first time), its title bar always on the screen. It stays above
// the program's other windows, except while a modal window that does not
// stay on top itself is open: that window comes over it and has the keyboard.
class Tfstatus : public QDialog {
 public:
  Tfstatus(TControlRegistry& registry, QWidget* parent = nullptr);
  ~Tfstatus() override;

  void Button1Click();
  void ClearLog();
  void AddLog(const QString& line);
  QStringList LogLines() const;

  // A new piece of work takes the window: the log emptied, the gauge back
  // to 0 of 100, the window shown and raised. It shows only the work in
  // hand, never what an earlier one left.
  void BeginWork();
  // Whether the window stays above the other windows (the build lets the
  // repacker's window come over it while it runs). The window stays where it
  // is, shown or hidden as it was.
  void SetOnTop(bool onTop);
  // Whether it keeps above other windows now: not while a modal window that
  // does not itself stay on top is open (it would cover the window that has
  // to be answered first).
  bool KeptAbove() const;

  QGroupBox* GroupBox1 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  TGaugeBar* Gauge1 = nullptr;
  QPushButton* Button1 = nullptr;

  void setVisible(bool visible) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // The client area's top left for a showing: the last place or the middle of
  // the available screen, the title bar kept on it.
  QPoint PlaceToShow() const;
  // Moves the window down when its frame stands above the available area:
  // its title bar stays where it can be reached.
  void KeepTitleBarOnScreen();
  // The flags the window system is told: on top only while kept above.
  void ApplyAbove();

  // The client area's top left where the user last left the window; empty
  // before it was first shown.
  std::optional<QPoint> place_;
  bool onTop_ = true;
  // The modal windows open now that do not stay on top themselves.
  QList<QPointer<QWidget>> modals_;
};
