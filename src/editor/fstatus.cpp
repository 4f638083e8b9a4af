#include "editor/fstatus.h"

#include <QApplication>
#include <QGroupBox>
#include <QMoveEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "editor/form_style.h"
#include "editor/translator/qt/control_registry.h"
#include "editor/ui_hooks.h"

TGaugeBar::TGaugeBar(QWidget* parent) : QProgressBar(parent)
{
  setRange(0, 100);
  setValue(0);
}

void TGaugeBar::ProgressChanged(int32_t value)
{
  setValue(value);
  repaint();
}

void TGaugeBar::MaximumChanged(int32_t value)
{
  setMaximum(value);
  setValue(Progress());
  repaint();
}

Tfstatus::Tfstatus(TControlRegistry& registry, QWidget* parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("fstatus"));
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
  setWindowTitle(QStringLiteral("Status..."));
  SetFormFont(*this);
  setFixedSize(530, 585);
  auto& reg = registry.AddWindow("fstatus", this);

  GroupBox1 = new QGroupBox(this);
  GroupBox1->setGeometry(8, 4, 513, 573);
  reg.Add("GroupBox1", GroupBox1);
  Memo1 = new QPlainTextEdit(GroupBox1);
  Memo1->setGeometry(16, 20, 481, 467);
  Memo1->setReadOnly(true);
  reg.Add("Memo1", Memo1);
  Gauge1 = new TGaugeBar(GroupBox1);
  Gauge1->setGeometry(16, 496, 478, 21);
  reg.Add("Gauge1", Gauge1);
  Button1 = new QPushButton(QStringLiteral("OK"), GroupBox1);
  Button1->setGeometry(219, 532, 75, 25);
  Button1->setEnabled(false);
  reg.Add("Button1", Button1);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  // Every modal window the program opens is watched: while one is open the
  // status window does not keep above it.
  qApp->installEventFilter(this);
}

Tfstatus::~Tfstatus() { qApp->removeEventFilter(this); }

void Tfstatus::BeginWork()
{
  ClearLog();
  Gauge1->SetMaximum(100);
  Gauge1->SetProgress(0);
  show();
  raise();
}

void Tfstatus::SetOnTop(bool onTop)
{
  onTop_ = onTop;
  ApplyAbove();
}

bool Tfstatus::KeptAbove() const
{
  if (!onTop_) return false;
  for (const QPointer<QWidget>& modal : modals_)
    if (!modal.isNull()) return false;
  return true;
}

void Tfstatus::ApplyAbove()
{
  modals_.removeIf([](const QPointer<QWidget>& modal) { return modal.isNull(); });
  const bool above = KeptAbove();
  if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == above) return;
  const Qt::WindowFlags flags = windowFlags() ^ Qt::WindowStaysOnTopHint;
  if (QWindow* handle = windowHandle()) {
    // Told to the window system as it is: changing the widget's flags
    // would hide the window and show it again, stacked anew over a dialog
    // that has just opened.
    overrideWindowFlags(flags);
    handle->setFlags(flags);
    // Out of the top layer it stays above the main window; a modal window
    // about to open comes over it.
    if (!above && isVisible()) raise();
  } else {
    setWindowFlags(flags);
  }
}

QPoint Tfstatus::PlaceToShow() const
{
  const QScreen* shown = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
  if (shown == nullptr) return place_.value_or(QPoint(0, 0));
  const QRect area = shown->availableGeometry();
  // The frame around the client area as the window system last drew it
  // (none known before the first showing).
  const QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
  QPoint at = place_.value_or(area.center() - QPoint(width() / 2, height() / 2));
  // The title bar on the screen: its top edge inside the area, and enough of
  // it in sight, left and right, to take it with the mouse.
  constexpr int kGrip = 100;
  at.setX(std::clamp(at.x(), area.left() - width() + kGrip, area.right() - kGrip));
  at.setY(std::clamp(at.y(), area.top() + frame.top(), std::max(area.top() + frame.top(), area.bottom() - kGrip)));
  return at;
}

void Tfstatus::KeepTitleBarOnScreen()
{
  const QScreen* shown = screen();
  if (!isVisible() || shown == nullptr) return;
  const QRect area = shown->availableGeometry();
  const QRect frame = frameGeometry();
  const QPoint client = geometry().topLeft();
  QPoint to = client;
  if (frame.top() < area.top()) to.ry() += area.top() - frame.top();
  if (to != client) setGeometry(QRect(to, size()));
}

void Tfstatus::setVisible(bool visible)
{
  if (visible && !isVisible()) {
    // Shown where the user left it: the client area's place is kept and
    // given back as the client area's, never taken for the frame's.
    setGeometry(QRect(PlaceToShow(), size()));
    ApplyAbove();
  } else if (!visible && isVisible()) {
    place_ = geometry().topLeft();
  }
  QDialog::setVisible(visible);
}

void Tfstatus::moveEvent(QMoveEvent* event)
{
  QDialog::moveEvent(event);
  KeepTitleBarOnScreen();
}

bool Tfstatus::event(QEvent* event)
{
  // The frame is known once the window is on the screen.
  if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate) KeepTitleBarOnScreen();
  return QDialog::event(event);
}

bool Tfstatus::eventFilter(QObject* watched, QEvent* event)
{
  const QEvent::Type type = event->type();
  if ((type == QEvent::Show || type == QEvent::Hide) && watched != this && watched->isWidgetType()) {
    auto* window = static_cast<QWidget*>(watched);
    if (window->isWindow() && window->isModal() && !window->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
      // The modal window is told before the window system maps it: the
      // status window leaves the top first, and the new window opens above
      // it. It comes back on top once no such window is open.
      if (type == QEvent::Show) {
        if (!modals_.contains(window)) modals_.push_back(window);
        // Without a window manager nothing keeps a window above another:
        // once the modal window is on the screen it is raised over this one.
        QPointer<QWidget> modal(window);
        QMetaObject::invokeMethod(
            this,
            [this, modal] {
              if (!modal.isNull() && modal->isVisible() && isVisible()) modal->raise();
            },
            Qt::QueuedConnection);
      } else {
        modals_.removeAll(window);
      }
      ApplyAbove();
    }
  }
  if (type == QEvent::Expose && watched == windowHandle()) KeepTitleBarOnScreen();
  return QDialog::eventFilter(watched, event);
}

void Tfstatus::Button1Click() { close(); }

void Tfstatus::ClearLog() { Memo1->clear(); }

void Tfstatus::AddLog(const QString& line)
{
  Memo1->appendPlainText(line);
  NoteShownText(TShownText::LogLine, line);
}

QStringList Tfstatus::LogLines() const
{
  const QString text = Memo1->toPlainText();
  return text.isEmpty() ? QStringList() : text.split('\n');
}
