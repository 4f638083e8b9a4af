/*
 * Provides the Qt progress window for the texture job. TBarGauge passes gauge values to a progress
 * bar, and TForm1 is a small, always-on-top tool window centred on the primary screen.
 * RunTexgrindWindow reads the command line, shows the form and runs the job from the event loop,
 * then closes the window and quits.
 */
#include "texgrind/window/texgrindwindow.h"

#include <clocale>

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

void TBarGauge::ProgressChanged(int32_t value) {
  bar_->setValue(value);
  // The job runs on the GUI thread, so the bar is painted at once.
  bar_->repaint();
}

void TBarGauge::MaximumChanged(int32_t value) {
  bar_->setMaximum(value);
  // Reapplies the current progress against the new maximum.
  bar_->setValue(Progress());
  bar_->repaint();
}

TForm1::TForm1()
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint),
      GroupBox1(new QGroupBox(this)),
      Gauge1(new QProgressBar(GroupBox1)),
      gauge_(Gauge1) {
  setWindowTitle(QString::fromUtf8(kTexgrindCaption));
  setFixedSize(443, 113);
  GroupBox1->setGeometry(4, 4, 435, 105);
  Gauge1->setGeometry(12, 44, 410, 21);
  Gauge1->setRange(0, 100);
  Gauge1->setValue(0);
  Gauge1->setStyleSheet("QProgressBar::chunk { background-color: blue; }");
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
}

void TForm1::ShowPhase(const std::string& caption) { GroupBox1->setTitle(QString::fromStdString(caption)); }

void TForm1::Repaint() { repaint(); }

void TForm1::ShowMessage(const std::string& text) {
  // Without a visible form, the box has no parent.
  QMessageBox::information(isVisible() ? this : nullptr, QStringLiteral("Texgrind"),
                           QString::fromStdString(text));
}

int RunTexgrindWindow(int argc, char** argv, const std::vector<std::string>& parameters) {
  QApplication app(argc, argv);
  // The level code formats and parses numbers in the C locale.
  std::setlocale(LC_ALL, "C");
  TForm1 form;
  TTexgrindCommand command;
  const int read = ReadTexgrindCommandLine(parameters, command, form);
  // A result other than kTexgrindWritten returns at once, before the form is shown.
  if (read != kTexgrindWritten) return read;

  int exit_code = kTexgrindWritten;
  form.show();
  // Queued with zero delay, the job starts once the event loop runs and the form is on screen;
  // exit_code is captured by reference and returned after exec.
  QTimer::singleShot(0, &form, [&] {
    exit_code = RunTexgrindJob(command, form);
    form.close();
    QCoreApplication::quit();
  });
  QApplication::exec();
  return exit_code;
}
