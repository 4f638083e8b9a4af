#include "editor/fstatus.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "editor/form_style.h"
#include "editor/translator/qt/control_registry.h"
#include "editor/ui_hooks.h"

TGaugeBar::TGaugeBar(QWidget* parent) : QProgressBar(parent)
{
  setRange(0, 100);
  setValue(0);
}

void TGaugeBar::ProgressChanged(int32_t value)
{
  setValue(value);
  repaint();
}

void TGaugeBar::MaximumChanged(int32_t value)
{
  setMaximum(value);
  setValue(Progress());
  repaint();
}

Tfstatus::Tfstatus(TControlRegistry& registry, QWidget* parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("fstatus"));
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
  setWindowTitle(QStringLiteral("Status..."));
  SetFormFont(*this);
  setFixedSize(530, 585);
  auto& reg = registry.AddWindow("fstatus", this);

  GroupBox1 = new QGroupBox(this);
  GroupBox1->setGeometry(8, 4, 513, 573);
  reg.Add("GroupBox1", GroupBox1);
  Memo1 = new QPlainTextEdit(GroupBox1);
  Memo1->setGeometry(16, 20, 481, 467);
  Memo1->setReadOnly(true);
  reg.Add("Memo1", Memo1);
  Gauge1 = new TGaugeBar(GroupBox1);
  Gauge1->setGeometry(16, 496, 478, 21);
  reg.Add("Gauge1", Gauge1);
  Button1 = new QPushButton(QStringLiteral("OK"), GroupBox1);
  Button1->setGeometry(219, 532, 75, 25);
  Button1->setEnabled(false);
  reg.Add("Button1", Button1);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void Tfstatus::Button1Click() { close(); }

void Tfstatus::ClearLog() { Memo1->clear(); }

void Tfstatus::AddLog(const QString& line)
{
  Memo1->appendPlainText(line);
  NoteShownText(TShownText::LogLine, line);
}

QStringList Tfstatus::LogLines() const
{
  const QString text = Memo1->toPlainText();
  return text.isEmpty() ? QStringList() : text.split('\n');
}
