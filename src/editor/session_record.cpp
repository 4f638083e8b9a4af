#include "editor/session_record.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "editor/translator/qt/control_registry.h"
#include "editor/ui_hooks.h"

namespace {

QString ShownTextKey(TShownText kind)
{
  switch (kind) {
    case TShownText::Status0: return QStringLiteral("status0");
    case TShownText::Status1: return QStringLiteral("status1");
    case TShownText::Status2: return QStringLiteral("status2");
    case TShownText::Message: return QStringLiteral("message");
    case TShownText::LogLine: return QStringLiteral("log");
  }
  return QStringLiteral("text");
}

}  // namespace

TSessionRecord::TSessionRecord(QString fileName, TControlRegistry& registry)
    : fileName_(std::move(fileName)), registry_(registry)
{
}

TSessionRecord::~TSessionRecord()
{
  // The hook must not outlive the record it writes to.
  TUiHooks hooks = UiHooks();
  hooks.shownText = nullptr;
  SetUiHooks(std::move(hooks));
}

void TSessionRecord::WriteLine(const QString& key, const QString& text)
{
  QString flat = text;
  flat.replace(QStringLiteral("\r\n"), QStringLiteral("\\n")).replace('\n', QStringLiteral("\\n")).replace('\r', QStringLiteral("\\n"));
  Append(key + '=' + flat + '\n');
}

void TSessionRecord::Append(const QString& lines)
{
  QFile out(fileName_);
  if (out.open(QIODevice::Append)) out.write(lines.toUtf8());
}

bool TSessionRecord::IsRegistered(QWidget& window) const
{
  TRegisteredWindow* registered = registry_.Window(window.objectName().toStdString());
  return registered != nullptr && registered->Widget() == &window;
}

QString TSessionRecord::WindowName(QWidget& window) const
{
  if (IsRegistered(window)) return window.objectName();
  if (qobject_cast<QDialog*>(&window) != nullptr || qobject_cast<QMenu*>(&window) != nullptr)
    return QString::fromLatin1(window.metaObject()->className());
  return {};
}

