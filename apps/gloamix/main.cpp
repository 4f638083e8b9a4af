// Gloamix: the level editor. Takes no arguments: creates the windows, reads
// the settings and runs until the main window closes.
//
// With GLOAMIX_TEST_REPORT naming a file, the program runs unattended for
// the tests: plain message boxes are written to that file instead of shown,
// and once the main window is up its title, place and menus are written
// there and the window is closed the ordinary way.
//
// With GLOAMIX_TEST_SESSION naming a file, the program runs as usual and
// writes the places of the controls of every window shown, and every
// status-bar text, message and status-log line, to that file: a test drives
// it from outside through those places.
#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <clocale>

#include "editor/editor_app.h"
#include "editor/gl_main_view.h"
#include "editor/session_record.h"
#include "editor/ui_hooks.h"
#include "foundation/message.h"
#include "platform/file/safefile.h"
#include "script/keywords.h"

namespace {

void AppendReport(const QString& file, const QString& line)
{
  QFile out(file);
  if (out.open(QIODevice::Append | QIODevice::Text)) out.write((line + '\n').toUtf8());
}

void ReportWindow(const QString& file, TMain_Form& main)
{
  AppendReport(file, QStringLiteral("title=") + main.windowTitle());
  const QRect frame = main.frameGeometry();
  AppendReport(file, QStringLiteral("frame=%1,%2,%3,%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height()));
  // A window manager's frame adds its title bar and borders around the
  // window's own area.
  AppendReport(file, QStringLiteral("client=%1,%2").arg(main.width()).arg(main.height()));
  QStringList menus;
  for (QAction* a : main.menuBar()->actions()) menus << a->text();
  AppendReport(file, QStringLiteral("menus=") + menus.join(','));
  AppendReport(file, QStringLiteral("statusbar=%1").arg(main.StatusBar1 && main.StatusBar1->isVisible() ? 1 : 0));
}

}  // namespace

int main(int argc, char** argv)
{
  IgnoreFileSizeSignal();  // a write past the file-size limit fails with its reason
  QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  // Numbers are read and written with "." whatever the user's locale.
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName(QString::fromLatin1(kApplicationTitle));
  SetPlainMessageHandler([](const std::string& text) { PlainMessageBox(QString::fromStdString(text)); });

  const QString report = qEnvironmentVariable("GLOAMIX_TEST_REPORT");
  if (!report.isEmpty()) {
    TUiHooks hooks;
    hooks.plainMessage = [report](const QString& text) { AppendReport(report, QStringLiteral("message=") + text); };
    SetUiHooks(hooks);
  }

  // The modules' own start: the script keyword table is filled before any
  // window exists.
  FillKeywordTable();

  int result = 1;
  {
    TEditorApp editor(GlStartOptions());
    const std::unique_ptr<TSessionRecord> session = StartTestSession(editor.Registry());
    if (editor.Start()) {
      editor.Main().OnClosed = [] { QApplication::quit(); };
      editor.Main().show();
      if (!report.isEmpty()) {
        QTimer::singleShot(300, &editor.Main(), [&editor, report] {
          ReportWindow(report, editor.Main());
          editor.Main().close();
        });
      }
      result = QApplication::exec();
    }
  }
  // The textures, then the device and the Direct3D object, while the
  // windowing system is still there.
  FinishGlViews();
  FreeKeywordTable();
  return result;
}
