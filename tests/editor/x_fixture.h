// A real window under X, driven by xdotool: skips when there is no display
// or no xdotool/import, and moves or clicks the pointer at screen points.
#pragma once

#include <QAbstractButton>
#include <QGuiApplication>
#include <QPoint>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <functional>
#include <optional>

#include "editor/editor_fixture.h"
#include "editor/x_available.h"
#include "editor/main_form.h"
#include "editor/translator/qt/control_registry.h"

namespace editor_test {

class XFixture : public EditorFixture {
 protected:
  void SetUp() override
  {
    if (const std::string why = XUnavailable(); !why.empty()) GTEST_SKIP() << why;
    TestApp("xcb");
    EditorFixture::SetUp();
  }

  static void Xdo(const QStringList& args) { ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), args), 0); }
  static QStringList At(const QPoint& p)
  {
    return {QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())};
  }
  // Lets the windows take the X events until the condition holds.
  static bool Settle(const std::function<bool()>& done)
  {
    for (int i = 0; i < 100 && !done(); ++i) QTest::qWait(50);
    return done();
  }
  // Whether a window manager runs on the display (it names its check window
  // on the root window).
  static bool WindowManagerRunning()
  {
    static const bool running = [] {
      QProcess prop;
      prop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
      return prop.waitForFinished(15000) && prop.exitCode() == 0 &&
             QString::fromLatin1(prop.readAllStandardOutput()).contains(QStringLiteral("window id"));
    }();
    return running;
  }
  // A window manager frames and places a window after X has shown it, and
  // gives it the keyboard last: until then the window's place on the
  // screen may still change under a click.
  static void AwaitManaged(QWidget* w)
  {
    QWidget* top = w->window();
    if (!WindowManagerRunning() || top->windowType() == Qt::Popup || top->windowType() == Qt::ToolTip) return;
    // A loaded machine (every test at once) may take its time over it.
    if (QGuiApplication::focusWindow() != top->windowHandle()) (void)QTest::qWaitForWindowActive(top, 15000);
  }
  // The screen point of a point of the widget. Under a window manager the
  // window's place is read from X itself: the one the program was last told
  // can lag behind the frame the window manager has just put around it.
  static QPoint ScreenPoint(QWidget* w, const QPoint& local)
  {
    if (!WindowManagerRunning()) return w->mapToGlobal(local);
    QWidget* top = w->window();
    QProcess info;
    info.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(top->winId())});
    if (!info.waitForFinished(15000) || info.exitCode() != 0) return w->mapToGlobal(local);
    const QString text = QString::fromLatin1(info.readAllStandardOutput());
    const auto number = [&text](const char* label) {
      const QRegularExpressionMatch m =
          QRegularExpression(QString::fromLatin1(label) + QStringLiteral(":\\s*(-?\\d+)")).match(text);
      return m.hasMatch() ? std::optional<int>(m.captured(1).toInt()) : std::nullopt;
    };
    const std::optional<int> x = number("Absolute upper-left X");
    const std::optional<int> y = number("Absolute upper-left Y");
    if (!x || !y) return w->mapToGlobal(local);
    return QPoint(*x, *y) + w->mapTo(top, local);
  }
  // A click of the first button at a point of the widget.
  static void Click(QWidget* w, const QPoint& local)
  {
    AwaitManaged(w);
    Xdo(At(ScreenPoint(w, local)) << QStringLiteral("click") << QStringLiteral("1"));
  }
  // A click on the middle of the main window's button of that name, once it
  // is shown.
  static void ClickButton(TMain_Form& form, const char* name)
  {
    auto* b = form.Registered().Get<QAbstractButton>(name);
    ASSERT_NE(b, nullptr) << name;
    ASSERT_TRUE(Settle([b] { return b->isVisible(); })) << name << " is not shown";
    Click(b, b->rect().center());
  }
};

}  // namespace editor_test
