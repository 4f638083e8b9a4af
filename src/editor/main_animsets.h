// The "Anim Text" tab of the edit panel and the preview window: the set and
// frame lists with their buttons, wired to the toolkit-free animated texture
// sets, which take their frames from the texture panel's current texture.
#pragma once

#include <QObject>

#include "editor/tools/anim_sets.h"

class QAction;
class QImage;
class QListWidget;
class QMenu;
class QToolButton;
class TMain_Form;
class TRegisteredWindow;
struct TEditorForms;

// A frame picture as an image of the same pixels (5-6-5).
QImage FrameImage(const TFramePicture& picture);

class TAnimSetsTab : public QObject {
 public:
  TAnimSetsTab(TMain_Form& form, TRegisteredWindow& reg, TEditorForms& forms);

  TAnimSetsEditor& Editor() { return editor_; }

  void SpeedButton49Click();  // add a set
  void SpeedButton50Click();  // delete the set
  void Clearall1Click();
  void ListBox8Click();
  void SpeedButton52Click();  // add a frame
  void SpeedButton71Click();  // replace the frame
  void SpeedButton53Click();  // delete the frame
  void ListBox9Click();
  void SpeedButton51Click(bool down);  // "Preview"
  // The preview window's timer and attribute box.
  void Timer1Timer();
  void ComboBox2Change(int index);

  QListWidget* ListBox9 = nullptr;
  QToolButton* SpeedButton51 = nullptr;
  QMenu* PopupMenu4 = nullptr;
  QAction* Clearall1 = nullptr;

 private:
  void BuildControls();
  QToolButton* Button(QWidget* parent, const char* name, const char* caption, int x, int y, const char* hint,
                      void (TAnimSetsTab::*handler)());
  // The controls and the texture panel into the editor; cutPictures also
  // takes the texture picture.
  void Pull(bool cutPictures);
  void Push();
  void Run(bool cutPictures, void (TAnimSetsEditor::*command)());
  void HookPreview();

  TMain_Form& form_;
  TRegisteredWindow& reg_;
  TEditorForms& forms_;
  TTextureSelection selection_;
  TRgbPicture picture_;
  TAnimSetsEditor editor_;
  bool pushing_ = false;
  bool previewHooked_ = false;
};
