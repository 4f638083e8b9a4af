/*
 * Builds a fixed-size tool window that stays on top, with a read-only text box inside a group box
 * and a Close button, each registered under the "Freadme" window. ShowFile loads a file's whole
 * contents as UTF-8 text and shows the window without waiting for it; the same widgets serve every
 * later file.
 */
#include "editor/freadme.h"

#include <QFile>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "editor/form_style.h"
#include "editor/translator/qt/control_registry.h"
#include "editor/ui_hooks.h"

TFreadme::TFreadme(TControlRegistry& registry, QWidget* parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("Freadme"));
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
  SetFormFont(*this);
  setFixedSize(596, 429);
  auto& reg = registry.AddWindow("Freadme", this);
  GroupBox1 = new QGroupBox(this);
  GroupBox1->setGeometry(2, 2, 592, 385);
  reg.Add("GroupBox1", GroupBox1);
  Memo1 = new QPlainTextEdit(GroupBox1);
  Memo1->setGeometry(8, 12, 576, 367);
  Memo1->setReadOnly(true);
  reg.Add("Memo1", Memo1);
  Button1 = new QPushButton(QStringLiteral("Close"), this);
  Button1->setGeometry(260, 396, 75, 25);
  reg.Add("Button1", Button1);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

bool TFreadme::ShowFile(const QString& caption, const QString& fileName)
{
  setWindowTitle(caption);
  // The box is emptied before the open, so a failed read leaves it blank rather than showing the
  // previous file.
  Memo1->clear();
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) {
    PlainMessageBox(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    return false;
  }
  Memo1->setPlainText(QString::fromUtf8(file.readAll()));
  show();
  // Raising brings a viewer that is already open to the front when a second file is asked for.
  raise();
  return true;
}

void TFreadme::Button1Click() { close(); }
