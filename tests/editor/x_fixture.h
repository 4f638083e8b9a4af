// A real window under X, driven by xdotool: skips when there is no display
// or no xdotool/import, and moves or clicks the pointer at screen points.
#pragma once

#include <QPoint>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include "editor/editor_fixture.h"

namespace editor_test {

class XFixture : public EditorFixture {
 protected:
  void SetUp() override
  {
    if (qgetenv("DISPLAY").isEmpty()) GTEST_SKIP() << "no X display (the tests run under xvfb-run)";
    for (const char* tool : {"xdotool", "import"})
      if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
        GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
    TestApp("xcb");
    EditorFixture::SetUp();
  }

  static void Xdo(const QStringList& args) { ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), args), 0); }
  static QStringList At(const QPoint& p)
  {
    return {QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())};
  }
};

}  // namespace editor_test
