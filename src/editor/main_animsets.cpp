// The Anim Text tab's controls, the preview window's hooks and their wiring
// to the animated texture sets.
#include "editor/main_animsets.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

#include "editor/fanimated_preview.h"
#include "editor/list_lines.h"
#include "editor/main_form.h"
#include "editor/main_views2d.h"
#include "editor/runtime_text.h"
#include "editor/translator/qt/control_registry.h"
#include "scene/session.h"

namespace {

// The panel's picture as 0x00RRGGBB pixels.
void TakePicture(const TBitmap& bitmap, TRgbPicture& picture)
{
  // The picture takes the bitmap's size and its pixels are zeroed first, then filled in rows, so
  // at runs from 0 to Width*Height-1 in row-major order.
  picture.Width = bitmap.Width();
  picture.Height = bitmap.Height();
  // Both sides are widened to size_t before multiplying, so a large width times height cannot
  // overflow int.
  picture.Pixels.assign(static_cast<std::size_t>(picture.Width) * static_cast<std::size_t>(picture.Height), 0);
  std::size_t at = 0;
  for (int y = 0; y < picture.Height; ++y)
    for (int x = 0; x < picture.Width; ++x) {
      // Each pixel value goes through the bitmap's own colour conversion; the swap below trades
      // red and blue, so 0x00332211 becomes 0x00112233.
      const auto colour = static_cast<uint32_t>(bitmap.PixelToColor(bitmap.PixelValue(x, y)));
      // The colour is 0x00BBGGRR.
      picture.Pixels[at++] = ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
    }
}

}  // namespace

QImage FrameImage(const TFramePicture& picture)
{
  // The image is at least 1 x 1, so an empty picture still gives a valid image, left black by the
  // fill. RGB16 is 5-6-5, so the picture's 16-bit values are copied unchanged.
  QImage image(std::max(picture.Width, 1), std::max(picture.Height, 1), QImage::Format_RGB16);
  image.fill(0);
  for (int y = 0; y < picture.Height; ++y) {
    // In RGB16 each pixel of a scanline is one uint16_t, so the row can be written by index.
    auto* row = reinterpret_cast<uint16_t*>(image.scanLine(y));
    for (int x = 0; x < picture.Width; ++x) row[x] = picture.At(x, y);
  }
  return image;
}

// editor_ keeps references to selection_ and picture_; those members are declared before it, so
// they are built first.
TAnimSetsTab::TAnimSetsTab(TMain_Form& form, TRegisteredWindow& reg, TEditorForms& forms)
    : QObject(&form), form_(form), reg_(reg), forms_(forms), editor_(form.Session().Project, selection_, picture_)
{
  editor_.Confirm = [] { return ConfirmT(QStringLiteral("Are you sure?")); };
  BuildControls();
}

