// The test session: with GLOAMIX_TEST_SESSION naming a file, the program
// runs as usual and writes down what a test driving it from outside needs:
//
//   window=Main_Form
//   winid=Main_Form/4194311
//   geometry=Main_Form/0,0,1031,750
//   control=Main_Form/Button23 812,402,75,25 shown
//   tab=Main_Form/TabSheet3 150,280,46,22 shown
//   hidden=fstatus
//   window=QFileDialog
//   status2=Room:2 Column:3 Row:1
//   message=Do you want to clear the current project?
//   log=Building Movables...
//   page=Main_Form/TabSheet5
//   exposed=Fadd_rooms
//   clicked=Main_Form/SpeedButton47
//   selected=Main_Form/ListBox2 6 Wolf
//   active=Main_Form
//   inactive=QFileDialog
//
// Each time a registered window is shown, it writes its native id and the
// place of its client area, every registered control with a place on the
// screen with its rectangle in screen coordinates ("shown" or "hidden" after
// it), and the header of each registered tab page as far as its tab bar
// shows it; whenever a page comes to the front, the headers again and then
// "page=" with that page's name. A registered window hidden writes its name;
// the class library's own dialogs (file dialogs, message boxes) and menus
// write their class name when shown and hidden. Once a window so named is
// on the screen after being shown (X has mapped it: clicks and keys reach
// it), "exposed=" names it. When such a window becomes the program's active
// window, the one its keys and shortcuts go to, "active=" names it, and
// "inactive=" when it stops being so. A registered button writes "clicked=" once the
// program has handled its click, a registered list "selected=" with the row
// and text of the line that became current. Status-bar panel texts,
// messages and status-log lines are written as they appear; line breaks in
// a text are written as "\n" so that every entry stays on one line.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <memory>

class QWidget;
class QWindow;
class TControlRegistry;
class TRegisteredComponent;

class TSessionRecord : public QObject {
 public:
  TSessionRecord(QString fileName, TControlRegistry& registry);
  ~TSessionRecord() override;
  TSessionRecord(const TSessionRecord&) = delete;
  TSessionRecord& operator=(const TSessionRecord&) = delete;

  // Writes the window's registered controls; false for a window the
  // registry does not know.
  bool WriteWindow(QWidget& window);
  void WriteLine(const QString& key, const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Append(const QString& lines);
  bool IsRegistered(QWidget& window) const;
  // The name a window is written under: a registered window's own, the
  // class name of the class library's dialogs and menus, else empty.
  QString WindowName(QWidget& window) const;
  void WriteTabs(QWidget& page);
  QString TabLine(const QWidget& window, const TRegisteredComponent& component, QWidget& page) const;
  void WriteOtherDialog(QWidget& window, const QString& event);
  void WatchControl(QWidget& control, const QString& name);

  QString fileName_;
  TControlRegistry& registry_;
  // The windows shown and not yet on the screen, with the names they are
  // written under.
  QHash<const QWindow*, QString> awaitingExposure_;
};

// Starts the test session when GLOAMIX_TEST_SESSION names a file: the
// windows shown from now on and the texts of the editor's hooks go to it.
// Returns nullptr (and changes nothing) when the variable is not set.
std::unique_ptr<TSessionRecord> StartTestSession(TControlRegistry& registry);
