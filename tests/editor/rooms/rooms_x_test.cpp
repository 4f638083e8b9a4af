// The room dialog in a real window under X, driven by xdotool: "New"
// clicked, the fields filled by typing and Tab, Enter for OK.
#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

#include "editor/main_form.h"
#include "editor/translator/qt/control_registry.h"
#include "editor/ui_hooks.h"
#include "editor/x_fixture.h"

namespace {

class RoomDialogOnX : public editor_test::XFixture {
 protected:
  static bool Settle(const std::function<bool()>& done)
  {
    for (int i = 0; i < 200 && !done(); ++i) QTest::qWait(50);
    return done();
  }
};

TEST_F(RoomDialogOnX, TypedValuesAndEnterMakeTheRoom)
{
  TMain_Form& form = Start();
  // The real modal dialog this time.
  TUiHooks hooks = UiHooks();
  hooks.execModal = nullptr;
  SetUiHooks(hooks);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  auto* add = form.Registered().Get<QAbstractButton>("Button23");
  ASSERT_NE(add, nullptr);
  const QPoint button = add->mapToGlobal(add->rect().center());
  const QPoint middle = QGuiApplication::primaryScreen()->geometry().center();
  // One xdotool run clicks, waits for the dialog and types, while the test
  // keeps the event loop going. OK has the focus: two Tabs reach Depth;
  // the keys go one by one, as a person types.
  QStringList script = {QStringLiteral("mousemove"), QString::number(button.x()), QString::number(button.y()),
                        QStringLiteral("click"), QStringLiteral("1"), QStringLiteral("sleep"), QStringLiteral("1.5"),
                        QStringLiteral("mousemove"), QString::number(middle.x()), QString::number(middle.y()),
                        QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--name"),
                        QStringLiteral("^Add new room$"), QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                        QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("120"),
                        QStringLiteral("Tab"), QStringLiteral("Tab")};
  // Each value typed key by key, Tab to the next field.
  for (const char* value : {"4", "6", "2", "30", "40", "50", "Typed"}) {
    for (const char* c = value; *c != 0; ++c) script << QString(QChar::fromLatin1(*c));
    script << QStringLiteral("Tab");
  }
  script.last() = QStringLiteral("Return");
  // Should the keys go astray, the dialog is cancelled rather than left
  // waiting for ever.
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  watchdog.start(20000);
  ASSERT_TRUE(QProcess::startDetached(QStringLiteral("xdotool"), script));
  ASSERT_TRUE(Settle([] { return Project.RoomCount == 1; }));
  const tcuarto& room = Project.Rooms[1];
  EXPECT_EQ(room.Depth, 6);
  EXPECT_EQ(room.Width, 8);
  EXPECT_EQ(room.Height, 2);
  EXPECT_EQ(room.X, 30);
  EXPECT_EQ(room.Y, 40);
  EXPECT_EQ(room.Z, 50);
  EXPECT_EQ(room.Name.str(), "Typed");
  Close();
}

}  // namespace