// Every button is 60 x 22, and x values of 4, 70 and 136 fit three of them across a 206-wide box.
// The registry name lets other code find it through reg_.
QToolButton* TAnimSetsTab::Button(QWidget* parent, const char* name, const char* caption, int x, int y,
                                  const char* hint, void (TAnimSetsTab::*handler)())
{
  auto* b = new QToolButton(parent);
  b->setText(QString::fromUtf8(caption));
  b->setGeometry(x, y, 60, 22);
  b->setStatusTip(QString::fromUtf8(hint));
  b->setObjectName(QString::fromUtf8(name));
  reg_.Add(name, b);
  // A null handler leaves the wiring to the caller, as Preview does, since it needs the checked
  // state.
  if (handler != nullptr) connect(b, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
  return b;
}

void TAnimSetsTab::BuildControls()
{
  // Page 4 of the page control is this tab's sheet.
  QWidget* sheet = form_.PageControl1->widget(4);
  auto* sets = new QGroupBox(QStringLiteral("Textures Sets"), sheet);
  sets->setGeometry(2, 0, 206, 170);
  reg_.Add("GroupBox20", sets);
  Button(sets, "SpeedButton49", "Add", 4, 16, "Add a new texture set", &TAnimSetsTab::SpeedButton49Click);
  QToolButton* del = Button(sets, "SpeedButton50", "Delete", 70, 16, "Delete the current texture set",
                            &TAnimSetsTab::SpeedButton50Click);
  SpeedButton51 = Button(sets, "SpeedButton51", "Preview", 136, 16, "Show the animated texture set", nullptr);
  SpeedButton51->setCheckable(true);
  connect(SpeedButton51, &QToolButton::clicked, this, [this](bool down) { SpeedButton51Click(down); });
  QListWidget* list8 = form_.ListBox8;
  // ListBox8 belongs to the main form and is moved into this group rather than created here.
  list8->setParent(sets);
  list8->setGeometry(4, 42, 198, 122);
  list8->show();
  // pushing_ keeps a row change made by Push from starting another Pull, command and Push.
  // itemClicked also catches a click on the row already current, so a click on a new row can run
  // the handler twice.
  connect(list8, &QListWidget::currentRowChanged, this, [this] {
    if (!pushing_) ListBox8Click();
  });
  connect(list8, &QListWidget::itemClicked, this, [this] { ListBox8Click(); });

  // The popup hangs off the Delete button and opens at the right-click point, mapped to screen
  // coordinates.
  PopupMenu4 = new QMenu(del);
  PopupMenu4->setObjectName(QStringLiteral("PopupMenu4"));
  Clearall1 = PopupMenu4->addAction(QStringLiteral("&Clear all"));
  reg_.Add("Clearall1", Clearall1);
  connect(Clearall1, &QAction::triggered, this, [this] { Clearall1Click(); });
  del->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(del, &QWidget::customContextMenuRequested, this,
          [this, del](const QPoint& at) { PopupMenu4->popup(del->mapToGlobal(at)); });

  auto* frames = new QGroupBox(QStringLiteral("Sequences"), sheet);
  frames->setGeometry(2, 172, 206, 170);
  reg_.Add("GroupBox21", frames);
  Button(frames, "SpeedButton52", "Add", 4, 16, "Add a new frame to the texture set", &TAnimSetsTab::SpeedButton52Click);
  Button(frames, "SpeedButton71", "Replace", 70, 16, "Replace the current texture frame",
         &TAnimSetsTab::SpeedButton71Click);
  Button(frames, "SpeedButton53", "Delete", 136, 16, "Delete the current texture frame",
         &TAnimSetsTab::SpeedButton53Click);
  ListBox9 = new QListWidget(frames);
  ListBox9->setGeometry(4, 42, 198, 122);
  reg_.Add("ListBox9", ListBox9);
  connect(ListBox9, &QListWidget::currentRowChanged, this, [this] {
    if (!pushing_) ListBox9Click();
  });
  connect(ListBox9, &QListWidget::itemClicked, this, [this] { ListBox9Click(); });
}

void TAnimSetsTab::HookPreview()
{
  // The preview window is made after the main window.
  if (previewHooked_ || forms_.FAnimated_preview == nullptr) return;
  // Hooking happens at most once, and only after the preview window exists, so Pull and the
  // Preview button both try it.
  previewHooked_ = true;
  forms_.FAnimated_preview->OnTick = [this] { Timer1Timer(); };
  forms_.FAnimated_preview->OnAttributeChange = [this](int index) { ComboBox2Change(index); };
}

// ---- the editor and the controls ------------------------------------------------------------

void TAnimSetsTab::Pull(bool cutPictures)
{
  HookPreview();
  editor_.SetLines = ListLines(*form_.ListBox8);
  editor_.SetLine = form_.ListBox8->currentRow();
  editor_.FrameLines = ListLines(*ListBox9);
  editor_.FrameLine = ListBox9->currentRow();
  // An empty combo box reports -1, which is clamped to attribute 0.
  if (auto* box = reg_.Get<QComboBox>("ComboBox2")) editor_.Attribute = std::max(0, box->currentIndex());
  // Without the 2D views, the selection and the picture keep their last values.
  if (form_.Views2D) {
    const TTexturePanel& panel = form_.Views2D->Panel;
    selection_.Page = panel.CurrentTexturePage;
    selection_.Rect = {panel.CurrentTextureRect.Left, panel.CurrentTextureRect.Top, panel.CurrentTextureRect.Right,
                       panel.CurrentTextureRect.Bottom};
    // The texture picture is read only when cutPictures is set.
    if (cutPictures) TakePicture(panel.TexturePicture, picture_);
  }
}

void TAnimSetsTab::Push()
{
  pushing_ = true;
  ShowListLines(*form_.ListBox8, editor_.SetLines, editor_.SetLine);
  ShowListLines(*ListBox9, editor_.FrameLines, editor_.FrameLine);
  // The attribute box keeps the sector editing's attribute in step.
  if (auto* box = reg_.Get<QComboBox>("ComboBox2")) box->setCurrentIndex(editor_.Attribute);
  if (TFAnimated_preview* preview = forms_.FAnimated_preview) {
    // Blocking the preview's combo box keeps this setCurrentIndex from calling ComboBox2Change,
    // which would Pull and Push again.
    const QSignalBlocker block(preview->ComboBox2);
    preview->ComboBox2->setCurrentIndex(editor_.Attribute);
    preview->ShowCurrentFrame(FrameImage(editor_.CurrentImage));
  }
  // A selected frame becomes the current texture; the panel is not redrawn.
  if (form_.Views2D) {
    TTexturePanel& panel = form_.Views2D->Panel;
    panel.CurrentTexturePage = selection_.Page;
    panel.CurrentTextureRect = {selection_.Rect.Left, selection_.Rect.Top, selection_.Rect.Right, selection_.Rect.Bottom};
  }
  pushing_ = false;
}

void TAnimSetsTab::Run(bool cutPictures, void (TAnimSetsEditor::*command)())
{
  // The order matters: the editor reads the controls' current state, the command runs, then the
  // controls show its result.
  Pull(cutPictures);
  (editor_.*command)();
  Push();
}

// ---- handlers -----------------------------------------------------------------------------------

void TAnimSetsTab::SpeedButton49Click() { Run(true, &TAnimSetsEditor::AddSet); }
void TAnimSetsTab::SpeedButton50Click() { Run(true, &TAnimSetsEditor::DeleteSet); }
void TAnimSetsTab::Clearall1Click() { Run(true, &TAnimSetsEditor::ClearAll); }
void TAnimSetsTab::ListBox8Click() { Run(true, &TAnimSetsEditor::SetListClick); }
void TAnimSetsTab::SpeedButton52Click() { Run(true, &TAnimSetsEditor::AddFrame); }
void TAnimSetsTab::SpeedButton71Click() { Run(true, &TAnimSetsEditor::ReplaceFrame); }
void TAnimSetsTab::SpeedButton53Click() { Run(true, &TAnimSetsEditor::DeleteFrame); }
// The frame-list click is the only command run without taking the texture picture.
void TAnimSetsTab::ListBox9Click() { Run(false, &TAnimSetsEditor::FrameListClick); }

void TAnimSetsTab::SpeedButton51Click(bool down)
{
  HookPreview();
  if (TFAnimated_preview* preview = forms_.FAnimated_preview) {
    if (down)
      preview->show();
    else
      preview->close();
  }
  // After the window is shown or closed, the set-list click refreshes the editor and the preview's
  // frame.
  ListBox8Click();
}

void TAnimSetsTab::Timer1Timer()
{
  editor_.Tick();
  // The editor advances its frame before the preview is redrawn from PreviewImage.
  if (forms_.FAnimated_preview != nullptr) forms_.FAnimated_preview->ShowPreview(FrameImage(editor_.PreviewImage));
}

void TAnimSetsTab::ComboBox2Change(int index)
{
  // The attribute change reads the controls without the picture, then Push brings both attribute
  // boxes into step.
  Pull(false);
  editor_.SetFrameAttribute(index);
  Push();
}