// The header of a tab page, as much of it as the tab bar shows: "tab=" and
// the rectangle, "hidden" when the bar has scrolled it out of sight.
QString TSessionRecord::TabLine(const QWidget& window, const TRegisteredComponent& component, QWidget& page) const
{
  QTabWidget* tabs = nullptr;
  for (QWidget* up = page.parentWidget(); up != nullptr && tabs == nullptr; up = up->parentWidget())
    tabs = qobject_cast<QTabWidget*>(up);
  if (tabs == nullptr || tabs->indexOf(&page) < 0) return {};
  QTabBar* bar = tabs->tabBar();
  QRect shown = bar->tabRect(tabs->indexOf(&page)).intersected(bar->rect());
  // The bar's scroll arrows lie over the tabs they hide.
  for (const QToolButton* arrow : bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
    if (arrow->isVisible() && arrow->x() <= shown.right()) shown.setRight(std::min(shown.right(), arrow->x() - 1));
  if (shown.width() <= 0) shown = QRect();
  const QPoint corner = bar->mapToGlobal(shown.topLeft());
  return QStringLiteral("tab=%1/%2 %3,%4,%5,%6 %7\n")
      .arg(window.objectName(), QString::fromStdString(component.Name()))
      .arg(corner.x())
      .arg(corner.y())
      .arg(shown.width())
      .arg(shown.height())
      .arg(shown.isEmpty() ? QStringLiteral("hidden") : QStringLiteral("shown"));
}

bool TSessionRecord::WriteWindow(QWidget& window)
{
  if (!IsRegistered(window)) return false;
  TRegisteredWindow* registered = registry_.Window(window.objectName().toStdString());
  QString lines = QStringLiteral("window=") + window.objectName() + '\n';
  lines += QStringLiteral("winid=%1/%2\n").arg(window.objectName()).arg(window.winId());
  const QRect place = window.geometry();
  lines += QStringLiteral("geometry=%1/%2,%3,%4,%5\n")
               .arg(window.objectName())
               .arg(place.x())
               .arg(place.y())
               .arg(place.width())
               .arg(place.height());
  for (int32_t i = 0; i < registered->ComponentCount(); ++i) {
    auto* component = static_cast<TRegisteredComponent*>(registered->Component(i));
    auto* widget = qobject_cast<QWidget*>(component->Object());
    if (widget == nullptr) continue;
    if (component->Kind() == TControlKind::TabPage) {
      lines += TabLine(window, *component, *widget);
      continue;
    }
    WatchControl(*widget, window.objectName() + '/' + QString::fromStdString(component->Name()));
    const QPoint corner = widget->mapToGlobal(QPoint(0, 0));
    lines += QStringLiteral("control=%1/%2 %3,%4,%5,%6 %7\n")
                 .arg(window.objectName(), QString::fromStdString(component->Name()))
                 .arg(corner.x())
                 .arg(corner.y())
                 .arg(widget->width())
                 .arg(widget->height())
                 .arg(widget->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"));
  }
  Append(lines);
  return true;
}

// The program connected its own handlers when it made the control: a
// connection made here runs after them. Made anew at each show, it stays
// the last one and the only one of this record.
void TSessionRecord::WatchControl(QWidget& control, const QString& name)
{
  if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
    disconnect(button, &QAbstractButton::clicked, this, nullptr);
    connect(button, &QAbstractButton::clicked, this, [this, name] { WriteLine(QStringLiteral("clicked"), name); });
  } else if (auto* list = qobject_cast<QListWidget*>(&control)) {
    disconnect(list, &QListWidget::currentRowChanged, this, nullptr);
    connect(list, &QListWidget::currentRowChanged, this, [this, name, list](int row) {
      const QListWidgetItem* line = list->item(row);
      WriteLine(QStringLiteral("selected"),
                QStringLiteral("%1 %2 %3").arg(name).arg(row).arg(line != nullptr ? line->text() : QString()));
    });
  }
}

void TSessionRecord::WriteOtherDialog(QWidget& window, const QString& event)
{
  const QString kind = QString::fromLatin1(window.metaObject()->className());
  WriteLine(event, kind);
  if (event == QLatin1String("window")) WriteLine(QStringLiteral("winid"), kind + '/' + QString::number(window.winId()));
}

void TSessionRecord::WriteTabs(QWidget& page)
{
  QWidget* window = page.window();
  if (window == nullptr || !IsRegistered(*window)) return;
  TRegisteredWindow* registered = registry_.Window(window->objectName().toStdString());
  // The headers' screen places go with the window's place as the program
  // has it now: a window manager may have moved the window since it was
  // shown.
  const QRect place = window->geometry();
  QString lines = QStringLiteral("geometry=%1/%2,%3,%4,%5\n")
                      .arg(window->objectName())
                      .arg(place.x())
                      .arg(place.y())
                      .arg(place.width())
                      .arg(place.height());
  QString front;
  bool isPage = false;
  for (int32_t i = 0; i < registered->ComponentCount(); ++i) {
    auto* component = static_cast<TRegisteredComponent*>(registered->Component(i));
    auto* widget = qobject_cast<QWidget*>(component->Object());
    if (widget == nullptr || component->Kind() != TControlKind::TabPage) continue;
    lines += TabLine(*window, *component, *widget);
    if (widget == &page) {
      isPage = true;
      front = QStringLiteral("page=%1/%2\n").arg(window->objectName(), QString::fromStdString(component->Name()));
    }
  }
  // The page now in front comes last, after the headers it may have moved.
  if (isPage) Append(lines + front);
}

bool TSessionRecord::eventFilter(QObject* watched, QEvent* event)
{
  const bool shown = event->type() == QEvent::Show;
  // A tab page coming to the front may have scrolled its tab bar: the
  // headers are written again.
  if (shown && watched->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(watched);
    QWidget* stack = widget->parentWidget();
    if (!widget->isWindow() && stack != nullptr && qobject_cast<QTabWidget*>(stack->parentWidget()) != nullptr)
      WriteTabs(*widget);
  }
  if ((shown || event->type() == QEvent::Hide) && watched->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->isWindow()) {
      const QString name = WindowName(*widget);
      if (IsRegistered(*widget)) {
        if (shown) WriteWindow(*widget);
        else WriteLine(QStringLiteral("hidden"), name);
      } else if (!name.isEmpty()) {
        // The file dialogs, message boxes and menus of the class library.
        WriteOtherDialog(*widget, shown ? QStringLiteral("window") : QStringLiteral("hidden"));
      }
      // The window is shown before X maps it: its exposure tells when it is
      // on the screen.
      if (const QWindow* handle = widget->windowHandle(); handle != nullptr && !name.isEmpty()) {
        if (shown) awaitingExposure_.insert(handle, name);
        else awaitingExposure_.remove(handle);
      }
    }
  }
  // Keys and shortcuts reach the active window only: X may give a window the
  // keyboard a moment before the program takes it as active.
  const bool activated = event->type() == QEvent::WindowActivate;
  if ((activated || event->type() == QEvent::WindowDeactivate) && watched->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->isWindow()) {
      const QString name = WindowName(*widget);
      if (!name.isEmpty()) WriteLine(activated ? QStringLiteral("active") : QStringLiteral("inactive"), name);
    }
  }
  if (event->type() == QEvent::Expose && watched->isWindowType()) {
    const auto* window = static_cast<QWindow*>(watched);
    const auto waiting = awaitingExposure_.constFind(window);
    if (window->isExposed() && waiting != awaitingExposure_.constEnd()) {
      const QString name = waiting.value();
      awaitingExposure_.erase(waiting);
      WriteLine(QStringLiteral("exposed"), name);
    }
  }
  return QObject::eventFilter(watched, event);
}

std::unique_ptr<TSessionRecord> StartTestSession(TControlRegistry& registry)
{
  const QString file = qEnvironmentVariable("GLOAMIX_TEST_SESSION");
  if (file.isEmpty()) return nullptr;
  auto record = std::make_unique<TSessionRecord>(file, registry);
  QApplication::instance()->installEventFilter(record.get());
  TUiHooks hooks = UiHooks();
  TSessionRecord* target = record.get();
  hooks.shownText = [target](TShownText kind, const QString& text) { target->WriteLine(ShownTextKey(kind), text); };
  SetUiHooks(std::move(hooks));
  return record;
}
