/*
 * Builds the copied-room tool window and hands each button press to the room editor held in Rooms.
 * After the editor calls, the list is refilled from its CopiedNames. The five buttons come from a
 * table of registry name, caption, field and member function, so each is made, placed, registered
 * and connected in one loop. Each handler except OK does nothing while Rooms is null.
 */
#include "editor/fcopied.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

#include "editor/dialog_shell.h"
#include "editor/rooms/room_editor.h"
#include "editor/translator/qt/control_registry.h"

TFcopied::TFcopied(TControlRegistry& registry, QWidget* parent) : QDialog(parent)
{
  TRegisteredWindow& reg =
      SetUpDialog(*this, registry, {"Fcopied", "Copied Room List", 300, 280, TDialogBorder::ToolOnTop});
  // Not modal, so the main window stays usable while the list is open.
  setModal(false);
  auto* group = new QGroupBox(QStringLiteral("Availables copied rooms"), this);
  group->setGeometry(6, 4, 288, 232);
  reg.Add("GroupBox1", group);
  ListBox1 = new QListWidget(group);
  ListBox1->setGeometry(8, 18, 272, 206);
  reg.Add("ListBox1", ListBox1);
  const struct {
    const char* name;
    const char* caption;
    QPushButton** out;
    void (TFcopied::*click)();
  } buttons[] = {
      {"SpeedButton1", "Add New", &SpeedButton1, &TFcopied::SpeedButton1Click},
      {"SpeedButton2", "Replace", &SpeedButton2, &TFcopied::SpeedButton2Click},
      {"SpeedButton3", "Delete", &SpeedButton3, &TFcopied::SpeedButton3Click},
      {"SpeedButton4", "Paste", &SpeedButton4, &TFcopied::SpeedButton4Click},
      {"SpeedButton5", "OK", &SpeedButton5, &TFcopied::SpeedButton5Click},
  };
  int x = 6;
  for (const auto& b : buttons) {
    auto* button = new QPushButton(QString::fromUtf8(b.caption), this);
    button->setGeometry(x, 244, 56, 26);
    reg.Add(b.name, button);
    *b.out = button;
    const auto click = b.click;
    // The member pointer is copied into the lambda, so each button calls its own handler after the
    // loop ends.
    connect(button, &QPushButton::clicked, this, [this, click] { (this->*click)(); });
    // This places the buttons at x 6, 64, 122, 180 and 238; the last ends at 294 in the 300-pixel
    // window.
    x += 58;
  }
}

void TFcopied::FillList()
{
  if (Rooms == nullptr) return;
  const int row = ListBox1->currentRow();
  ListBox1->clear();
  for (const std::string& name : Rooms->CopiedNames) ListBox1->addItem(QString::fromStdString(name));
  // The old row is kept only while it still exists. Deleting the last of three names with row 2
  // selected leaves two lines and no selection.
  if (row >= 0 && row < ListBox1->count()) ListBox1->setCurrentRow(row);
}

void TFcopied::SpeedButton1Click()
{
  if (Rooms == nullptr) return;
  Rooms->CopiedAddNew();
  FillList();
}

void TFcopied::SpeedButton2Click()
{
  if (Rooms == nullptr) return;
  // currentRow is -1 when nothing is selected, and it is passed on as it is.
  Rooms->CopiedReplace(ListBox1->currentRow());
  FillList();
}

void TFcopied::SpeedButton3Click()
{
  if (Rooms == nullptr) return;
  Rooms->CopiedDelete(ListBox1->currentRow());
  FillList();
}

void TFcopied::SpeedButton4Click()
{
  // Paste leaves the list as it was.
  if (Rooms != nullptr) Rooms->CopiedPaste(ListBox1->currentRow());
}

void TFcopied::SpeedButton5Click() { close(); }
