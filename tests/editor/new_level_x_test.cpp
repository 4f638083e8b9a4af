// The build dialog's New Level "Browse" in a real window under X: the real
// file dialog opens, a name no file has yet is typed and Enter pressed, and
// the dialog's New Level edit holds the full name.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "editor/fbuild.h"
#include "editor/x_fixture.h"

namespace {

class NewLevelOnX : public editor_test::XFixture {
 protected:
  void SetUp() override
  {
    XFixture::SetUp();
    if (IsSkipped()) return;
    // The real file dialog: the hook answers nothing.
    TUiHooks hooks = UiHooks();
    hooks.askFileName = nullptr;
    SetUiHooks(hooks);
  }
};

TEST_F(NewLevelOnX, BrowseTakesANameNoFileHasYetWithItsFolder)
{
  Start();
  Tfbuild& dialog = *editor->Forms().fbuild;
  QTemporaryDir out;
  ASSERT_TRUE(out.isValid());
  const QString name = QDir(out.path()).filePath(QStringLiteral("made-here.tr4"));
  ASSERT_FALSE(QFile::exists(name));
  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));

  // While the file dialog runs modally, the name is typed into it: a timer
  // waits for it to show, gives it the keyboard, types, and presses Enter
  // until it has closed.
  QString filter;
  bool typed = false;
  QTimer typist;
  typist.setInterval(100);
  QObject::connect(&typist, &QTimer::timeout, [&] {
    auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (files == nullptr || typed) return;
    typed = true;
    filter = files->selectedNameFilter();
    // There is no window manager to give it the keyboard.
    Xdo({QStringLiteral("windowfocus"), QString::number(files->winId())});
    if (!Settle([files] { return files->isActiveWindow(); })) return;
    Xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("15"), name});
    // The first Enter may only take the completer's choice.
    for (int attempt = 0; attempt < 3 && files->isVisible(); ++attempt) {
      Xdo({QStringLiteral("key"), QStringLiteral("Return")});
      Settle([files] { return !files->isVisible(); });
    }
  });
  // Whatever stays open (the file dialog, or its "file not found" box) is
  // closed in the end, so that a refusal fails the test instead of hanging.
  QTimer watchdog;
  watchdog.setInterval(10000);
  QObject::connect(&watchdog, &QTimer::timeout, [] {
    if (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget())) open->reject();
  });
  typist.start();
  watchdog.start();
  Click(dialog.Button2, dialog.Button2->rect().center());
  EXPECT_TRUE(Settle([&] { return typed && QApplication::activeModalWidget() == nullptr; }))
      << "the file dialog did not close";
  EXPECT_EQ(filter, QStringLiteral("All Tomb Raider Files (*.phd *.tub *.tr2 *.tr4 *.trc)"));
  EXPECT_EQ(dialog.Edit4->text(), name);
  EXPECT_FALSE(QFile::exists(name)) << "choosing the name made no file";
}

}  // namespace
