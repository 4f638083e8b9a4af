/*
 * Builds the room dialog and moves a room's fields into and out of it. The constructor lays out
 * every control at a fixed position inside one group box and registers each under its form name.
 * Show copies a TRoomDialogFields into the controls and Read copies them back, so callers fill the
 * dialog, run it and then read it, in that order. The three colour boxes each hold a 24-bit
 * colour; a right click on one calls the dialog's PickColour hook and keeps the new colour only
 * when the hook returns true.
 */
#include "editor/fadd_rooms.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>

#include "editor/fconfig.h"
#include "editor/form_style.h"
#include "editor/translator/qt/control_registry.h"

TColourBox::TColourBox(QWidget* parent) : QFrame(parent)
{
  setFrameShape(QFrame::Box);
  setAutoFillBackground(true);
  SetColour(kWhite);
}

void TColourBox::SetColour(uint32_t colour)
{
  // Only the low 24 bits are kept, in the layout 0x00BBGGRR, so red is the lowest byte. For
  // 0x12345678 the box stores 0x345678 and shows red 0x78, green 0x56 and blue 0x34.
  colour_ = colour & 0xFFFFFF;
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(colour_ & 0xFF, (colour_ >> 8) & 0xFF, (colour_ >> 16) & 0xFF));
  setPalette(p);
}

void TColourBox::mousePressEvent(QMouseEvent* event)
{
  // Only a right click calls the hook, and only when one is set. The press is still passed on to
  // QFrame, so the frame's normal handling goes on.
  if (event->button() == Qt::RightButton && OnRightClick) OnRightClick();
  QFrame::mousePressEvent(event);
}

namespace {

QLabel* Caption(QWidget* parent, TRegisteredWindow& reg, const char* name, const char* text, int x, int y, int w)
{
  auto* l = new QLabel(QString::fromUtf8(text), parent);
  l->setGeometry(x, y, w, 16);
  reg.Add(name, l);
  return l;
}

QSpinBox* Spin(QWidget* parent, TRegisteredWindow& reg, const char* name, int x, int y, int w, TSpinRange range,
               int value)
{
  QSpinBox* s = MakeSpinEdit(parent, x, y, w, range.Min, range.Max, value);
  reg.Add(name, s);
  return s;
}

QCheckBox* Check(QWidget* parent, TRegisteredWindow& reg, const char* name, const char* text, int x, int y)
{
  auto* c = new QCheckBox(QString::fromUtf8(text), parent);
  c->setGeometry(x, y, 76, 18);
  reg.Add(name, c);
  return c;
}

}  // namespace

