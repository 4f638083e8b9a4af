/*
 * Builds the animated-texture preview window and passes its events on to hooks that other code
 * sets. Two labels in group boxes show the playing set and the selected frame, both scaled to 96 x
 * 107. A combo box of three attributes calls OnAttributeChange with the chosen index. A 60 ms
 * timer, which runs only while the window is shown, calls OnTick.
 */
#include "editor/fanimated_preview.h"

#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTimer>

#include "editor/dialog_shell.h"
#include "editor/translator/qt/control_registry.h"

namespace {

constexpr int kImageWidth = 96;
constexpr int kImageHeight = 107;

QLabel* Image(QGroupBox* group, int x, int y)
{
  auto* image = new QLabel(group);
  image->setGeometry(x, y, kImageWidth, kImageHeight);
  image->setScaledContents(true);
  return image;
}

}  // namespace

TFAnimated_preview::TFAnimated_preview(TControlRegistry& registry, QWidget* parent) : QDialog(parent)
{
  TRegisteredWindow& reg =
      SetUpDialog(*this, registry, {"FAnimated_preview", "Preview", 217, 242, TDialogBorder::ToolOnTop, QPoint(4, 6)});
  GroupBox3 = new QGroupBox(QStringLiteral("Preview"), this);
  GroupBox3->setGeometry(4, 4, 104, 128);
  reg.Add("GroupBox3", GroupBox3);
  Image2 = Image(GroupBox3, 4, 16);
  GroupBox2 = new QGroupBox(QStringLiteral("Current Frame"), this);
  GroupBox2->setGeometry(110, 4, 104, 128);
  reg.Add("GroupBox2", GroupBox2);
  Image1 = Image(GroupBox2, 4, 16);
  ComboBox2 = new QComboBox(this);
  ComboBox2->setGeometry(4, 140, 209, 22);
  // The order of the items fixes the index passed on: Opaque is 0, Transparent 1 and Translucent
  // 2.
  ComboBox2->addItems({QStringLiteral("Opaque"), QStringLiteral("Transparent"), QStringLiteral("Translucent")});
  ComboBox2->setStatusTip(QStringLiteral("Select current texture attribute"));
  reg.Add("ComboBox2", ComboBox2);
  // activated fires only when the user makes a choice, not when code sets the index, so setting
  // the box from a frame's attribute does not call the hook back.
  connect(ComboBox2, qOverload<int>(&QComboBox::activated), this, [this](int index) { ComboBox2Change(index); });
  Timer1 = new QTimer(this);
  Timer1->setInterval(60);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

void TFAnimated_preview::Timer1Timer()
{
  // Does nothing while no hook is set; the same holds for the attribute hook below.
  if (OnTick) OnTick();
}

void TFAnimated_preview::ComboBox2Change(int index)
{
  if (OnAttributeChange) OnAttributeChange(index);
}

void TFAnimated_preview::ShowPreview(const QImage& image) { Image2->setPixmap(QPixmap::fromImage(image)); }
void TFAnimated_preview::ShowCurrentFrame(const QImage& image) { Image1->setPixmap(QPixmap::fromImage(image)); }

void TFAnimated_preview::showEvent(QShowEvent* event)
{
  // The timer starts on show and stops on hide, so ticks arrive only while the window is open.
  Timer1->start();
  QDialog::showEvent(event);
}

void TFAnimated_preview::hideEvent(QHideEvent* event)
{
  Timer1->stop();
  QDialog::hideEvent(event);
}
