#include "editor/ftrigger_list.h"

#include <QListWidget>

#include "editor/dialog_shell.h"

Tftrigger_list::Tftrigger_list(TControlRegistry& registry, QWidget* parent) : QDialog(parent)
{
  SetUpDialog(*this, registry, {"ftrigger_list", "TRigger list", 605, 374, TDialogBorder::Dialog});
  // The list fills the window; the window is never translated, so the list
  // is not registered.
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  ListBox1->setGeometry(0, 0, 605, 374);
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ListBox1DblClick(); });
}

void Tftrigger_list::ListBox1DblClick() { done(QDialog::Accepted); }