TFadd_rooms::TFadd_rooms(TControlRegistry& registry, QWidget* parent) : QDialog(parent)
{
  namespace R = RoomDialogRange;
  setObjectName(QStringLiteral("Fadd_rooms"));
  setWindowTitle(QString::fromUtf8(kAddRoomCaption));
  SetFormFont(*this);
  setFixedSize(351, 423);
  // Each control below is added under its own name to this window's entry in the registry.
  auto& reg = registry.AddWindow("Fadd_rooms", this);
  GroupBox1 = new QGroupBox(QStringLiteral("Room Dimension"), this);
  GroupBox1->setGeometry(8, 4, 335, 376);
  reg.Add("GroupBox1", GroupBox1);
  // The controls from here on are children of the group box, so their coordinates are relative to
  // it, not to the dialog.
  QWidget* g = GroupBox1;
  Caption(g, reg, "Label1", "Depth", 12, 18, 70);
  SpinEdit1 = Spin(g, reg, "SpinEdit1", 12, 34, 70, R::Depth, 9);
  Caption(g, reg, "Label2", "Width", 92, 18, 70);
  SpinEdit2 = Spin(g, reg, "SpinEdit2", 92, 34, 70, R::Width, 9);
  Caption(g, reg, "Label4", "Height", 172, 18, 70);
  SpinEdit4 = Spin(g, reg, "SpinEdit4", 172, 34, 70, R::Height, 3);
  Caption(g, reg, "Label3", "X-Position", 12, 62, 70);
  SpinEdit10 = Spin(g, reg, "SpinEdit10", 12, 78, 70, R::X, 10);
  Caption(g, reg, "Label5", "Y-Position", 92, 62, 70);
  SpinEdit3 = Spin(g, reg, "SpinEdit3", 92, 78, 70, R::Y, 32);
  Caption(g, reg, "Label6", "Z-Position", 172, 62, 70);
  SpinEdit11 = Spin(g, reg, "SpinEdit11", 172, 78, 70, R::Z, 10);
  Caption(g, reg, "Label7", "Room's Name", 12, 106, 120);
  Edit1 = new QLineEdit(g);
  Edit1->setGeometry(12, 122, 310, 22);
  // QLineEdit cuts both typing and setText at this length, so the text Read returns is never
  // longer than kRoomNameLength characters.
  Edit1->setMaxLength(kRoomNameLength);
  reg.Add("Edit1", Edit1);
  CheckBox1 = Check(g, reg, "CheckBox1", "Water", 12, 152);
  CheckBox2 = Check(g, reg, "CheckBox2", "Sky", 92, 152);
  CheckBox3 = Check(g, reg, "CheckBox3", "Outdoor", 172, 152);
  CheckBox4 = Check(g, reg, "CheckBox4", "Quicksand", 252, 152);
  // The three light rows share one layout: a caption, a spin edit and a colour box. Each row sits
  // 30 pixels below the one before, starting at y = 180, so the rows are at 180, 210 and 240.
  const struct {
    const char *label, *labelText, *spin, *box;
    TSpinRange range;
    int value;
    QSpinBox** spinOut;
    TColourBox** boxOut;
  } lights[] = {
      {"Label8", "Ambient Ligtht", "SpinEdit5", "ColorBox1", R::Ambient, 16, &SpinEdit5, &ColorBox1},
      {"Label9", "Lara's Light", "SpinEdit13", "ColorBox2", R::Lara, -1, &SpinEdit13, &ColorBox2},
      {"Label10", "Default Spot Light", "SpinEdit14", "ColorBox3", R::Spot, -1, &SpinEdit14, &ColorBox3},
  };
  int y = 180;
  for (const auto& l : lights) {
    Caption(g, reg, l.label, l.labelText, 12, y + 3, 120);
    *l.spinOut = Spin(g, reg, l.spin, 140, y, 70, l.range, l.value);
    auto* box = new TColourBox(g);
    box->setGeometry(220, y, 100, 22);
    reg.Add(l.box, box);
    // The lambda captures its own box, so each of the three boxes edits only its own colour. The
    // current colour is passed to the picker, and it is written back only when PickColour is set
    // and returns true.
    box->OnRightClick = [this, box] {
      uint32_t colour = box->Colour();
      if (PickColour && PickColour(colour)) box->SetColour(colour);
    };
    *l.boxOut = box;
    y += 30;
  }
  const struct {
    const char *label, *labelText, *spin;
    TSpinRange range;
    QSpinBox** out;
  } more[] = {
      {"Label11", "Water Scheme", "SpinEdit7", R::WaterScheme, &SpinEdit7},
      {"Label12", "Alternate Room", "SpinEdit12", R::AlternateRoom, &SpinEdit12},
      {"Label13", "Alternate Group", "SpinEdit6", R::AlternateGroup, &SpinEdit6},
  };
  // These three rows follow on from the lights at y = 270, 300 and 330, and each starts at 0.
  for (const auto& m : more) {
    Caption(g, reg, m.label, m.labelText, 12, y + 3, 120);
    *m.out = Spin(g, reg, m.spin, 140, y, 70, m.range, 0);
    y += 30;
  }
  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button1->setGeometry(40, 388, 90, 26);
  // OK is the default button, so Enter in any field closes the dialog with Accepted.
  Button1->setDefault(true);
  reg.Add("Button1", Button1);
  Button2 = new QPushButton(QStringLiteral("CANCEL"), this);
  Button2->setGeometry(150, 388, 90, 26);
  reg.Add("Button2", Button2);
  CheckBox5 = new QCheckBox(QStringLiteral("ReBuild"), this);
  CheckBox5->setGeometry(260, 392, 80, 18);
  // ReBuild starts hidden; Show decides on each use whether it appears.
  CheckBox5->hide();
  reg.Add("CheckBox5", CheckBox5);
  connect(Button1, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(Button2, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

void TFadd_rooms::showEvent(QShowEvent* event)
{
  QDialog::showEvent(event);
  // This runs after the base show, so each time the dialog opens the focus moves to OK and is not
  // left in the field that had it at the last use.
  Button1->setFocus();
}

void TFadd_rooms::Show(const TRoomDialogFields& f)
{
  // The caption becomes the window title, which lets the same dialog serve both adding and editing
  // a room.
  setWindowTitle(QString::fromStdString(f.Caption));
  SpinEdit1->setValue(f.Depth);
  SpinEdit2->setValue(f.Width);
  SpinEdit4->setValue(f.Height);
  SpinEdit10->setValue(f.X);
  SpinEdit3->setValue(f.Y);
  SpinEdit11->setValue(f.Z);
  Edit1->setText(QString::fromStdString(f.Name));
  CheckBox1->setChecked(f.Water);
  CheckBox2->setChecked(f.Sky);
  CheckBox3->setChecked(f.Outdoor);
  CheckBox4->setChecked(f.Quicksand);
  SpinEdit5->setValue(f.AmbientLevel);
  SpinEdit13->setValue(f.LaraLight);
  SpinEdit14->setValue(f.SpotLight);
  ColorBox1->SetColour(f.AmbientColour);
  ColorBox2->SetColour(f.LaraColour);
  ColorBox3->SetColour(f.SpotColour);
  SpinEdit7->setValue(f.WaterScheme);
  SpinEdit12->setValue(f.AlternateRoom);
  SpinEdit6->setValue(f.AlternateGroup);
  CheckBox5->setChecked(f.ReBuild);
  // Read reports ReBuildShown from isHidden, so this setVisible keeps the flag stable across a
  // Show followed by a Read.
  CheckBox5->setVisible(f.ReBuildShown);
}

void TFadd_rooms::Read(TRoomDialogFields& f) const
{
  // The title is read back too, so a Show followed directly by a Read returns the fields as the
  // controls accepted them.
  f.Caption = windowTitle().toStdString();
  f.Depth = SpinEdit1->value();
  f.Width = SpinEdit2->value();
  f.Height = SpinEdit4->value();
  f.X = SpinEdit10->value();
  f.Y = SpinEdit3->value();
  f.Z = SpinEdit11->value();
  f.Name = Edit1->text().toStdString();
  f.Water = CheckBox1->isChecked();
  f.Sky = CheckBox2->isChecked();
  f.Outdoor = CheckBox3->isChecked();
  f.Quicksand = CheckBox4->isChecked();
  f.AmbientLevel = SpinEdit5->value();
  f.LaraLight = SpinEdit13->value();
  f.SpotLight = SpinEdit14->value();
  f.AmbientColour = ColorBox1->Colour();
  f.LaraColour = ColorBox2->Colour();
  f.SpotColour = ColorBox3->Colour();
  f.WaterScheme = SpinEdit7->value();
  f.AlternateRoom = SpinEdit12->value();
  f.AlternateGroup = SpinEdit6->value();
  f.ReBuild = CheckBox5->isChecked();
  // isHidden is used rather than isVisible because it keeps Show's setting even after the dialog
  // has closed, when isVisible would report false.
  f.ReBuildShown = !CheckBox5->isHidden();
}
