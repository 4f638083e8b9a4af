#include "editor/editor_build_host.h"

#include <QApplication>
#include <QFileInfo>
#include <QPushButton>

#include "editor/fstatus.h"
#include "editor/main_form.h"
#include "editor/main_view.h"
#include "editor/main_views2d.h"
#include "editor/runtime_text.h"
#include "editor/ui_hooks.h"
#include "scene/session.h"

TEditorBuildHost::~TEditorBuildHost()
{
  // A build that ends on an unexpected road leaves no hourglass behind.
  for (; busy_ > 0; --busy_) QApplication::restoreOverrideCursor();
}

std::string TEditorBuildHost::TranslateText(const std::string& text)
{
  return ::TranslateText(QString::fromStdString(text)).toStdString();
}

void TEditorBuildHost::OpenStatus()
{
  status_.Button1->setEnabled(true);
  status_.BeginWork();
}

void TEditorBuildHost::CloseStatus() { status_.close(); }

void TEditorBuildHost::SetStatusOnTop(bool onTop) { status_.SetOnTop(onTop); }

void TEditorBuildHost::Log(const std::string& line) { status_.AddLog(QString::fromStdString(line)); }

TGauge* TEditorBuildHost::Gauge() { return status_.Gauge1; }

void TEditorBuildHost::ShowMessageT(const std::string& text) { ::ShowMessageT(QString::fromStdString(text)); }

void TEditorBuildHost::ShowMessage(const std::string& text) { PlainMessageBox(QString::fromStdString(text)); }

void TEditorBuildHost::SetBusy(bool busy)
{
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++busy_;
  } else if (busy_ > 0) {
    QApplication::restoreOverrideCursor();
    --busy_;
  }
}

void TEditorBuildHost::RepaintMain() { main_.repaint(); }

void TEditorBuildHost::SaveProject() { main_.Save1Click(); }

TProgramRun TEditorBuildHost::RunProgram(const std::string& program, const std::vector<std::string>& arguments)
{
  // The program and its arguments go to the system as they are, never
  // through a shell; it runs in its own folder.
  return RunInItsFolder(program, arguments);
}

void TEditorBuildHost::RefreshView()
{
  if (main_.MainView()) main_.MainView()->Rebuild();
}

std::string TEditorBuildHost::ProjectFileName() { return main_.ProjectFileName.toStdString(); }

bool TEditorBuildHost::UseTexturePicture(const std::string& fileName, std::string& reason)
{
  if (main_.Session().HoldsTexturePicture(fileName)) return true;
  const QString name = QString::fromStdString(fileName);
  QString failure;
  if (name.trimmed().isEmpty()) {
    // The project names no picture: one in memory is another file's.
    failure = ::TranslateText(QStringLiteral("You have to open a texture file!"));
    ::ShowMessageT(QStringLiteral("You have to open a texture file!"));
  } else if (!QFileInfo::exists(name)) {
    failure = NotFoundText(QStringLiteral("Textures file "), name.trimmed());
    PlainMessageBox(failure);
  } else if (main_.Views2D->LoadTextureFile(name, &failure)) {
    // As File > Open Textures: the texture panel shows the picture read.
    return true;
  }
  reason = failure.toStdString();
  return false;
}

bool TEditorBuildHost::UseBaseLevel(const std::string& fileName, std::string& reason)
{
  if (main_.Session().HoldsBaseLevel(fileName)) return true;
  QString failure;
  if (!main_.OpenBaseLevel(QString::fromStdString(fileName), &failure)) {
    reason = failure.toStdString();
    return false;
  }
  // Read as File > Open Base level reads it: the lists, the previews and
  // the view are already drawn from the level read.
  return true;
}

void TEditorBuildHost::NotWritten(const std::string& reason)
{
  // Into the log the build left open; a build refused before it opened the
  // status window has said why in its message.
  if (!reason.empty() && status_.isVisible())
    status_.AddLog(QStringLiteral("not written: ") + QString::fromStdString(reason));
}

void TEditorBuildHost::NotRepacked(const std::string& reason)
{
  // The level is written; the log says, before its last line, why it was
  // not repacked.
  if (!reason.empty() && status_.isVisible())
    status_.AddLog(QStringLiteral("not repacked: ") + QString::fromStdString(reason));
}
