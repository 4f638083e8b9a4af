// A real window under X, driven by xdotool: skips when there is no display
// or no xdotool/import, and moves or clicks the pointer at screen points.
#pragma once

#include <QAbstractButton>
#include <QGuiApplication>
#include <QPoint>
#include <QProcess>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <functional>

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
    if (QGuiApplication::focusWindow() != top->windowHandle()) (void)QTest::qWaitForWindowActive(top);
  }
  // A click of the first button at a point of the widget.
  static void Click(QWidget* w, const QPoint& local)
  {
    AwaitManaged(w);
    Xdo(At(w->mapToGlobal(local)) << QStringLiteral("click") << QStringLiteral("1"));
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
